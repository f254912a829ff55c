// SPDX-License-Identifier: GPL-3.0-or-later

// The save figures: from the press of Save to "Success!" shown, and from its OK to
// the reloaded list painted, against the floor's statements, a bare QMessageBox and
// the floor's reload painted, and against the floor's statements and reload alone.

#include "CatalogBench.h"

#include "res/resource.h"

#include <QMessageBox>

#include <unistd.h>

// Saves one new book per side in each round, through the floor's functions and through Tomaret's
// dialog, and splits each save at the moment its message box had painted. The two lambdas leave
// their times in locals of the round, which then become one entry in each figure. The answerer and
// the list watch are armed before the step that sets them off, since the box is answered from
// within a nested event loop.
std::pair<Figure, Figure> CatalogBench::Save()
{
    UseTable("bench_small");
    LogInOnce();
    Figure box{"save: press to the box shown", "floor's statements + a bare QMessageBox", 1.3};
    Figure reload{"save: OK to the reloaded list painted", "floor's reload + 50 rows in a bare QListView", 1.3};
    static int serial = 0;
    const std::string run = std::to_string(::getpid());
    for (int round = 0; round < quickRounds_; ++round) {
        double floorBox = 0, floorReload = 0, tomaretBox = 0, tomaretReload = 0, rawBox = 0, rawReload = 0;
        const auto floorSave = [&] {
            // The process id and a counter that both sides share keep each ISBN new: process 4242
            // begins with bench-save-4242-1.
            const std::string isbn = "bench-save-" + run + "-" + std::to_string(++serial);
            const std::string title = "Benchmark Book " + isbn;
            const char* values[11] = {title.c_str(), "Bench Author", "Bench Press", isbn.c_str(), "1", "9.99",
                                      "2024-01-01", "Store", "Category", "Location", "Remarks"};
            const auto start = Clock::now();
            int inserted = 0;
            FloorSave* save = FloorBeginSave(user_.c_str(), password_.c_str(), values, &inserted);
            Require(save && inserted, "the floor's save failed");
            rawBox = MsSince(start);
            answerer_.Arm();
            QMessageBox message(QMessageBox::Information, "New Record Addition", "Success!", QMessageBox::Ok,
                                dialogWindow_);
            // Blocks until the answerer's queued click closes the box, so it has to be armed by
            // now.
            message.exec();
            Require(answerer_.Shown().has_value(), "the floor's box was never shown");
            const auto ok = *answerer_.Shown();
            floorBox = MsSince(start, ok);
            FloorEndSave(save);
            floorReload = FloorListPainted(ListTitlesText, nullptr, rawReload, ok);
        };
        const auto tomaretSave = [&] {
            const std::string isbn = "bench-save-" + run + "-" + std::to_string(++serial);
            FillBook("Benchmark Book " + isbn, isbn);
            Settle();
            answerer_.Arm();
            const auto start = Clock::now();
            // The list can still hold its earlier titles when Save is pressed, so the row count
            // alone would accept a paint from before the box.
            listWatch_.Arm([&] { return answerer_.Shown() && list_->model()->rowCount() > 0; });
            Click(IDC_SAVE);
            Require(answerer_.Shown().has_value(), "Tomaret's box was never shown");
            Require(listWatch_.Wait(), "the reloaded list was never painted");
            tomaretBox = MsSince(start, *answerer_.Shown());
            // With the press at 0, the box shown at 12 and the list painted at 30 ms, the box gets
            // 12 and the reload 18.
            tomaretReload = MsSince(*answerer_.Shown());
        };
        // Taking turns at going first spreads what the second save gains or loses from the first
        // over both sides.
        if (round % 2 == 0) {
            floorSave();
            tomaretSave();
        } else {
            tomaretSave();
            floorSave();
        }
        box.floor.push_back(floorBox);
        box.tomaret.push_back(tomaretBox);
        // Above 1 means Tomaret took longer: 13 ms against 10 gives 1.3.
        box.ratios.push_back(tomaretBox / floorBox);
        box.rawFloor.push_back(rawBox);
        reload.floor.push_back(floorReload);
        reload.tomaret.push_back(tomaretReload);
        reload.ratios.push_back(tomaretReload / floorReload);
        reload.rawFloor.push_back(rawReload);
    }
    // The pattern leaves out the process id, so rows left by an earlier run go as well.
    admin_.Execute("DELETE FROM MyData.tomaret_info WHERE ISBN LIKE 'bench-save-%'");
    return {box, reload};
}
