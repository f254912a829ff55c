// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records the modal windows an action shows and ends each one, so that a test can
// assert exactly which message boxes an action showed, in order, and never blocks on
// a box nobody dismisses.
//
//   MessageBoxRecorder recorder;
//   ...an action that shows boxes...
//   EXPECT_EQ(recorder.Take(), MessageBoxes{Messages::CannotConnect});
//
// Every message box must be one that the help's messages page lists (HelpMessages.h);
// one it does not list fails the test that showed it. (In another language than
// English the page is not asked: it lists the English texts.)
//
// Message boxes are dismissed with their OK button. Any other modal dialog (the About
// box) is recorded by its caption and ended with its default push button, unless
// WhileDialogShown hands it to the test. The application's main window is never
// touched, even when it runs a modal loop of its own.

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class QDialog;

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okButtonOnly = true;  // the box had one button, OK
    bool modal = true;         // the box blocked the rest of the application

    friend bool operator==(const MessageBoxRecord&, const MessageBoxRecord&) = default;
};

using MessageBoxes = std::vector<MessageBoxRecord>;

void PrintTo(const MessageBoxRecord& box, std::ostream* out);

// The boxes of the log-in, search and connection paths, which many tests expect.
namespace Messages {
inline const MessageBoxRecord EnterLoginId{"Please enter Login ID!", "Input Error!", QMessageBox::Warning};
inline const MessageBoxRecord EnterSearchString{"Please enter a search string!", "Input Error!", QMessageBox::Warning};
inline const MessageBoxRecord CannotConnect{"Is MySQL server running?", "Unable to connect to server!",
                                            QMessageBox::Critical};
inline const MessageBoxRecord AccountRefused{"The server refused this Login ID and password.",
                                             "Unable to connect to server!", QMessageBox::Critical};
inline const MessageBoxRecord DatabaseSelectionFailed{"Does database exist?", "Database selection failed!",
                                                      QMessageBox::Critical};
inline const MessageBoxRecord TitlesUnreadable{"The list of titles could not be read from the server.",
                                               "Reading the Catalog", QMessageBox::Critical};
}  // namespace Messages

// The language the test program speaks (LC_ALL, LC_MESSAGES or LANG): empty for
// English. The help's messages page is English, so only English boxes are held
// against it.
void SetTestLanguage(std::string language);
const std::string& TestLanguage();

class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The message boxes shown since the recorder started or since the last Take.
    const MessageBoxes& Boxes() const { return boxes_; }
    MessageBoxes Take();

    // The captions of the other modal dialogs shown since the last TakeDialogs.
    std::vector<std::string> TakeDialogs();

    // Runs for each later message box while it is still up, before OK is clicked:
    // the place to read the main dialog as the user sees it behind the box.
    void WhileBoxShown(std::function<void(const MessageBoxRecord&)> inspect);

    // Hands each later modal dialog that is not a message box to `handle`, which
    // may end it itself; one still open afterwards gets its default push button.
    void WhileDialogShown(std::function<void(QDialog&)> handle);

private:
    void Poll();
    void Dismiss(QMessageBox& box);
    void EndDialog(QDialog& dialog);

    QTimer poll_;
    MessageBoxes boxes_;
    std::vector<std::string> dialogs_;
    std::vector<QPointer<QWidget>> handled_;
    std::function<void(const MessageBoxRecord&)> inspectBox_;
    std::function<void(QDialog&)> handleDialog_;
};
