// The search figures: "%" over a whole table of titles (time and peak memory,
// against the floor's own loop), and a prefix search painted, against the floor
// with one screen of a bare QListView.

#include "CatalogBench.h"

#include "res/resource.h"

Figure CatalogBench::Search(const std::string& table, const std::string& name, const std::string& pattern,
                            bool paintFloor, double target)
{
    UseTable(table);
    LogInOnce();
    Figure figure{name, paintFloor ? "floor + one screen of a bare QListView" : "floor", target};
    figure.memoryTarget = paintFloor ? NAN : 1.05;
    std::size_t expected = 0;
    Pairs(figure, paintFloor ? quickRounds_ : rounds_,
          [&] {
              floorModel_.Clear();
              Settle();
              PeakMemory memory;
              const auto start = Clock::now();
              FloorTitles titles;
              Require(FloorList(user_.c_str(), password_.c_str(), SearchTitlesText, pattern.c_str(), &titles) == 0,
                      "the floor's search failed");
              expected = titles.count;
              double ms = MsSince(start);
              if (paintFloor) {
                  floorWatch_.Arm([&] { return floorModel_.rowCount() > 0; });
                  floorModel_.Show(titles);
                  Require(floorWatch_.Wait(), "the floor's list was never painted");
                  ms = MsSince(start);
              } else {
                  FloorFreeTitles(&titles);
              }
              figure.floorMb.push_back(memory.Mb());
              return ms;
          },
          [&] {
              double peakMb = 0;
              const double ms = TomaretSearch(pattern, expected, peakMb);
              figure.tomaretMb.push_back(peakMb);
              return ms;
          });
    if (paintFloor) {
        figure.floorMb.clear();
        figure.tomaretMb.clear();
    }
    dialog_.RecordList.ResetContent();
    floorModel_.Clear();
    Settle();
    rows_ = expected;
    return figure;
}
