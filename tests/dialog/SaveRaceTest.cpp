// SPDX-License-Identifier: GPL-3.0-or-later

// Two saves of new books with one ISBN: the duplicate check and the insert are one
// step, so exactly one of them adds its book and the other is told the ISBN is
// taken, also on a table without the unique key that would otherwise catch it.

#include "BookFormSupport.h"
#include "RaceSupport.h"

#include "catalog/CatalogDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* RaceIsbn = "978-0-00-000050-0";


long BooksWithRaceIsbn(TestServer& server)
{
    return BooksWithIsbn(server, RaceIsbn);
}

class SaveRace : public ::testing::Test {
protected:
    void SetUp() override { server.CreateTableWithoutKeys(); }

    TestServer server;
};

// Another Tomaret that has taken the lock and checked the ISBN adds its book only
// once this dialog's save has had every chance to pass its own check: the save
// waits, then finds that book.
TEST_F(SaveRace, ASaveBetweenAnothersCheckAndInsertFindsItsBook)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    FillBook(dlg, CompleteBook("This Dialog's Book", RaceIsbn));

    TestServer other;
    ASSERT_EQ(other.Query(std::string("SELECT GET_LOCK('") + NewBookLockName + "', 0)"), (Rows{{"1"}}));
    ASSERT_EQ(BooksWithRaceIsbn(other), 0);
    std::thread addOnceTheSaveWaitsOrAdds([&other] {
        TestServer watcher;
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < giveUp && BooksWithRaceIsbn(watcher) == 0 &&
               watcher.Query("SELECT ID FROM information_schema.PROCESSLIST "
                             "WHERE USER='tomaret_test' AND INFO LIKE 'SELECT GET_LOCK%'")
                   .empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        other.InsertBook(CompleteBook("Other Client's Book", RaceIsbn));
        other.Execute(std::string("DO RELEASE_LOCK('") + NewBookLockName + "')");
    });
    dlg.Click(IDC_SAVE);
    addOnceTheSaveWaitsOrAdds.join();

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::DuplicateIsbn});
    EXPECT_EQ(BooksWithRaceIsbn(server), 1);
    EXPECT_EQ(server.BooksTitled("Other Client's Book").size(), 1u);
}

// A save that cannot have the lock in time adds nothing and keeps the input.
TEST_F(SaveRace, ASaveThatCannotHaveTheLockKeepsTheInput)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const Book input = CompleteBook("Waiting Book", RaceIsbn);
    FillBook(dlg, input);

    TestServer stuck;
    ASSERT_EQ(stuck.Query(std::string("SELECT GET_LOCK('") + NewBookLockName + "', 0)"), (Rows{{"1"}}));
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NewBookBusy});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(g_editMode, New);
    EXPECT_EQ(server.CountBooks(), 0);
}

// One side of a free race, run by the test below in a second process of this
// program: it saves its book the moment the "go" file appears. It has no fixture of
// its own: the first side has set up the table, and resetting it here would pull the
// catalog away from under that side's log-in.
TEST(SaveRaceSide, DISABLED_OneSideOfAFreeRace)
{
    const char* folder = std::getenv("TOMARET_RACE_FOLDER");
    ASSERT_NE(folder, nullptr) << "run by SaveRace.TwoDialogsSavingOneIsbnAtOnceAddOneBook";
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    FillBook(dlg, CompleteBook("Second Dialog's Book", RaceIsbn));
    std::ofstream(fs::path(folder) / "ready").close();
    ASSERT_TRUE(WaitForFile(fs::path(folder) / "go", std::chrono::seconds(30)));
    dlg.Click(IDC_SAVE);
    std::ofstream(fs::path(folder) / "outcome") << SaveOutcome(dlg.TakeBoxes());
}

TEST_F(SaveRace, TwoDialogsSavingOneIsbnAtOnceAddOneBook)
{
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        server.CreateTableWithoutKeys();
        std::string folder = (fs::temp_directory_path() / "tomaret-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);

        ChildTest second(
            RunTestInChild("SaveRaceSide.DISABLED_OneSideOfAFreeRace", {"TOMARET_RACE_FOLDER=" + folder}), folder);
        ASSERT_NE(second.Pid(), 0);

        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        FillBook(dlg, CompleteBook("First Dialog's Book", RaceIsbn));
        const bool ready = WaitForFile(fs::path(folder) / "ready", std::chrono::seconds(30));
        std::ofstream(fs::path(folder) / "go").close();
        dlg.Click(IDC_SAVE);
        const std::string mine = SaveOutcome(dlg.TakeBoxes());

        const ChildOutcome child = second.Wait();
        const std::string& theirs = child.outcome;
        ASSERT_TRUE(ready) << "the second dialog did not start";
        EXPECT_TRUE(child.endedWell);

        EXPECT_EQ(BooksWithRaceIsbn(server), 1);
        EXPECT_TRUE((mine == "added" && theirs == "duplicate") || (mine == "duplicate" && theirs == "added"))
            << "this dialog: " << mine << "; the other: " << theirs;
    }
}

}  // namespace
