// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the real main dialog from a test, through its real widgets.
//
// A test program links tomaret_dialog_driver and defines no main of its own: the
// driver's main (DialogTestMain.cpp) makes the QApplication, hands the program's
// resources to the framework and puts the socket link of StoppedServer.h in place
// before anything connects. Then a test reads like a user at the keyboard:
//
//   DialogDriver dlg;                        // a modeless CCatalogDlg, shown and active
//   dlg.Type(IDC_LOGIN_ID, "someone");       // real key presses
//   dlg.Click(IDC_LOGIN);                    // a real mouse click
//   EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
//   EXPECT_FALSE(dlg.IsEnabled(IDC_SEARCH));
//
//   ASSERT_TRUE(dlg.LogInAsTestAccount());  // the test support's standard account
//   EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Alpha", "beta"}));
//
// Every message box the dialog shows while the driver lives is recorded and
// dismissed with OK (MessageBoxRecorder.h), so no action blocks the test; each test
// asserts the boxes an action showed with TakeBoxes, and that none was shown.
//
// The modal loop (how the dialog ends, the program's start-up) runs through
// RunModal and RunWithMainWindow below; inside them, attach a DialogDriver to the
// running dialog. An attached driver records no boxes: keep a MessageBoxRecorder
// of your own around the loop.
//
// Control ids are those of res/resource.h; the Close button is IDCANCEL.

#include "MessageBoxRecorder.h"

#include "shell/CatalogDlg.h"

#include <Qt>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QListView;
class QWidget;
class TestServer;

class DialogDriver {
public:
    // Creates a CCatalogDlg without a modal loop, makes it the application's main
    // window (so the About box is owned by it), and waits until it is active.
    DialogDriver();
    // Drives a dialog that already runs, inside RunModal or RunWithMainWindow.
    explicit DialogDriver(CCatalogDlg& running);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // The dialog object: its form values, g_editMode's owner, SendMessage.
    CCatalogDlg& Dialog() const { return *dialog_; }
    QDialog& Window() const;
    QWidget& Control(int id) const;
    QListView& List() const;

    // Edits. Type focuses the edit, empties it and types the text key by key (UTF-8;
    // "\r\n" or "\n" is one press of Enter, so use them only in Remarks). SetText puts
    // values of any bytes in at once, as the program itself would. Text reads the
    // control as the program reads it: the bytes it was set to while the user has
    // not changed it, else UTF-8 with CR LF for each line break typed.
    void Type(int id, std::string_view text);
    void SetText(int id, std::string_view text);
    std::string Text(int id) const;

    // A real mouse click in the middle of a control; a disabled one ignores it.
    void Click(int id);
    // Keys go to the control that has the focus, as the user's keyboard does.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Focus(int id);
    // The id of the control that has the focus, or 0 when none of them has it.
    int FocusedId() const;
    bool IsEnabled(int id) const;
    // Logged in: the LoginControls disabled and the CatalogControls enabled;
    // logged out: the reverse.
    bool IsLoggedIn() const;
    bool IsLoggedOut() const;
    // False once the dialog has ended (a modeless dialog is then hidden).
    bool IsShown() const;

    // The list's entries as it shows them, top to bottom.
    std::vector<std::string> Entries() const;
    // The index of the selected entry, or -1, as the program sees it (LB_GETCURSEL).
    int SelectedEntry() const;
    // Real mouse clicks on an entry (scrolled into view first), or below the last one.
    void SelectEntry(int row);
    void DoubleClickEntry(int row);
    void DoubleClickBelowEntries();

    // Types the account into Login ID and Password and clicks "&Login".
    void LogIn(std::string_view loginId, std::string_view password);
    // Logs in with the test support's standard account; true when the dialog then
    // is logged in and showed no box (a failure names the boxes it showed).
    bool LogInAsTestAccount();

    // The boxes shown since the driver started or since the last TakeBoxes.
    MessageBoxes TakeBoxes();
    MessageBoxRecorder& Recorder();

private:
    void WaitUntilActive() const;

    std::unique_ptr<CCatalogDlg> owned_;
    CCatalogDlg* dialog_;
    std::unique_ptr<MessageBoxRecorder> recorder_;
};

// Books with these titles (and ISBNs made from them), in one statement.
void InsertTitles(TestServer& server, const std::vector<std::string>& titles);
// Whether the texts are in the list's order: by letter, upper and lower case alike.
bool SortedIgnoringCase(const std::vector<std::string>& texts);

// Whether the wait cursor shows (it stays until the mouse next moves).
bool WaitCursorShown();
// Moves the mouse over the window, as the user's hand would.
void MoveMouseOver(QWidget& window);

// Keys to the focused widget of the application, wherever it is.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The result RunModal and RunWithMainWindow give a modal loop that was still
// running after ModalTimeLimitMs; the test has then failed.
inline constexpr INT_PTR ModalTimedOut = -1000;
inline constexpr int ModalTimeLimitMs = 15000;

// Runs the dialog's modal loop (DoModal) as the application's main window, calls
// `whileRunning` once its window is up and active, and returns what DoModal returned.
INT_PTR RunModal(CCatalogDlg& dialog, const std::function<void(CCatalogDlg&)>& whileRunning);

// The same for a modal loop that something else starts, such as theApp.InitInstance():
// `whileRunning` gets the application's main window once it is up.
void RunWithMainWindow(const std::function<void()>& modalLoop, const std::function<void(CCatalogDlg&)>& whileRunning);
