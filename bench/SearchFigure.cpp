// SPDX-License-Identifier: GPL-3.0-or-later

// The search figures: "%" over a whole table of titles (time and peak memory,
// against the floor's own loop), and a prefix search painted, against the floor
// with one screen of a bare QListView and against the floor's search alone, to
// which Tomaret's time until its handler has filled the list compares.
//
// The times are measured in pairs in this process. The peaks of memory are not:
// each side's is measured in a child process of its own (--peak), since in one
// process memory that one side freed and the allocator kept in the middle of its
// heap is reused by the other, whose own freed memory then cannot be given back
// before its sort takes more, and is counted in its peak.

#include "CatalogBench.h"

#include "res/resource.h"

#include <cstdlib>

Figure CatalogBench::Search(const std::string& table, const std::string& name, const std::string& pattern,
                            bool paintFloor, double target)
{
    UseTable(table);
    LogInOnce();
    Figure figure{name, paintFloor ? "floor + one screen of a bare QListView" : "floor", target};
    std::size_t expected = 0;
    Pairs(figure, paintFloor ? quickRounds_ : rounds_,
          [&] {
              floorModel_.Clear();
              Settle();
              const auto start = Clock::now();
              FloorTitles titles;
              Require(FloorList(user_.c_str(), password_.c_str(), SearchTitlesText, pattern.c_str(), &titles) == 0,
                      "the floor's search failed");
              expected = titles.count;
              double ms = MsSince(start);
              if (paintFloor) {
                  figure.rawFloor.push_back(ms);
                  floorWatch_.Arm([&] { return floorModel_.rowCount() > 0; });
                  floorModel_.Show(titles);
                  Require(floorWatch_.Wait(), "the floor's list was never painted");
                  ms = MsSince(start);
              } else {
                  FloorFreeTitles(&titles);
              }
              return ms;
          },
          [&] {
              if (!paintFloor)
                  return TomaretSearch(pattern, expected);
              double filled = 0;
              const double painted = TomaretSearch(pattern, expected, &filled);
              figure.rawTomaret.push_back(filled);
              return painted;
          });
    dialog_.RecordList.ResetContent();
    floorModel_.Clear();
    Settle();
    if (!paintFloor) {
        figure.memoryTarget = 1.05;
        const auto peak = [&](const char* side) {
            return std::atof(RunChild(SelfProgram(), {"--peak", side, pattern}).c_str());
        };
        for (int round = 0; round < rounds_; ++round) {
            const bool floorFirst = round % 2 == 0;
            const double first = peak(floorFirst ? "floor" : "tomaret");
            const double second = peak(floorFirst ? "tomaret" : "floor");
            figure.floorMb.push_back(floorFirst ? first : second);
            figure.tomaretMb.push_back(floorFirst ? second : first);
        }
    }
    rows_ = expected;
    return figure;
}

double CatalogBench::SearchPeakMb(bool floor, const std::string& pattern)
{
    if (floor) {
        // The client library's first connection sets up what every later one shares.
        FloorTitles first;
        Require(FloorList(user_.c_str(), password_.c_str(), ListTitlesText, nullptr, &first) == 0,
                "the floor's list failed");
        FloorFreeTitles(&first);
        PeakMemory memory;
        FloorTitles titles;
        Require(FloorList(user_.c_str(), password_.c_str(), SearchTitlesText, pattern.c_str(), &titles) == 0,
                "the floor's search failed");
        FloorFreeTitles(&titles);
        return memory.Mb();
    }
    LogInOnce();
    dialog_.RecordList.ResetContent();
    Settle();
    SetText(IDC_SEARCH_TEXT, pattern);
    Settle();
    PeakMemory memory;
    listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
    Click(IDC_SEARCH);
    Require(listWatch_.Wait(), "the searched list was never painted");
    return memory.Mb();
}
