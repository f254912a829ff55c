// SPDX-License-Identifier: GPL-3.0-or-later
// Two dialogs importing files that share books at the same moment, on a table
// without the unique keys that would otherwise catch a duplicate: the new-book lock
// and the second look at the catalog under it keep each ISBN to one book, and each
// import adds all of its rows that pass or none, as its summary says.

#include "ImportSupport.h"
#include "RaceSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Rows 0 to 299 on this side, 200 to 499 on the other: a hundred books in both.
constexpr long FirstRows = 300;
constexpr long SecondFirst = 200;
constexpr long SecondRows = 300;

// The texts of the boxes an import showed, one a line.
std::string Texts(const MessageBoxes& boxes)
{
    std::string texts;
    for (const MessageBoxRecord& box : boxes)
        texts += box.text + "\n";
    return texts;
}

// How many books the summary among these texts says were imported; 0 when none says so.
long ImportedBooks(const std::string& texts)
{
    std::istringstream lines(texts);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" imported; ") != std::string::npos)
            return std::stol(line);
    }
    return 0;
}

// One side of the race, run by the test below in a second process of this program:
// it imports its file the moment the "go" file appears. It has no fixture, which
// would make the catalog afresh under the first side.
TEST(ImportRaceSide, DISABLED_OneSideOfAnImportRace)
{
    const char* folder = std::getenv("TOMARET_RACE_FOLDER");
    ASSERT_NE(folder, nullptr) << "run by ImportRace.TwoDialogsImportingOverlappingFilesAddEachIsbnOnce";
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ChooseFile(dlg, (fs::path(folder) / "second.csv").string());
    std::ofstream(fs::path(folder) / "ready").close();
    ASSERT_TRUE(WaitForFile(fs::path(folder) / "go", std::chrono::seconds(30)));
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    std::ofstream(fs::path(folder) / "outcome") << Texts(dlg.TakeBoxes());
}

TEST(ImportRace, TwoDialogsImportingOverlappingFilesAddEachIsbnOnce)
{
    TestServer server;
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        server.CreateTableWithoutKeys();
        std::string folder = (fs::temp_directory_path() / "tomaret-import-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        const fs::path first = fs::path(folder) / "first.csv";
        WriteFile(first, ImportFileText("Race", 0, FirstRows));
        WriteFile(fs::path(folder) / "second.csv", ImportFileText("Race", SecondFirst, SecondRows));

        ChildTest second(
            RunTestInChild("ImportRaceSide.DISABLED_OneSideOfAnImportRace", {"TOMARET_RACE_FOLDER=" + folder}), folder);
        ASSERT_NE(second.Pid(), 0);
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        ChooseFile(dlg, first.string());
        const bool ready = WaitForFile(fs::path(folder) / "ready", std::chrono::seconds(30));
        std::ofstream(fs::path(folder) / "go").close();
        Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
        const std::string mine = Texts(dlg.TakeBoxes());
        const ChildOutcome child = second.Wait();
        ASSERT_TRUE(ready) << "the second dialog did not start";
        EXPECT_TRUE(child.endedWell);

        EXPECT_EQ(server.Query("SELECT ISBN FROM MyData.tomaret_info GROUP BY ISBN HAVING COUNT(*) > 1"), Rows{});
        const long imported = ImportedBooks(mine) + ImportedBooks(child.outcome);
        EXPECT_EQ(server.CountBooks(), imported) << "this dialog:\n" << mine << "the other:\n" << child.outcome;
        // The first to write adds its whole file; the other adds the books the first
        // did not have, or none when it had checked its file before the first wrote.
        EXPECT_TRUE(imported == FirstRows + SecondRows - (FirstRows - SecondFirst) || imported == FirstRows ||
                    imported == SecondRows)
            << "this dialog:\n" << mine << "the other:\n" << child.outcome;
    }
}

}  // namespace
