// SPDX-License-Identifier: GPL-3.0-or-later

// Writes on a cluster: a reload after Save or Delete sees the change whichever node
// answers it, a node that dies during a save leaves the user told the truth, and
// two saves of one ISBN on two nodes at once add one book.

#include "BookFormSupport.h"
#include "OptionFile.h"
#include "RaceSupport.h"
#include "StoppedServer.h"
#include "TestCluster.h"

#include "catalog/CatalogDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The option file's host list with the given node first, the others after it.
std::string NodeFirst(TestCluster& cluster, int first)
{
    std::string hosts = "127.0.0.1:" + std::to_string(cluster.Port(first));
    for (int node = 1; node <= cluster.NodeCount(); ++node) {
        if (node != first)
            hosts += ",127.0.0.1:" + std::to_string(cluster.Port(node));
    }
    return "[tomaret]\nhost=" + hosts + "\n";
}

class WritesOnACluster : public testing::Test {
protected:
    void SetUp() override
    {
        cluster.Restore();
        cluster.Node(1).ResetCatalog();
        cluster.WaitUntilNodesCaughtUp();
    }

    TestCluster cluster;
    std::optional<OptionFile> file;
};

// Writes that keep the other nodes busy applying them: big rows into a table of
// their own, from a client of node 3, until the object goes.
class WriteLoad {
public:
    explicit WriteLoad(TestCluster& cluster) : socket_(cluster.Socket(3))
    {
        TestServer(socket_).Execute("CREATE TABLE MyData.write_load (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "payload LONGTEXT) ENGINE=InnoDB");
        writer_ = std::thread([this] {
            TestServer node3(socket_);
            const auto giveUp = Clock::now() + std::chrono::seconds(120);
            while (!stop_ && Clock::now() < giveUp)
                node3.Execute("INSERT INTO MyData.write_load (payload) SELECT REPEAT('x', 200000) FROM "
                              "(SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) AS four");
        });
    }
    ~WriteLoad()
    {
        stop_ = true;
        writer_.join();
    }
    WriteLoad(const WriteLoad&) = delete;
    WriteLoad& operator=(const WriteLoad&) = delete;

private:
    std::string socket_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

// Save and Delete go to node 1; while "Success!" is up the option file comes to name
// node 2 first, so the reload that follows reads node 2, which is busy applying other
// nodes' writes. It lists the saved book and drops the deleted one every time.
TEST_F(WritesOnACluster, TheReloadAfterSaveOrDeleteSeesTheChangeOnAnotherNode)
{
    WriteLoad load(cluster);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        file.emplace(NodeFirst(cluster, 1));
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) { file.emplace(NodeFirst(cluster, 2)); });

        const Book book = CompleteBook("Causal Book " + std::to_string(round),
                                       "978-0-00-0001" + std::to_string(10 + round) + "-0");
        FillBook(dlg, book);
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
        EXPECT_GE(RowOf(dlg, *book.Title), 0) << "the reload on node 2 did not list the saved book";

        file.emplace(NodeFirst(cluster, 1));
        dlg.Click(IDC_RELOAD);
        SelectTitle(dlg, *book.Title);
        dlg.Click(IDC_DELETE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
        EXPECT_EQ(RowOf(dlg, *book.Title), -1) << "the reload on node 2 still listed the deleted book";
    }
}

// The node that ran the insert dies before its answer reaches the program: the
// look-up that follows goes to another node and finds the book, or finds that it was
// never written. The node is reached through a proxy on the local socket.
class ANodeKilledDuringSave : public WritesOnACluster {
protected:
    void Save(const Book& book, void (FaultProxy::*fault)(std::string))
    {
        ProxiedServer proxy;
        file.emplace("[tomaret]\nhost=localhost,127.0.0.1:" + std::to_string(cluster.Port(2)) + ",127.0.0.1:" +
                     std::to_string(cluster.Port(3)) + "\n");
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        FillBook(dlg, book);
        (proxy.*fault)(StatementStart(InsertRecord));
        proxy.RefuseConnectionsOnceStruck();
        std::thread killer([&] {
            if (proxy.WaitUntilStruck(std::chrono::seconds(30)))
                cluster.KillNode(1);
        });
        dlg.Click(IDC_SAVE);
        killer.join();
        ASSERT_TRUE(proxy.Struck());
        boxes = dlg.TakeBoxes();
        shown = ShownBook(dlg);
    }

    MessageBoxes boxes;
    Book shown;
};

TEST_F(ANodeKilledDuringSave, AfterTheInsertRanTheBookIsFoundOnAnotherNode)
{
    const Book book = CompleteBook("Saved Before The Crash", "978-0-00-000120-0");
    Save(book, &FaultProxy::DropBeforeReply);
    EXPECT_EQ(boxes, MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(cluster.Node(2).BooksTitled(*book.Title), std::vector<Book>{book});
    EXPECT_EQ(shown, EmptyBook);
}

TEST_F(ANodeKilledDuringSave, BeforeTheInsertRanTheUserIsToldItWasNotSaved)
{
    const Book book = CompleteBook("Lost With The Node", "978-0-00-000121-0");
    Save(book, &FaultProxy::DropBeforeStatement);
    EXPECT_EQ(boxes, MessageBoxes{Messages::NotSaved});
    EXPECT_EQ(cluster.Node(2).CountBooks(), 0);
    EXPECT_EQ(shown, book);
}

// Two dialogs, each logged in to its own node, save one ISBN at the same moment.
// The new-book lock is each node's own, so both checks may pass; the table's unique
// key then decides, and the loser is told that the ISBN is taken (or, after a
// conflict it could not get past, that nothing was saved), with its input kept. A
// node retries a conflicting insert once by itself, and the loser then hears of the
// key (ER_DUP_ENTRY); every other trial turns that off, so that the loser hears of
// the conflict (ER_LOCK_DEADLOCK) and the program's own retry is what it goes by.
constexpr const char* RaceIsbn = "978-0-00-000130-0";


// What the loser's form must still hold: the input, or nothing after "Success!".
std::string FormAfter(const std::string& outcome, const DialogDriver& dlg, const Book& input)
{
    const Book expected = outcome == "added" ? EmptyBook : input;
    return ShownBook(dlg) == expected ? "as expected" : "changed";
}

long BooksWithRaceIsbn(TestServer& server)
{
    return BooksWithIsbn(server, RaceIsbn);
}

// The second dialog, in a process of its own with a home (and option file) of its
// own that names node 2 first. It has no fixture: the first side has set the
// catalog up.
TEST(ClusterRaceSide, DISABLED_OneSideOfARaceOnNodeTwo)
{
    const char* folder = std::getenv("TOMARET_RACE_FOLDER");
    ASSERT_NE(folder, nullptr) << "run by WritesOnACluster.OneIsbnSavedOnTwoNodesAtOnceGivesOneBook";
    TestCluster cluster;
    OptionFile file(NodeFirst(cluster, 2));
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const Book input = CompleteBook("Node Two's Book", RaceIsbn);
    FillBook(dlg, input);
    std::ofstream(fs::path(folder) / "ready").close();
    ASSERT_TRUE(WaitForFile(fs::path(folder) / "go", std::chrono::seconds(30)));
    dlg.Click(IDC_SAVE);
    const std::string outcome = SaveOutcome(dlg.TakeBoxes());
    std::ofstream(fs::path(folder) / "outcome") << outcome << "; form " << FormAfter(outcome, dlg, input);
}

TEST_F(WritesOnACluster, OneIsbnSavedOnTwoNodesAtOnceGivesOneBook)
{
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::string retry = trial % 2 == 0 ? "1" : "0";
        for (int node = 1; node <= cluster.NodeCount(); ++node)
            cluster.Node(node).Execute("SET GLOBAL wsrep_retry_autocommit = " + retry);
        cluster.Node(1).Execute("DELETE FROM MyData.tomaret_info");
        cluster.WaitUntilNodesCaughtUp();
        std::string folder = (fs::temp_directory_path() / "tomaret-cluster-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        fs::create_directory(fs::path(folder) / "home");

        ChildTest second(RunTestInChild("ClusterRaceSide.DISABLED_OneSideOfARaceOnNodeTwo",
                                        {"TOMARET_RACE_FOLDER=" + folder, "HOME=" + folder + "/home",
                                         "MYSQL_HOME=" + folder + "/home"}),
                         folder);
        ASSERT_NE(second.Pid(), 0);

        file.emplace(NodeFirst(cluster, 1));
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        const Book input = CompleteBook("Node One's Book", RaceIsbn);
        FillBook(dlg, input);
        const bool ready = WaitForFile(fs::path(folder) / "ready", std::chrono::seconds(30));
        std::ofstream(fs::path(folder) / "go").close();
        dlg.Click(IDC_SAVE);
        const std::string mine = SaveOutcome(dlg.TakeBoxes());
        const std::string myForm = FormAfter(mine, dlg, input);

        const ChildOutcome child = second.Wait();
        const std::string& theirs = child.outcome;
        ASSERT_TRUE(ready) << "the second dialog did not start";
        EXPECT_TRUE(child.endedWell);

        cluster.WaitUntilNodesCaughtUp();
        for (int node = 1; node <= cluster.NodeCount(); ++node)
            EXPECT_EQ(BooksWithRaceIsbn(cluster.Node(node)), 1) << "node " << node;
        const bool oneAdded = (mine == "added") != theirs.starts_with("added");
        const bool loserTold = mine == "added" ? theirs.starts_with("duplicate") || theirs.starts_with("conflict")
                                               : mine == "duplicate" || mine == "conflict";
        EXPECT_TRUE(oneAdded && loserTold) << "node 1's dialog: " << mine << "; node 2's: " << theirs;
        EXPECT_EQ(myForm, "as expected");
        EXPECT_TRUE(theirs.ends_with("form as expected")) << theirs;
    }
    for (int node = 1; node <= cluster.NodeCount(); ++node)
        cluster.Node(node).Execute("SET GLOBAL wsrep_retry_autocommit = 1");
}

}  // namespace
