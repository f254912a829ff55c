// SPDX-License-Identifier: GPL-3.0-or-later

// Logging in and reloading: the titles listed, the control groups switched, and
// every way the account or the server can fail.

#include "DialogDriver.h"
#include "StoppedServer.h"

#include "ServerSettings.h"
#include "TestServer.h"
#include "catalog/CatalogForm.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Titles = std::vector<std::string>;

class Login : public testing::Test {
protected:
    void SetUp() override { server.ResetCatalog(); }

    // A list that a failed log-in must leave alone.
    void PutStaleEntryInTheList() { dlg.Dialog().RecordList.AddString("Stale entry"); }

    TestServer server;
    DialogDriver dlg;
};

TEST_F(Login, ListsTheTitlesSortedIgnoringCaseAndSwitchesTheControlGroups)
{
    InsertTitles(server, {"delta", "Alpha", "charlie", "Bravo"});
    dlg.Type(IDC_TITLE, "Unsaved title");
    dlg.Type(IDC_SEARCH_TEXT, "Unsaved search");
    g_editMode = Editing;

    ASSERT_TRUE(dlg.LogInAsTestAccount());

    EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Bravo", "charlie", "delta"}));
    EXPECT_EQ(dlg.SelectedEntry(), -1);
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_TRUE(dlg.IsEnabled(IDCANCEL));
    EXPECT_EQ(g_editMode, New);
    // The account stays in its (disabled) edits; the rest of the form is not touched.
    EXPECT_EQ(dlg.Text(IDC_LOGIN_ID), TestServer::TestUser);
    EXPECT_EQ(dlg.Text(IDC_TITLE), "Unsaved title");
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "Unsaved search");
    // Connected, the arrow shows again.
    EXPECT_FALSE(WaitCursorShown());
}

TEST_F(Login, ListsATitleOncePerRow)
{
    server.CreateTableWithoutKeys();
    server.InsertBooks({CompleteBook("Shared", "1"), CompleteBook("Other", "2"), CompleteBook("Shared", "3")});

    ASSERT_TRUE(dlg.LogInAsTestAccount());

    EXPECT_EQ(dlg.Entries(), (Titles{"Other", "Shared", "Shared"}));
}

TEST_F(Login, WithoutLoginIdAsksForItAndMovesTheFocusThere)
{
    PutStaleEntryInTheList();
    dlg.Type(IDC_PASSWORD, TestServer::TestPassword);

    dlg.Click(IDC_LOGIN);  // the click puts the focus on the button first

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::EnterLoginId});
    EXPECT_EQ(dlg.FocusedId(), IDC_LOGIN_ID);
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_EQ(dlg.Entries(), Titles{"Stale entry"});
}

// An account the server refuses, and what its administrator did to the account of
// RefusedUser (its password RefusedPassword) to make the server refuse it.
constexpr const char* RefusedUser = "tomaret_refused";
constexpr const char* RefusedPassword = "refused-password";

struct RefusedAccount {
    const char* name;
    std::string loginId;
    std::string password;
    std::string accountChange;  // of 'tomaret_refused'@'localhost'
};

void PrintTo(const RefusedAccount& account, std::ostream* out)
{
    *out << account.name;
}

class LoginRefused : public Login, public testing::WithParamInterface<RefusedAccount> {
protected:
    void SetUp() override
    {
        Login::SetUp();
        server.CreateAccount(RefusedUser, RefusedPassword, Grants::CatalogTable);
        if (!GetParam().accountChange.empty())
            server.Execute("ALTER USER '" + std::string(RefusedUser) + "'@'localhost' " + GetParam().accountChange);
    }
    void TearDown() override { server.DropAccount(RefusedUser); }
};

// A server that refuses the account is told apart from one that cannot be reached,
// by its error number, and its own reason is never shown: the user reads that the
// server refused the Login ID and password, and the dialog stays as it was.
TEST_P(LoginRefused, SaysTheServerRefusedTheAccountAndChangesNothing)
{
    InsertTitles(server, {"Alpha"});
    PutStaleEntryInTheList();
    g_editMode = Editing;

    dlg.LogIn(GetParam().loginId, GetParam().password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::AccountRefused});
    EXPECT_EQ(dlg.Entries(), Titles{"Stale entry"});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_EQ(g_editMode, Editing);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, LoginRefused,
    testing::Values(RefusedAccount{"WrongPassword", TestServer::TestUser, "not-the-password", ""},
                    RefusedAccount{"EmptyPassword", TestServer::TestUser, "", ""},
                    RefusedAccount{"UnknownAccount", "nobody_here", TestServer::TestPassword, ""},
                    // A space is a name like any other: it is tried, not taken for empty.
                    RefusedAccount{"SingleSpaceLoginId", " ", TestServer::TestPassword, ""},
                    // The right password, for an account that may not log in with one.
                    RefusedAccount{"LockedAccount", RefusedUser, RefusedPassword, "ACCOUNT LOCK"},
                    RefusedAccount{"ExpiredPassword", RefusedUser, RefusedPassword, "PASSWORD EXPIRE"},
                    RefusedAccount{"AnotherOsUsersSocketAccount", RefusedUser, RefusedPassword,
                                   "IDENTIFIED VIA unix_socket"}),
    [](const testing::TestParamInfo<RefusedAccount>& test) { return test.param.name; });

// An account blocked after too many wrong passwords is refused with the right one too.
TEST_F(Login, AnAccountBlockedAfterWrongPasswordsIsRefused)
{
    ServerSettings settings(server);
    settings.Set("max_password_errors", "1");
    server.CreateAccount(RefusedUser, RefusedPassword, Grants::CatalogTable);

    dlg.LogIn(RefusedUser, "not-the-password");
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::AccountRefused});
    dlg.LogIn(RefusedUser, RefusedPassword);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::AccountRefused});
    EXPECT_TRUE(dlg.IsLoggedOut());
    server.DropAccount(RefusedUser);
}

// A stopped server cannot judge the account: right or wrong, the user reads that
// the server may not be running.
TEST_F(Login, AStoppedServerIsToldAsNotRunningWhateverTheAccount)
{
    StoppedServer down;
    for (const char* password : {TestServer::TestPassword, "not-the-password"}) {
        dlg.LogIn(TestServer::TestUser, password);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect}) << password;
        EXPECT_TRUE(dlg.IsLoggedOut());
    }
}

TEST_F(Login, AccountWithoutRightsOnTheDatabaseIsToldTheDatabaseSelectionFailed)
{
    server.CreateAccount("tomaret_no_rights", "no-rights-password", Grants::None);
    PutStaleEntryInTheList();

    dlg.LogIn("tomaret_no_rights", "no-rights-password");

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::DatabaseSelectionFailed});
    EXPECT_EQ(dlg.Entries(), Titles{"Stale entry"});
    EXPECT_TRUE(dlg.IsLoggedOut());
    server.DropAccount("tomaret_no_rights");
}

// A list the server will not give is told, so that an empty list always means that
// no title matched: at log-in, at Reload and at a search alike. The account works,
// so the dialog is logged in all the same, and Reload tries again.
TEST(LoginWithoutTitles, AListTheServerRefusesIsToldAndLeftEmpty)
{
    TestServer server;
    const char* const NoSelectUser = "tomaret_no_select";
    const char* const NoSelectPassword = "no-select-password";
    struct Refusal {
        const char* name;
        std::function<void()> make;  // makes the server refuse the titles
        const char* loginId;
        const char* password;
    };
    const Refusal refusals[] = {
        {"the table is missing", [&] { server.RenameTable("tomaret_info", "tomaret_info_away"); },
         TestServer::TestUser, TestServer::TestPassword},
        {"the account may write the table but not read it",
         [&] {
             server.CreateAccount(NoSelectUser, NoSelectPassword, Grants::None);
             server.Execute(std::string("GRANT INSERT ON MyData.tomaret_info TO '") + NoSelectUser + "'@'localhost'");
         },
         NoSelectUser, NoSelectPassword},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        server.ResetCatalog();
        InsertTitles(server, {"Alpha", "Beta"});
        refusal.make();
        DialogDriver dlg;
        dlg.Dialog().RecordList.AddString("Stale entry");
        g_editMode = Editing;

        dlg.LogIn(refusal.loginId, refusal.password);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_TRUE(dlg.Entries().empty());
        EXPECT_TRUE(dlg.IsLoggedIn());
        EXPECT_EQ(g_editMode, New);

        dlg.Dialog().RecordList.AddString("Stale entry");
        g_editMode = Editing;
        dlg.Click(IDC_RELOAD);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_TRUE(dlg.Entries().empty());
        EXPECT_TRUE(dlg.IsLoggedIn());
        EXPECT_EQ(g_editMode, New);

        dlg.Dialog().RecordList.AddString("Stale entry");
        dlg.Type(IDC_SEARCH_TEXT, "Al");
        dlg.Click(IDC_SEARCH);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
        EXPECT_TRUE(dlg.Entries().empty());
    }
    server.DropAccount(NoSelectUser);

    // With the table back, the list is read and nothing is said.
    server.ResetCatalog();
    InsertTitles(server, {"Alpha"});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(dlg.Entries(), Titles{"Alpha"});
}

TEST_F(Login, AnEmptyCatalogLogsInWithAnEmptyListAndNoMessage)
{
    PutStaleEntryInTheList();

    ASSERT_TRUE(dlg.LogInAsTestAccount());

    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_TRUE(dlg.IsLoggedIn());
}

// More books than the list takes: fifty of them, whichever the server picks, sorted
// without regard to case. Upper- and lower-case initials alternate, so a sort by
// byte value would show.
TEST_F(Login, LogInAndReloadListFiftyOfALargerCatalog)
{
    Titles titles;
    for (int i = 0; i < 120; ++i) {
        const char initial = static_cast<char>((i / 26 % 2 ? 'A' : 'a') + i % 26);
        titles.push_back(std::string(1, initial) + " book " + std::to_string(i));
    }
    InsertTitles(server, titles);
    const std::set<std::string> catalog(titles.begin(), titles.end());

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const char* step : {"log-in", "reload"}) {
        const Titles listed = dlg.Entries();
        EXPECT_EQ(listed.size(), 50u) << step;
        EXPECT_TRUE(SortedIgnoringCase(listed)) << step;
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << step;
        EXPECT_TRUE(std::ranges::all_of(listed, [&](const std::string& t) { return catalog.contains(t); })) << step;
        dlg.Click(IDC_RELOAD);
    }
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

TEST_F(Login, ReloadListsTheCatalogAnewAndSetsTheModeToNew)
{
    InsertTitles(server, {"Alpha"});
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    InsertTitles(server, {"Beta"});
    dlg.Type(IDC_TITLE, "Book being edited");
    g_editMode = Editing;

    dlg.Click(IDC_RELOAD);

    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta"}));
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_EQ(g_editMode, New);
    EXPECT_EQ(dlg.Text(IDC_TITLE), "Book being edited");
}

TEST_F(Login, ReloadWithTheServerDownKeepsListGroupsAndModeUnderTheWaitCursor)
{
    InsertTitles(server, {"Alpha", "Beta"});
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    g_editMode = Editing;

    {
        StoppedServer down;
        dlg.Click(IDC_RELOAD);
    }

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(dlg.Entries(), (Titles{"Alpha", "Beta"}));
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_EQ(g_editMode, Editing);
    // A failed connection never shows the arrow: the wait cursor stays until the mouse moves.
    EXPECT_TRUE(WaitCursorShown());
    MoveMouseOver(dlg.Window());
    EXPECT_FALSE(WaitCursorShown());

    // Back up, the same account works again.
    dlg.Click(IDC_RELOAD);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(g_editMode, New);
}

}  // namespace
