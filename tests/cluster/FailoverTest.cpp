// SPDX-License-Identifier: GPL-3.0-or-later

// The catalog on a cluster of three nodes that the option file lists: whichever
// node stops, hangs or loses quorum between operations, the next operation goes on
// at one that can serve, without a message; only when none can does the user see
// the connection message.

#include "BookFormSupport.h"
#include "FakeServer.h"
#include "OptionFile.h"
#include "TestCluster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

class OnACluster : public testing::Test {
protected:
    void SetUp() override
    {
        cluster.Restore();
        cluster.Node(1).ResetCatalog();
        cluster.Node(1).InsertBook(Shelved);
        cluster.WaitUntilNodesCaughtUp();
    }

    // Whatever a test did to a node, the next one finds the cluster whole.
    void TearDown() override
    {
        for (int node = 1; node <= cluster.NodeCount(); ++node)
            cluster.WakeNode(node);
    }

    // Logs in, timing how long the user waits.
    double TimedLogIn(DialogDriver& dlg)
    {
        const auto start = std::chrono::steady_clock::now();
        dlg.LogIn(TestServer::TestUser, TestServer::TestPassword);
        return Seconds(std::chrono::steady_clock::now() - start).count();
    }

    const Book Shelved = CompleteBook("Shelved Book", "978-0-00-000070-0");
    const Book Added = CompleteBook("Added Elsewhere", "978-0-00-000071-0");
    TestCluster cluster;
    OptionFile file{cluster.OptionFileText()};
};

TEST_F(OnACluster, EveryNodeHoldsTheCatalogWithItsKeysAndTheAccount)
{
    for (int node = 1; node <= cluster.NodeCount(); ++node) {
        SCOPED_TRACE("node " + std::to_string(node));
        EXPECT_EQ(cluster.Node(node).AllBooks(), std::vector<Book>{Shelved});
        EXPECT_EQ(cluster.Node(node).Query("SELECT INDEX_NAME, NON_UNIQUE FROM information_schema.STATISTICS "
                                           "WHERE TABLE_SCHEMA = 'MyData' AND TABLE_NAME = 'tomaret_info' "
                                           "ORDER BY INDEX_NAME"),
                  (Rows{{"ISBN", "0"}, {"PRIMARY", "0"}}));
        OptionFile onlyThisNode("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(cluster.Port(node)) + "\n");
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
    }
}

TEST_F(OnACluster, ANodeStoppedBetweenOperationsIsPassedOverWithoutAMessage)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    cluster.StopNode(1);

    dlg.Click(IDC_RELOAD);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{});
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});

    FillBook(dlg, Added);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(cluster.Node(2).BooksTitled(*Added.Title), std::vector<Book>{Added});
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Added Elsewhere", "Shelved Book"}));
}

TEST_F(OnACluster, WithNoNodeReachableTheConnectionMessage)
{
    const unsigned closed[] = {FreeTcpPort(), FreeTcpPort(), FreeTcpPort()};
    OptionFile nowhere("[tomaret]\nhost=127.0.0.1:" + std::to_string(closed[0]) + ",127.0.0.1:" +
                       std::to_string(closed[1]) + ",127.0.0.1:" + std::to_string(closed[2]) + "\n");
    DialogDriver dlg;
    dlg.LogIn(TestServer::TestUser, TestServer::TestPassword);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
}

// A hung node takes the connection but never greets: the program waits a few
// seconds for it, not the whole connect timeout, and goes on at the next node.
TEST_F(OnACluster, AHungNodeCostsAFewSecondsBeforeTheNextNodeServes)
{
    cluster.HangNode(1);
    DialogDriver dlg;
    const double waited = TimedLogIn(dlg);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{});
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
    EXPECT_LT(waited, 6.0);
}

// A node cut off from the others takes connections but refuses every statement on
// the table: it is passed over, for reads and writes alike.
TEST_F(OnACluster, ANodeWithoutQuorumIsPassedOver)
{
    cluster.IsolateNode(1);
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});

    FillBook(dlg, Added);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(cluster.Node(2).BooksTitled(*Added.Title), std::vector<Book>{Added});
}

// When the only node that takes connections has no quorum, the user hears that the
// catalog cannot be reached, and the list is not emptied as though it had no book.
TEST_F(OnACluster, WhenNoReachableNodeCanServeTheConnectionMessage)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    cluster.IsolateNode(1);
    OptionFile onlyTheIsolatedNode("[tomaret]\nhost=127.0.0.1:" + std::to_string(cluster.Port(1)) +
                                   ",127.0.0.1:" + std::to_string(FreeTcpPort()) + "\n");
    dlg.Click(IDC_RELOAD);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
}

}  // namespace
