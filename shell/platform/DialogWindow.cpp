// The dialog's window: building it from the template, the modal loop, the system
// menu, the keyboard rules and the default processing of the dialog's messages.

#include "shell/platform/DialogWindow.h"
#include "shell/platform/DialogStyle.h"

#include "shell/platform/Busy.h"
#include "shell/platform/ListBoxControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace {

int g_dispatchDepth = 0;

// Marks a call from Qt's side into the program's handlers.
struct DispatchGuard {
    DispatchGuard() { ++g_dispatchDepth; }
    ~DispatchGuard()
    {
        if (--g_dispatchDepth == 0)
            OperationEnded();  // the handler has returned: what waited for it may go
    }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;
};

// The template's dialog font ("MS Sans Serif", 8 points) was its system's usual
// font for dialogs. Here the desktop's general font takes its place, family and
// size, so the dialog grows with a larger desktop font: dialog units follow it.
QFont DialogFont()
{
    return QApplication::font();
}

struct SystemMenuItem {
    const char* text;
    UINT command;
};

constexpr SystemMenuItem SystemMenuItems[] = {
    {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE},          {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE},
};

}  // namespace

ClientArea::ClientArea(DialogWindow& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
{
}

void ClientArea::paintEvent(QPaintEvent*)
{
    // The dialog paints through its message map; CPaintDC paints here meanwhile.
    painting_ = true;
    dialog_.Send(WM_PAINT);
    painting_ = false;
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event)
{
    // Window managers keep Alt+Space for their own window menu, so the dialog's
    // system menu also opens on a right-click where no control takes it: on the
    // background, a label or a group box.
    dialog_.ShowSystemMenu(event->globalPos());
}

DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* ownerWindow)
    : QDialog(ownerWindow), owner_(&owner), style_(dialogTemplate.style)
{
    UseDialogStyle();
    handle_.kind = WindowKind::Dialog;
    handle_.id = 0;
    handle_.style = dialogTemplate.style;
    handle_.widget = this;
    handle_.window = &owner;
    handle_.dialog = this;
    SetHandleOfWidget(this, &handle_);

    // A dialog with no owner is a window of its own, with its own task-bar entry.
    Qt::WindowFlags flags = (ownerWindow ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style_ & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style_ & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(FromNarrow(dialogTemplate.caption ? dialogTemplate.caption : ""));
    setSizeGripEnabled(false);

    if (dialogTemplate.menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(dialogTemplate.menuId))
            BuildMenuBar(*menu);
    }

    client_ = new ClientArea(*this, this);
    const QFont font = DialogFont();
    client_->setFont(font);
    const DialogUnits units = DialogUnits::ForTemplate(font, dialogTemplate);
    BuildControls(dialogTemplate, units);

    // The template gives the client area's size; the menu bar comes on top of it,
    // and the window has no sizing border.
    const QRect client = units.ToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy);
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, client.width(), menuHeight);
    client_->setGeometry(0, menuHeight, client.width(), client.height());
    setFixedSize(client.width(), menuHeight + client.height());

    if (style_ & WS_SYSMENU)
        BuildSystemMenu();

    // With no window manager nothing else sees Alt+F4, so the dialog takes it itself.
    auto closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, [this] { Send(WM_SYSCOMMAND, SC_CLOSE); });
    auto helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { Send(WM_HELP); });

    // The button drawn as the default is the one Enter presses from the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            ShowDefaultButton(now);
    });

    PlaceWindow(dialogTemplate, units, ownerWindow);
}

DialogWindow::~DialogWindow()
{
    ReleaseWindows();
    controlWindows_.clear();
    for (auto& control : controls_)
        SetHandleOfWidget(control->widget, nullptr);
    SetHandleOfWidget(this, nullptr);
}

void DialogWindow::BuildMenuBar(const MenuTemplate& menu)
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);  // the menu belongs to the dialog's own window
    menuBarObject_ = CMenu(static_cast<QWidget*>(menuBar_));
    for (const MenuPopupTemplate& popupTemplate : menu.popups) {
        QMenu* popup = menuBar_->addMenu(FromNarrow(popupTemplate.text ? popupTemplate.text : ""));
        for (const MenuItemTemplate& item : popupTemplate.items) {
            if (!item.text) {
                popup->addSeparator();
                continue;
            }
            QAction* action = AddMenuItem(*popup, item.text);
            const UINT id = item.id;
            action->setData(QVariant::fromValue(static_cast<qulonglong>(id)));
            connect(action, &QAction::triggered, this, [this, id] { Send(WM_COMMAND, MAKEWPARAM(WORD(id), 0)); });
        }
    }
}

QAction* AddMenuItem(QMenu& menu, LPCSTR text)
{
    const QString item = FromNarrow(text ? text : "");
    const qsizetype tab = item.indexOf(u'\t');
    QAction* action = menu.addAction(item.left(tab));
    if (tab >= 0) {
        action->setShortcut(QKeySequence::fromString(item.mid(tab + 1)));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

void DialogWindow::BuildControls(const DialogTemplate& dialogTemplate, const DialogUnits& units)
{
    std::vector<QWidget*> tabStops;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        std::unique_ptr<HWND__> control = CreateControl(item, client_, units);
        control->dialog = this;

        // The dialog keeps one CWnd per control, of the control's class.
        std::unique_ptr<CWnd> window;
        if (control->kind == WindowKind::ListBox)
            window = std::make_unique<CListBox>();
        else if (control->kind == WindowKind::PushButton || control->kind == WindowKind::GroupBox)
            window = std::make_unique<CButton>();
        else
            window = std::make_unique<CWnd>();
        AttachWindow(*window, control.get());
        control->window = window.get();

        const WPARAM id = WORD(item.id);
        const auto handle = reinterpret_cast<LPARAM>(control.get());
        if (control->kind == WindowKind::PushButton) {
            auto button = qobject_cast<QPushButton*>(control->widget.data());
            connect(button, &QPushButton::clicked, this,
                    [this, id, handle] { Send(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), handle); });
            if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && defaultButtonId_ == 0)
                defaultButtonId_ = item.id;
        } else if (control->kind == WindowKind::ListBox && (item.style & LBS_NOTIFY)) {
            control->list->View()->onDoubleClick = [this, id, handle] {
                Send(WM_COMMAND, MAKEWPARAM(WORD(id), LBN_DBLCLK), handle);
            };
        }

        if ((item.style & WS_TABSTOP) && control->kind != WindowKind::Static && control->kind != WindowKind::GroupBox)
            tabStops.push_back(control->widget);
        controls_.push_back(std::move(control));
        controlWindows_.push_back(std::move(window));
    }

    NestInGroupBoxes(dialogTemplate.items, controls_);

    // Tab follows the template's order of tab stops; Qt skips disabled ones.
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);

    NameControls(dialogTemplate.items, controls_);
}

void DialogWindow::PlaceWindow(const DialogTemplate& dialogTemplate, const DialogUnits& units, QWidget* ownerWindow)
{
    // DS_CENTER: Qt centres a dialog over its owner, or on the screen, when it first
    // shows. Otherwise the template's position counts from the owner's client area.
    if (dialogTemplate.style & DS_CENTER)
        return;
    QPoint origin;
    if (ownerWindow) {
        HWND owner = HandleOfWidget(ownerWindow);
        QWidget* ownerClient = (owner && owner->dialog) ? static_cast<QWidget*>(owner->dialog->Client()) : ownerWindow;
        origin = ownerClient->mapToGlobal(QPoint(0, 0));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->availableGeometry().topLeft();
    }
    const QRect offset = units.ToPixels(dialogTemplate.x, dialogTemplate.y, 0, 0);
    move(origin + offset.topLeft());
}

HWND DialogWindow::FindControl(int id) const
{
    for (const auto& control : controls_) {
        if (control->id == id)
            return control.get();
    }
    return nullptr;
}

bool DialogWindow::InDispatch()
{
    return g_dispatchDepth > 0;
}

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!owner_)
        return 0;
    DispatchGuard guard;
    return owner_->SendMessage(message, wParam, lParam);
}

void DialogWindow::ReleaseWindows()
{
    owner_ = nullptr;
    const auto release = [](HWND__& handle) {
        const std::vector<CWnd*> bound = handle.bound;
        for (CWnd* window : bound)
            DetachWindow(*window);
    };
    release(handle_);
    for (auto& control : controls_)
        release(*control);
}

LRESULT DialogWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            Send(WM_CLOSE);
            break;
        case SC_MINIMIZE:
            if (style_ & WS_MINIMIZEBOX)
                showMinimized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        case SC_MOVE:
            if (QWindow* window = windowHandle())
                window->startSystemMove();
            break;
        default:
            break;  // no sizing border and no maximise box
        }
        return 0;

    case WM_CLOSE:
        // Closing a dialog cancels it, through the same command as Esc.
        Send(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED));
        return 0;

    case WM_HELP:
        Send(WM_COMMAND, MAKEWPARAM(WORD(ID_HELP), 0));
        return TRUE;

    case DM_GETDEFID:
        // The template's default push button.
        return defaultButtonId_ ? MAKELRESULT(WORD(defaultButtonId_), DC_HASDEFID) : 0;

    case WM_SETICON:
        return SetIconMessage(wParam, reinterpret_cast<HICON>(lParam));

    default:
        return 0;  // WM_PAINT among them: Qt paints the dialog and its controls
    }
}

LRESULT DialogWindow::SetIconMessage(WPARAM kind, HICON icon)
{
    HICON& slot = kind == ICON_BIG ? bigIcon_ : smallIcon_;
    const HICON previous = slot;
    slot = icon;
    // Qt keeps one icon for a window, with every size in it.
    const HICON shown = bigIcon_ ? bigIcon_ : smallIcon_;
    setWindowIcon(shown ? shown->icon : QIcon());
    return reinterpret_cast<LRESULT>(previous);
}

void DialogWindow::FocusFirstTabStop()
{
    for (const auto& control : controls_) {
        QWidget* widget = control->widget;
        if ((control->style & WS_TABSTOP) && widget && widget->isEnabled() && !widget->isHidden() &&
            widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

int DialogWindow::RunModal()
{
    if (ended_)
        return result();  // ended while it was being initialised: never shown
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QPointer<DialogWindow> alive(this);
    QEventLoop loop;
    loop_ = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    if (alive)
        loop_ = nullptr;
    return result;
}

void DialogWindow::ShowModeless()
{
    if (ended_)
        return;
    show();
    activateWindow();
}

void DialogWindow::End(int result)
{
    setResult(result);
    ended_ = true;
    hide();  // not close(): that would come back as SC_CLOSE
    if (loop_)
        loop_->exit(result);
}

void DialogWindow::BuildSystemMenu()
{
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    systemMenuObject_ = CMenu(systemMenu_);
    FillSystemMenu();
    connect(systemMenu_, &QMenu::aboutToShow, this, [this] { UpdateSystemMenu(); });
    connect(systemMenu_, &QMenu::triggered, this,
            [this](QAction* action) { Send(WM_SYSCOMMAND, action->data().toULongLong()); });

    auto menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

void DialogWindow::ShowSystemMenu(const QPoint& where)
{
    if (systemMenu_)
        systemMenu_->popup(where);
}

void DialogWindow::FillSystemMenu()
{
    systemMenu_->clear();
    for (const SystemMenuItem& item : SystemMenuItems)
        systemMenuObject_.AppendMenu(item.text ? MF_STRING : MF_SEPARATOR, item.command, item.text);
    UpdateSystemMenu();
}

void DialogWindow::UpdateSystemMenu()
{
    const bool minimized = isMinimized();
    for (QAction* action : systemMenu_->actions()) {
        if (action->isSeparator())
            continue;
        switch (action->data().toULongLong()) {
        case SC_RESTORE:
            action->setEnabled(minimized);
            break;
        case SC_MINIMIZE:
            action->setEnabled((style_ & WS_MINIMIZEBOX) && !minimized);
            break;
        case SC_SIZE:
        case SC_MAXIMIZE:
            action->setEnabled(false);  // no sizing border, no maximise box
            break;
        default:
            break;
        }
    }
}

CMenu* DialogWindow::SystemMenu(bool revert)
{
    if (!systemMenu_)
        return nullptr;
    if (revert) {
        FillSystemMenu();  // back to the standard items; the reverted menu is not returned
        return nullptr;
    }
    return &systemMenuObject_;
}

std::optional<int> DialogWindow::NamedDefaultId()
{
    const LRESULT answer = Send(DM_GETDEFID);
    if (HIWORD(static_cast<WPARAM>(answer)) != DC_HASDEFID)
        return std::nullopt;
    return LOWORD(static_cast<WPARAM>(answer));
}

QPushButton* DialogWindow::PushButtonOf(int id) const
{
    const HWND control = FindControl(id);
    return control && control->kind == WindowKind::PushButton ? qobject_cast<QPushButton*>(control->widget.data())
                                                              : nullptr;
}

void DialogWindow::PressDefaultButton()
{
    // Enter on a push button presses it (the button itself usually has by now).
    if (auto button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled() && isAncestorOf(button)) {
        button->click();
        return;
    }
    // Elsewhere the dialog names the button, which may depend on where the focus is;
    // a dialog that names none gets IDOK.
    const std::optional<int> named = NamedDefaultId();
    if (!named) {
        Send(WM_COMMAND, MAKEWPARAM(WORD(IDOK), BN_CLICKED));
        return;
    }
    if (QPushButton* button = PushButtonOf(*named)) {
        // A disabled button stays unpressed: Enter then does nothing.
        if (button->isEnabled())
            button->click();
        return;
    }
    Send(WM_COMMAND, MAKEWPARAM(WORD(*named), BN_CLICKED));  // a command with no button, such as IDOK
}

void DialogWindow::ShowDefaultButton(QWidget* focus)
{
    if (qobject_cast<QPushButton*>(focus))
        return;  // a focused button shows itself as the default (Qt's auto-default)
    // An edit that takes Enter as a line break presses nothing with it.
    const HWND focused = HandleOfWidget(focus);
    const bool takesEnter = focused && focused->kind == WindowKind::MultiLineEdit && (focused->style & ES_WANTRETURN);
    QPushButton* target = nullptr;
    if (const std::optional<int> named = takesEnter ? std::nullopt : NamedDefaultId())
        target = PushButtonOf(*named);
    for (const auto& control : controls_) {
        auto button = control->kind == WindowKind::PushButton ? qobject_cast<QPushButton*>(control->widget.data()) : nullptr;
        if (button && button != target && button->isDefault())
            button->setDefault(false);
    }
    if (target && !target->isDefault())
        target->setDefault(true);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        DispatchGuard guard;
        PressDefaultButton();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc comes back as reject()
}

void DialogWindow::reject()
{
    // Esc: the cancel command, through the message map like every other end.
    Send(WM_COMMAND, MAKEWPARAM(WORD(IDCANCEL), BN_CLICKED));
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The window's close button is the system menu's Close; the dialog decides.
    event->ignore();
    if (InPaintPass()) {
        // Asked while an operation waits: the request waits for it too.
        QPointer<DialogWindow> window(this);
        WhenOperationEnds([window] {
            if (window)
                QMetaObject::invokeMethod(window, [window] { window->Send(WM_SYSCOMMAND, SC_CLOSE); }, Qt::QueuedConnection);
        });
        return;
    }
    Send(WM_SYSCOMMAND, SC_CLOSE);
}
