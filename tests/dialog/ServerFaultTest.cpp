// SPDX-License-Identifier: GPL-3.0-or-later

// When the server goes away: stopped and started again between operations, a
// connection killed or broken while the titles come in, an error in the middle of a
// result. The dialog survives each, shows nothing that the server did not finish
// sending, says when a list could not be read, and the next operation works without
// a new log-in.

#include "BookFormSupport.h"
#include "StoppedServer.h"

#include "catalog/CatalogDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Titles = std::vector<std::string>;

class ServerFault : public testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        InsertTitles(server, {"Alpha", "Beta", "Gamma"});
    }

    void TearDown() override
    {
        // A test that failed half way must not leave the shared server stopped.
        if (stopped)
            server.StartServer();
    }

    void StopServer()
    {
        server.StopServer();
        stopped = true;
    }
    void StartServer()
    {
        server.StartServer();
        stopped = false;
    }

    TestServer server;
    bool stopped = false;
};

TEST_F(ServerFault, ARestartedServerServesTheNextOperationsWithoutANewLogIn)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());

    // Down: the operation says so, and the dialog stays logged in with its list.
    StopServer();
    dlg.Click(IDC_RELOAD);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta", "Gamma"}));

    // Up again: opening, saving, searching and deleting all work with the account of
    // the log-in, as the server sees a new connection for each.
    StartServer();
    dlg.DoubleClickEntry(1);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Text(IDC_TITLE), "Beta");
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    dlg.Type(IDC_SEARCH_TEXT, "Gam");
    dlg.Click(IDC_SEARCH);
    EXPECT_EQ(dlg.Entries(), Titles{"Gamma"});
    dlg.SelectEntry(0);
    dlg.Click(IDC_DELETE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
    EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta"}));
    EXPECT_EQ(server.CountBooks(), 2);
}

// A million titles, made on the server itself: sending them would take longer.
void FillWithAMillionTitles(TestServer& server)
{
    server.Execute("INSERT INTO MyData.tomaret_info (Title, ISBN) "
                   "SELECT CONCAT('Title ', LPAD(seq, 7, '0')), CONCAT('isbn-', seq) FROM seq_1_to_1000000");
}

TEST_F(ServerFault, AConnectionKilledDuringAMillionTitleSearchLeavesTheListEmpty)
{
    FillWithAMillionTitles(server);
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ProxiedServer proxy;

    // The proxy holds the result after its first thousand titles, so that the server
    // is still sending when the administrator kills the connection.
    proxy.StallAfterRows(StatementStart(SearchTitles), 1000);
    std::thread administrator([&proxy] {
        if (proxy.WaitUntilStruck(30s)) {
            TestServer killer;
            killer.Execute("KILL CONNECTION " + std::to_string(proxy.StruckConnectionId()));
        }
        proxy.Release();
    });
    dlg.Type(IDC_SEARCH_TEXT, "Title");
    dlg.Click(IDC_SEARCH);
    administrator.join();

    ASSERT_TRUE(proxy.Struck()) << "the search never reached the proxy";
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
    EXPECT_EQ(dlg.Entries(), Titles{});
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.IsLoggedIn());

    // The next search, through the same proxy, lists what it finds.
    dlg.Type(IDC_SEARCH_TEXT, "Title 012345");
    dlg.Click(IDC_SEARCH);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    Titles found;
    for (int i = 0; i < 10; ++i)
        found.push_back("Title 012345" + std::to_string(i));
    EXPECT_EQ(dlg.Entries(), found);
}

// An error packet after some rows of the titles, or the connection broken there: the
// list shows none of them and says that it could not be read, at log-in, at Reload
// and at a search. The dialog is logged in all the same.
TEST_F(ServerFault, TitlesCutShortAreToldAndListNone)
{
    const auto injectError = [](FaultProxy& proxy, std::string statement, unsigned rows) {
        proxy.InjectErrorAfterRows(std::move(statement), rows);
    };
    const auto drop = [](FaultProxy& proxy, std::string statement, unsigned rows) {
        proxy.DropAfterRows(std::move(statement), rows);
    };
    const std::vector<std::pair<const char*, std::function<void(FaultProxy&, std::string, unsigned)>>> cuts = {
        {"an error after the first rows", injectError},
        {"the connection broken after the first rows", drop},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        ProxiedServer proxy;
        DialogDriver dlg;

        cut(proxy, ListTitles, 1);
        dlg.LogIn(TestServer::TestUser, TestServer::TestPassword);
        EXPECT_TRUE(proxy.Struck());
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_EQ(dlg.Entries(), Titles{});
        EXPECT_TRUE(dlg.IsLoggedIn());
        EXPECT_EQ(g_editMode, New);

        cut(proxy, StatementStart(SearchTitles), 2);
        dlg.Type(IDC_SEARCH_TEXT, "%");
        dlg.Click(IDC_SEARCH);
        EXPECT_TRUE(proxy.Struck());
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_EQ(dlg.Entries(), Titles{});

        // The next operation is served in full and says nothing.
        dlg.Click(IDC_SEARCH);
        EXPECT_TRUE(dlg.TakeBoxes().empty());
        EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta", "Gamma"}));

        cut(proxy, ListTitles, 2);
        dlg.Click(IDC_RELOAD);
        EXPECT_TRUE(proxy.Struck());
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_EQ(dlg.Entries(), Titles{});
        EXPECT_TRUE(dlg.IsLoggedIn());

        dlg.Click(IDC_RELOAD);
        EXPECT_TRUE(dlg.TakeBoxes().empty());
        EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta", "Gamma"}));
    }
}

TEST_F(ServerFault, AnErrorAfterTheFirstOfTwoRowsOfATitleFillsNoField)
{
    // Two rows that share a title: opening fills the fields from the last one, so an
    // error after the first must not leave that one in the form.
    server.CreateTableWithoutKeys();
    server.InsertBooks({CompleteBook("Twice", "isbn-1"), CompleteBook("Twice", "isbn-2")});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ProxiedServer proxy;

    proxy.InjectErrorAfterRows(StatementStart(FetchRecord), 1);
    dlg.DoubleClickEntry(0);
    EXPECT_TRUE(proxy.Struck());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), EmptyBook);

    dlg.DoubleClickEntry(0);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Text(IDC_TITLE), "Twice");
    const std::string isbn = dlg.Text(IDC_ISBN);
    EXPECT_TRUE(isbn == "isbn-1" || isbn == "isbn-2") << isbn;
}

}  // namespace
