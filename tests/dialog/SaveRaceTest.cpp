// Two saves of new books with one ISBN: the duplicate check and the insert are one
// step, so exactly one of them adds its book and the other is told the ISBN is
// taken, also on a table without the unique key that would otherwise catch it.

#include "BookFormSupport.h"

#include "catalog/CatalogDatabase.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* RaceIsbn = "978-0-00-000050-0";

// What a save's boxes say about it.
std::string Outcome(const MessageBoxes& boxes)
{
    if (boxes == MessageBoxes{Messages::BookAdded})
        return "added";
    if (boxes == MessageBoxes{Messages::DuplicateIsbn})
        return "duplicate";
    std::ostringstream other;
    other << "boxes:";
    for (const MessageBoxRecord& box : boxes)
        other << " [" << box.text << "]";
    return other.str();
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until the file exists; false after the time limit.
bool WaitForFile(const fs::path& path, std::chrono::seconds limit)
{
    const auto giveUp = Clock::now() + limit;
    while (!fs::exists(path)) {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

long BooksWithRaceIsbn(TestServer& server)
{
    return std::stol(server.Query(std::string("SELECT COUNT(*) FROM MyData.tomaret_info WHERE ISBN='") + RaceIsbn +
                                  "'")
                         .at(0)
                         .at(0)
                         .value());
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
// program: it saves its book the moment the "go" file appears. It is no SaveRace,
// whose set-up would make the catalog afresh under the other side's log-in.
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
    std::ofstream(fs::path(folder) / "outcome") << Outcome(dlg.TakeBoxes());
}

TEST_F(SaveRace, TwoDialogsSavingOneIsbnAtOnceAddOneBook)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        server.CreateTableWithoutKeys();
        std::string folder = (fs::temp_directory_path() / "tomaret-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);

        std::vector<std::string> words = {self.string(), "--gtest_filter=SaveRaceSide.DISABLED_OneSideOfAFreeRace",
                                          "--gtest_also_run_disabled_tests"};
        std::vector<std::string> variables = {"TOMARET_RACE_FOLDER=" + folder};
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> argv, envp;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);

        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        FillBook(dlg, CompleteBook("First Dialog's Book", RaceIsbn));
        const bool ready = WaitForFile(fs::path(folder) / "ready", std::chrono::seconds(30));
        std::ofstream(fs::path(folder) / "go").close();
        dlg.Click(IDC_SAVE);
        const std::string mine = Outcome(dlg.TakeBoxes());

        int status = 0;
        waitpid(child, &status, 0);
        const std::string theirs = ReadWhole(fs::path(folder) / "outcome");
        fs::remove_all(folder);
        ASSERT_TRUE(ready) << "the second dialog did not start";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        EXPECT_EQ(BooksWithRaceIsbn(server), 1);
        EXPECT_TRUE((mine == "added" && theirs == "duplicate") || (mine == "duplicate" && theirs == "added"))
            << "this dialog: " << mine << "; the other: " << theirs;
    }
}

}  // namespace
