// SPDX-License-Identifier: GPL-3.0-or-later

// Clear starts a new book and keeps the user logged in; Logout returns the dialog to
// how it first appeared. Neither talks to the server.

#include "BookFormSupport.h"
#include "StoppedServer.h"

#include <gtest/gtest.h>

namespace {

const Book Opened = CompleteBook("Opened Book", "978-0-00-000030-0");

class ClearLogout : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        server.InsertBook(Opened);
    }

    TestServer server;
};

TEST_F(ClearLogout, ClearAfterOpeningMakesTheNextSaveAddABook)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Book");
    ASSERT_EQ(g_editMode, Editing);

    dlg.Click(IDC_CLEAR);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_EQ(g_editMode, New);

    const Book added = CompleteBook("Added Book", "978-0-00-000031-1");
    FillBook(dlg, added);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{added, Opened}));
}

TEST_F(ClearLogout, ClearKeepsTheUserLoggedIn)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    dlg.Type(IDC_SEARCH_TEXT, "Opened");
    dlg.Click(IDC_SEARCH);
    // Typed after the search read the controls: Clear shows the form's search text again.
    dlg.Type(IDC_SEARCH_TEXT, "typed later");

    {
        StoppedServer down;  // nothing is sent to the server
        dlg.Click(IDC_CLEAR);
    }
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "Opened");
    for (int id : CatalogControls)
        EXPECT_TRUE(dlg.IsEnabled(id)) << "control " << id;
    for (int id : LoginControls)
        EXPECT_FALSE(dlg.IsEnabled(id)) << "control " << id;

    // An empty list has nothing to open or delete, until Reload fills it with the
    // account the form still holds.
    dlg.DoubleClickBelowEntries();
    dlg.Click(IDC_DELETE);
    EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{Messages::NoItemSelected, Messages::NoItemSelected}));
    dlg.Click(IDC_RELOAD);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Opened Book"});
}

// Logout's end state is the dialog's starting state, whatever came before.
void ExpectStartingState(DialogDriver& dlg)
{
    for (int id : FormEditIds)
        EXPECT_EQ(dlg.Text(id), "") << "edit " << id;
    EXPECT_TRUE(dlg.Entries().empty());
    for (int id : LoginControls)
        EXPECT_TRUE(dlg.IsEnabled(id)) << "control " << id;
    for (int id : CatalogControls)
        EXPECT_FALSE(dlg.IsEnabled(id)) << "control " << id;
    EXPECT_EQ(dlg.FocusedId(), IDC_LOGIN_ID);
    EXPECT_EQ(g_editMode, New);
}

TEST_F(ClearLogout, LogoutWhileLoggedInReturnsToTheStartAndForgetsTheAccount)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Book");
    dlg.Type(IDC_SEARCH_TEXT, "typed");
    // A catalog button that logging out disables holds the focus.
    dlg.Focus(IDC_RELOAD);

    ChooseMenuItem(dlg.Window(), "&Program", "&Logout");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    ExpectStartingState(dlg);

    // Logged in again, Save adds a book instead of updating the one opened before.
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    Book input = Opened;
    input.Title = "Another Book";
    input.ISBN = "978-0-00-000032-2";
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{input, Opened}));
}

TEST_F(ClearLogout, LogoutWhileLoggedOutLeavesTheStartingState)
{
    DialogDriver dlg;
    for (int id : FormEditIds)
        dlg.SetText(id, "typed");
    dlg.Focus(IDC_REMARKS);

    ChooseMenuItem(dlg.Window(), "&Program", "&Logout");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    ExpectStartingState(dlg);
}

}  // namespace
