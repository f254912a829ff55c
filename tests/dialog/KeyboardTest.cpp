// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard: Tab order, Enter, Esc and mnemonics, and every way the dialog ends.

#include "BookFormSupport.h"
#include "StoppedServer.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace {

using ControlIds = std::vector<int>;

// Where the focus lands on each press of the key, starting from `start`.
ControlIds FocusPath(DialogDriver& dlg, int start, size_t presses, Qt::KeyboardModifiers modifiers = {})
{
    dlg.Focus(start);
    ControlIds path;
    for (size_t i = 0; i < presses; ++i) {
        dlg.PressKey(Qt::Key_Tab, modifiers);
        path.push_back(dlg.FocusedId());
    }
    return path;
}

class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        InsertTitles(server, {"Alpha", "Beta"});
    }

    TestServer server;
    DialogDriver dlg;
};

// Tab follows the template's order, which puts Login and Search after Close,
// and skips the disabled controls.
TEST_F(Keyboard, TabFollowsTheTemplateOrderSkippingDisabledControls)
{
    const ControlIds bookFields = {IDC_TITLE,   IDC_AUTHOR,   IDC_PUBLISHER, IDC_ISBN,    IDC_CATALOG_NO,
                                   IDC_PRICE,   IDC_DATE_PURCHASED, IDC_STORE, IDC_CATEGORY, IDC_LOCATION,
                                   IDC_REMARKS};

    ControlIds loggedOut = {IDC_PASSWORD, IDC_SEARCH_TEXT, IDC_RECORD_LIST};
    loggedOut.insert(loggedOut.end(), bookFields.begin(), bookFields.end());
    loggedOut.insert(loggedOut.end(), {IDCANCEL, IDC_LOGIN, IDC_LOGIN_ID});
    EXPECT_EQ(FocusPath(dlg, IDC_LOGIN_ID, loggedOut.size()), loggedOut);

    // Shift+Tab walks the same ring backwards.
    ControlIds backwards(loggedOut.rbegin() + 1, loggedOut.rend());
    backwards.push_back(IDC_LOGIN_ID);
    EXPECT_EQ(FocusPath(dlg, IDC_LOGIN_ID, backwards.size(), Qt::ShiftModifier), backwards);

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ControlIds loggedIn = {IDC_RECORD_LIST};
    loggedIn.insert(loggedIn.end(), bookFields.begin(), bookFields.end());
    loggedIn.insert(loggedIn.end(), {IDC_SAVE, IDC_DELETE, IDC_CLEAR, IDC_RELOAD, IDCANCEL, IDC_SEARCH, IDC_SEARCH_TEXT});
    EXPECT_EQ(FocusPath(dlg, IDC_SEARCH_TEXT, loggedIn.size()), loggedIn);
}

TEST_F(Keyboard, EnterPressesTheFocusedButton)
{
    dlg.Type(IDC_LOGIN_ID, TestServer::TestUser);
    dlg.Type(IDC_PASSWORD, TestServer::TestPassword);
    dlg.Focus(IDC_LOGIN);
    dlg.PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg.IsLoggedIn());

    InsertTitles(server, {"Gamma"});
    dlg.Focus(IDC_RELOAD);
    dlg.PressKey(Qt::Key_Return);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

// Enter right after typing the account logs in, from either field and either Enter key.
TEST_F(Keyboard, EnterInTheAccountFieldsLogsIn)
{
    for (const auto& [field, key] : {std::pair{IDC_LOGIN_ID, Qt::Key_Return}, std::pair{IDC_PASSWORD, Qt::Key_Enter}}) {
        dlg.Type(IDC_PASSWORD, TestServer::TestPassword);
        dlg.Type(IDC_LOGIN_ID, TestServer::TestUser);
        dlg.Focus(field);

        dlg.PressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        EXPECT_TRUE(dlg.IsLoggedIn()) << "Enter in " << field;
        EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_TRUE(dlg.TakeBoxes().empty());
        dlg.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROGRAM_LOGOUT, 0), 0);
        ASSERT_TRUE(dlg.IsLoggedOut());
    }
}

// A wrong password is reported, and the account stays typed in for another try.
TEST_F(Keyboard, EnterAfterAWrongPasswordKeepsTheDialog)
{
    dlg.Type(IDC_LOGIN_ID, TestServer::TestUser);
    dlg.Type(IDC_PASSWORD, "not the password");

    dlg.PressKey(Qt::Key_Return);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::AccountRefused});
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(dlg.Text(IDC_LOGIN_ID), TestServer::TestUser);
    EXPECT_TRUE(dlg.IsLoggedOut());
}

// Enter in the search text searches once Search is enabled, and does nothing before.
TEST_F(Keyboard, EnterInTheSearchTextSearches)
{
    dlg.Type(IDC_SEARCH_TEXT, "B");
    dlg.PressKey(Qt::Key_Return);
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_TRUE(dlg.Entries().empty());

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    dlg.Type(IDC_SEARCH_TEXT, "B");
    dlg.PressKey(Qt::Key_Return);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Beta"}));
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.FocusedId(), IDC_SEARCH_TEXT);
}

// Enter in a book field keeps what was typed there and in every other field.
TEST_F(Keyboard, EnterInABookFieldDoesNothing)
{
    const ControlIds singleLineBookFields = {IDC_TITLE,          IDC_AUTHOR, IDC_PUBLISHER, IDC_ISBN,
                                             IDC_CATALOG_NO,     IDC_PRICE,  IDC_DATE_PURCHASED,
                                             IDC_STORE,          IDC_CATEGORY, IDC_LOCATION};
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (int field : singleLineBookFields)
        dlg.Type(field, "typed into " + std::to_string(field));

    for (int field : singleLineBookFields) {
        dlg.Focus(field);
        dlg.PressKey(Qt::Key_Return);
        dlg.PressKey(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(dlg.IsShown()) << "Enter in " << field;
        EXPECT_EQ(dlg.FocusedId(), field);
    }

    for (int field : singleLineBookFields)
        EXPECT_EQ(dlg.Text(field), "typed into " + std::to_string(field));
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_TRUE(dlg.IsLoggedIn());
}

// The button drawn as the default is the one Enter would press from the focus, and
// none where Enter does nothing.
TEST_F(Keyboard, TheDefaultButtonShownIsTheOneEnterPresses)
{
    const auto shownDefaults = [&] {
        std::vector<int> ids;
        for (int id : {IDC_LOGIN, IDC_SEARCH, IDC_SAVE, IDC_DELETE, IDC_CLEAR, IDC_RELOAD, IDCANCEL}) {
            if (qobject_cast<QPushButton*>(&dlg.Control(id))->isDefault())
                ids.push_back(id);
        }
        return ids;
    };
    struct Case {
        int focus;
        std::vector<int> shown;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            dlg.Focus(c.focus);
            EXPECT_EQ(shownDefaults(), c.shown) << "focus on " << c.focus;
        }
    };

    // In the list Enter opens the selected title, and presses no button.
    check({{IDC_LOGIN_ID, {IDC_LOGIN}}, {IDC_PASSWORD, {IDC_LOGIN}}, {IDC_RECORD_LIST, {}},
           {IDC_TITLE, {}}, {IDC_REMARKS, {}}, {IDCANCEL, {IDCANCEL}}, {IDC_LOGIN, {IDC_LOGIN}}});
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    check({{IDC_SEARCH_TEXT, {IDC_SEARCH}}, {IDC_SAVE, {IDC_SAVE}}, {IDC_ISBN, {}}, {IDC_RECORD_LIST, {}}});
}

// Enter on the selected title opens it, as a double-click does, from either Enter key
// and with the title chosen by the arrow keys alone. The focus stays in the list and
// the title stays selected, so the user can go on from there.
TEST_F(Keyboard, EnterOnTheSelectedTitleOpensIt)
{
    server.ResetCatalog();
    const Book alpha = CompleteBook("Alpha", "978-0-00-000011-1");
    const Book beta = CompleteBook("Beta", "978-0-00-000012-2");
    server.InsertBooks({alpha, beta});
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    dlg.Focus(IDC_RECORD_LIST);
    ASSERT_EQ(dlg.SelectedEntry(), -1);

    struct Case {
        Qt::Key move;
        Qt::Key enter;
        Qt::KeyboardModifiers modifiers;
        const Book& opened;
    };
    for (const Case& c : {Case{Qt::Key_End, Qt::Key_Return, Qt::NoModifier, beta},
                          Case{Qt::Key_Home, Qt::Key_Enter, Qt::KeypadModifier, alpha}}) {
        dlg.PressKey(c.move);
        ASSERT_EQ(dlg.Entries().at(dlg.SelectedEntry()), *c.opened.Title);

        dlg.PressKey(c.enter, c.modifiers);

        EXPECT_TRUE(dlg.IsShown());
        EXPECT_TRUE(dlg.TakeBoxes().empty());
        EXPECT_EQ(ShownBook(dlg), c.opened);
        EXPECT_EQ(g_editMode, Editing);
        EXPECT_EQ(dlg.FocusedId(), IDC_RECORD_LIST);
        EXPECT_EQ(dlg.Entries().at(dlg.SelectedEntry()), *c.opened.Title);
    }
}

// With no title selected, Enter in the list says so, as a double-click there does,
// and contacts no server: in the empty list before log-in and in a filled one.
TEST_F(Keyboard, EnterInTheListWithoutASelectionSaysSo)
{
    dlg.Focus(IDC_RECORD_LIST);
    dlg.PressKey(Qt::Key_Return);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});
    EXPECT_TRUE(dlg.IsShown());

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    dlg.Type(IDC_TITLE, "typed");
    dlg.Focus(IDC_RECORD_LIST);
    ASSERT_EQ(dlg.SelectedEntry(), -1);
    {
        StoppedServer down;  // a connection tried would add a box of its own
        dlg.PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(dlg.Text(IDC_TITLE), "typed");
    EXPECT_EQ(g_editMode, New);
}

TEST_F(Keyboard, AltLLogsIn)
{
    dlg.Type(IDC_LOGIN_ID, TestServer::TestUser);
    dlg.Type(IDC_PASSWORD, TestServer::TestPassword);

    dlg.PressKey(Qt::Key_L, Qt::AltModifier);

    // A mnemonic presses its button visibly: the click lands a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.IsLoggedIn(); }, 2000));
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Alpha", "Beta"}));
}

// Remarks takes Enter as a line break, which the program reads as CR LF: two bytes.
TEST_F(Keyboard, EnterInRemarksStartsALine)
{
    dlg.Type(IDC_REMARKS, "first\nsecond");

    EXPECT_EQ(dlg.Text(IDC_REMARKS), "first\r\nsecond");
    EXPECT_TRUE(dlg.IsShown());

    dlg.Click(IDC_LOGIN);  // copies the controls into the form on its way to "Please enter Login ID!"
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::EnterLoginId});
    EXPECT_EQ(dlg.Dialog().Remarks, "first\r\nsecond");
    EXPECT_EQ(dlg.Dialog().Remarks.GetLength(), 13);
}

struct EndingCase {
    const char* name;
    std::function<void(DialogDriver&)> end;
};

class DialogEnds : public testing::TestWithParam<EndingCase> {};

// Enter on Close ends the dialog, like Esc and the window's close box.
TEST_P(DialogEnds, WithIdCancel)
{
    MessageBoxRecorder recorder;
    CCatalogDlg dialog;

    const INT_PTR result = RunModal(dialog, [](CCatalogDlg& running) {
        DialogDriver dlg(running);
        GetParam().end(dlg);
    });

    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(recorder.Take().empty());
}

EndingCase KeyIn(const char* name, int id, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    return {name, [=](DialogDriver& dlg) {
                dlg.Focus(id);
                dlg.PressKey(key, modifiers);
            }};
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogEnds,
    testing::Values(KeyIn("EnterOnClose", IDCANCEL, Qt::Key_Return),
                    KeyIn("EscInLoginId", IDC_LOGIN_ID, Qt::Key_Escape),
                    KeyIn("EscInRemarks", IDC_REMARKS, Qt::Key_Escape),
                    KeyIn("AltF4", IDC_TITLE, Qt::Key_F4, Qt::AltModifier),
                    EndingCase{"ClickOnClose", [](DialogDriver& dlg) { dlg.Click(IDCANCEL); }},
                    EndingCase{"CloseBox", [](DialogDriver& dlg) { dlg.Window().close(); }}),
    [](const testing::TestParamInfo<EndingCase>& test) { return test.param.name; });

// OnOK does nothing: no data exchange, and the dialog goes on.
TEST(DialogIdOk, ChangesNothing)
{
    MessageBoxRecorder recorder;
    CCatalogDlg dialog;
    bool shownAfterIdOk = false;

    const INT_PTR result = RunModal(dialog, [&](CCatalogDlg& running) {
        DialogDriver dlg(running);
        dlg.Type(IDC_LOGIN_ID, "typed, not yet read");
        running.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        shownAfterIdOk = dlg.IsShown();
        EXPECT_EQ(running.LoginID, "");
        EXPECT_EQ(dlg.Text(IDC_LOGIN_ID), "typed, not yet read");
        dlg.PressKey(Qt::Key_Escape);
    });

    EXPECT_TRUE(shownAfterIdOk);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(recorder.Take().empty());
}

}  // namespace
