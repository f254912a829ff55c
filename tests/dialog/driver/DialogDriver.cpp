// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogDriver.h"

#include "TestServer.h"

#include "res/TomaretResources.h"
#include "shell/CatalogApp.h"
#include "shell/platform/qt/QtBridge.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

// Gives null both for a null pointer and for a window object whose m_hWnd is not set, so callers
// need a single test for "nothing on screen".
QWidget* WidgetOf(const CWnd* window)
{
    return window && window->m_hWnd ? WidgetOfWindow(window->m_hWnd) : nullptr;
}

// The key a keyboard would report with the character: letters and digits have their
// own keys; any other character is typed as text alone, as an input method does.
Qt::Key KeyFor(char32_t c)
{
    // Qt names letter keys by their capitals, so 'c' becomes Key_A + 2, which is Key_C. Capitals,
    // digits and the space already have the value of their Qt key and are cast as they are.
    if (c >= 'a' && c <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return static_cast<Qt::Key>(c);
    return Qt::Key_unknown;
}

void TypeKeys(QWidget& widget, const QString& text)
{
    // Walking code points rather than QChars keeps a character outside the basic plane in one key
    // event instead of two surrogate halves. "a\r\nb" is typed as A, Return, B; a '\r' without
    // '\n' types nothing.
    for (char32_t c : text.toUcs4()) {
        if (c == '\r')
            continue;  // CR LF is one press of Enter
        if (c == '\n') {
            QTest::keyClick(&widget, Qt::Key_Return);
            continue;
        }
        // The text argument carries the case and any accent, so a capital needs no Shift modifier
        // here.
        QTest::sendKeyEvent(QTest::Click, &widget, KeyFor(c), QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

std::string Describe(const MessageBoxes& boxes)
{
    std::ostringstream out;
    for (const MessageBoxRecord& box : boxes) {
        PrintTo(box, &out);
        out << " ";
    }
    return out.str();
}

// The real press, release, press, double-click, release of a double-click.
void DoubleClickAt(QWidget& widget, QPoint position)
{
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, position);
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, position);
    QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, position);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, position);
}

// Null when there is no main window and also when the main window is of another class.
CCatalogDlg* MainCatalogDialog()
{
    return dynamic_cast<CCatalogDlg*>(AfxGetMainWnd());
}

}  // namespace

DialogDriver::DialogDriver()
    : owned_(std::make_unique<CCatalogDlg>()), dialog_(owned_.get()),
      recorder_(std::make_unique<MessageBoxRecorder>())
{
    theApp.m_pMainWnd = dialog_;
    // A constructor cannot end the test, so a failure is recorded and the object stays without a
    // window; Window() then throws for whoever goes on using it.
    if (!dialog_->Create(IDD_CATALOG_DIALOG)) {
        ADD_FAILURE() << "the main dialog could not be created";
        return;
    }
    QDialog& window = Window();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << "the main dialog did not become the active window";
}

// Attaches to a dialog that someone else owns. owned_ and recorder_ stay empty, so the destructor
// leaves the dialog alone, and Recorder(), with TakeBoxes() and LogInAsTestAccount() that rely on
// it, throws.
DialogDriver::DialogDriver(CCatalogDlg& running) : dialog_(&running)
{
}

DialogDriver::~DialogDriver()
{
    if (!owned_)
        return;
    // The cursor belongs to the whole application: leave no wait cursor to the next test.
    if (WaitCursorShown() && IsShown())
        MoveMouseOver(Window());
    // The test may have closed the dialog already, in which case there is no window left to
    // destroy.
    if (owned_->m_hWnd)
        owned_->DestroyWindow();
    // The global pointer must not outlive the dialog that owned_ is about to free, but a main
    // window set by someone else since then is left in place.
    if (theApp.m_pMainWnd == owned_.get())
        theApp.m_pMainWnd = nullptr;
    // Let the window's deferred deletions run before the next test makes its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QDialog& DialogDriver::Window() const
{
    auto* window = qobject_cast<QDialog*>(WidgetOf(dialog_));
    if (!window)
        throw std::logic_error("the dialog has no window");
    return *window;
}

QWidget& DialogDriver::Control(int id) const
{
    QWidget* widget = WidgetOf(dialog_->GetDlgItem(id));
    if (!widget)
        throw std::logic_error("the dialog has no control " + std::to_string(id));
    return *widget;
}

QListView& DialogDriver::List() const
{
    auto* list = qobject_cast<QListView*>(&Control(IDC_RECORD_LIST));
    if (!list)
        throw std::logic_error("the record list is not a list view");
    return *list;
}

// Replaces the content of a line or multi-line edit by key events, one character at a time, so the
// control reacts as it does to a user. A disabled control is reported as a failure and gets no
// keys.
void DialogDriver::Type(int id, std::string_view text)
{
    QWidget& edit = Control(id);
    if (!edit.isEnabled()) {
        ADD_FAILURE() << "typing into the disabled control " << id;
        return;
    }
    Focus(id);
    if (auto* line = qobject_cast<QLineEdit*>(&edit))
        line->clear();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(&edit))
        multi->clear();
    TypeKeys(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Sets the whole text in one call, without the focus change and key events that Type goes through.
void DialogDriver::SetText(int id, std::string_view text)
{
    dialog_->GetDlgItem(id)->SetWindowText(CString(text));
}

std::string DialogDriver::Text(int id) const
{
    return dialog_->GetDlgItem(id)->GetWindowText().str();
}

void DialogDriver::Click(int id)
{
    QTest::mouseClick(&Control(id), Qt::LeftButton);
}

void DialogDriver::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ::PressKey(key, modifiers);
}

void DialogDriver::Focus(int id)
{
    WaitUntilActive();
    Control(id).setFocus(Qt::OtherFocusReason);
    if (FocusedId() != id)
        ADD_FAILURE() << "control " << id << " did not take the focus";
}

// Returns the id of the template item that holds the focus, or 0 if no widget has it or the
// focused one belongs to no item with an id of its own.
int DialogDriver::FocusedId() const
{
    WaitUntilActive();
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return 0;
    const DialogTemplate* layout = FindDialogTemplate(IDD_CATALOG_DIALOG);
    for (const DialogItemTemplate& item : layout->items) {
        // Several items may share -1, so it cannot single out a control for the lookup.
        if (item.id == -1)
            continue;
        const QWidget& control = Control(item.id);
        // The focus may sit on an inner widget of a control, which counts as the control itself.
        if (&control == focused || control.isAncestorOf(focused))
            return item.id;
    }
    return 0;
}

bool DialogDriver::IsEnabled(int id) const
{
    return Control(id).isEnabled();
}

void DialogDriver::WaitUntilActive() const
{
    // When a modal box closes, the activation comes back to the dialog a moment later,
    // and with it the focus.
    if (IsShown() && !Window().isActiveWindow() && !QApplication::activeModalWidget()) {
        if (!QTest::qWaitForWindowActive(&Window(), 1000))
            ADD_FAILURE() << "the dialog did not become the active window again";
    }
}

// Every log-in control must be disabled and every catalog control enabled. If one control is out
// of step, both this and IsLoggedOut are false.
bool DialogDriver::IsLoggedIn() const
{
    const auto enabled = [this](int id) { return IsEnabled(id); };
    return std::ranges::none_of(LoginControls, enabled) && std::ranges::all_of(CatalogControls, enabled);
}

bool DialogDriver::IsLoggedOut() const
{
    const auto enabled = [this](int id) { return IsEnabled(id); };
    return std::ranges::all_of(LoginControls, enabled) && std::ranges::none_of(CatalogControls, enabled);
}

bool DialogDriver::IsShown() const
{
    QWidget* window = WidgetOf(dialog_);
    return window && window->isVisible();
}

std::vector<std::string> DialogDriver::Entries() const
{
    // The view shows what the list holds once the queued updates have run.
    QCoreApplication::processEvents();
    // Reads the view's own model, in row order, so a test checks what the user sees rather than
    // what the dialog believes it listed.
    const QAbstractItemModel* model = List().model();
    std::vector<std::string> entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries.push_back(model->data(model->index(row, 0)).toString().toStdString());
    return entries;
}

int DialogDriver::SelectedEntry() const
{
    return dialog_->RecordList.GetCurSel();
}

// Rows count from 0 and the row must exist, since the click is aimed at its rectangle.
void DialogDriver::SelectEntry(int row)
{
    QCoreApplication::processEvents();
    QListView& list = List();
    const QModelIndex index = list.model()->index(row, 0);
    // A row outside the viewport has a rectangle outside it too, and the click would miss;
    // scrolling first brings it into reach.
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
}

void DialogDriver::DoubleClickEntry(int row)
{
    QCoreApplication::processEvents();
    QListView& list = List();
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    DoubleClickAt(*list.viewport(), list.visualRect(index).center());
}

void DialogDriver::DoubleClickBelowEntries()
{
    QCoreApplication::processEvents();
    QWidget& viewport = *List().viewport();
    // Four pixels above the bottom edge is empty space only while the entries do not fill the
    // viewport; a full list has an entry there.
    DoubleClickAt(viewport, QPoint(viewport.width() / 2, viewport.height() - 4));
}

void DialogDriver::LogIn(std::string_view loginId, std::string_view password)
{
    Type(IDC_LOGIN_ID, loginId);
    Type(IDC_PASSWORD, password);
    Click(IDC_LOGIN);
}

bool DialogDriver::LogInAsTestAccount()
{
    LogIn(TestServer::TestUser, TestServer::TestPassword);
    // Taking the boxes also empties the recorder for the test that follows. Boxes left over from
    // before the log-in count as a failure here.
    const MessageBoxes boxes = TakeBoxes();
    const bool loggedIn = boxes.empty() && IsLoggedIn();
    if (!loggedIn)
        ADD_FAILURE() << "logging in with the test account failed; boxes shown: " << Describe(boxes);
    return loggedIn;
}

MessageBoxes DialogDriver::TakeBoxes()
{
    return Recorder().Take();
}

MessageBoxRecorder& DialogDriver::Recorder()
{
    if (!recorder_)
        throw std::logic_error("an attached driver records no boxes: keep a MessageBoxRecorder of your own");
    return *recorder_;
}

void InsertTitles(TestServer& server, const std::vector<std::string>& titles)
{
    std::vector<Book> books;
    for (const std::string& title : titles)
        books.push_back(CompleteBook(title, "isbn-" + title));
    // The second value comes from the title, "Dune" giving "isbn-Dune", so different titles never
    // share one.
    server.InsertBooks(books);
}

bool SortedIgnoringCase(const std::vector<std::string>& texts)
{
    // "Apple", "banana", "Cherry" passes, although byte order would put "Cherry" before "banana".
    // Texts that differ in case alone may stand in either order. The unsigned char parameters keep
    // bytes above 127 from reaching tolower as negative values.
    return std::ranges::is_sorted(texts, [](const std::string& a, const std::string& b) {
        return std::ranges::lexicographical_compare(a, b, [](unsigned char x, unsigned char y) {
            return std::tolower(x) < std::tolower(y);
        });
    });
}

bool WaitCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void MoveMouseOver(QWidget& window)
{
    // Through the window system, as a real pointer moves, and twice, since only a
    // change of position is a move.
    QWindow* handle = window.window()->windowHandle();
    QTest::mouseMove(handle, QPoint(10, 10));
    QTest::mouseMove(handle, QPoint(20, 20));
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An open popup can take the key without a focus window, so the failure is reported only when
    // both are absent.
    if (!QGuiApplication::focusWindow() && !QApplication::activePopupWidget()) {
        ADD_FAILURE() << "no window takes the keyboard";
        return;
    }
    // No widget named: QTest then hands the key to an open popup menu, or else to
    // the focus window through the window system, as a keyboard would.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// The modal loop blocks its caller, so the checks run from a timer inside that loop: every 5 ms it
// looks for the main dialog, and once that is up whileRunning is called a single time.
// whileRunning has to get the dialog closed, or the watchdog does it.
void RunWithMainWindow(const std::function<void()>& modalLoop, const std::function<void(CCatalogDlg&)>& whileRunning)
{
    QTimer watch;
    QTimer watchdog;

    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CCatalogDlg* dialog = MainCatalogDialog();
        QWidget* window = WidgetOf(dialog);
        // Visible is not enough: key presses go to the focus window, so the dialog must be active
        // too.
        if (!window || !window->isVisible() || !window->isActiveWindow())
            return;
        // Stopped before the call, because whileRunning processes events itself and the next tick
        // would otherwise enter it again.
        watch.stop();
        whileRunning(*dialog);
    });
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the modal loop was still running after " << ModalTimeLimitMs << " ms";
        // Ending the dialog lets modalLoop return, so a stuck test fails instead of hanging. The
        // dialog may be gone by now, hence the checks.
        if (CCatalogDlg* dialog = MainCatalogDialog(); dialog && dialog->m_hWnd)
            dialog->EndDialog(ModalTimedOut);
    });

    watch.start();
    watchdog.start(ModalTimeLimitMs);
    modalLoop();
    // The timer stops just before whileRunning is called, so if it is still active the checks
    // never ran and the test must not pass.
    if (watch.isActive())
        ADD_FAILURE() << "the modal loop ended before its window was up";
}

INT_PTR RunModal(CCatalogDlg& dialog, const std::function<void(CCatalogDlg&)>& whileRunning)
{
    // RunWithMainWindow finds the dialog through the application's main window, so this has to be
    // set before the loop starts.
    theApp.m_pMainWnd = &dialog;
    INT_PTR result = 0;
    // The result leaves through the capture, as modalLoop returns nothing. After a timeout it is
    // the ModalTimedOut that the watchdog passed to EndDialog.
    RunWithMainWindow([&] { result = dialog.DoModal(); }, whileRunning);
    if (theApp.m_pMainWnd == &dialog)
        theApp.m_pMainWnd = nullptr;
    return result;
}
