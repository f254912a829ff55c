// SPDX-License-Identifier: GPL-3.0-or-later

// The dialog's window: building it from the template, its size on the screen, the
// modal loop, the system menu, the keyboard rules and the default processing of the
// dialog's messages.

#include "DialogWindow.h"

#include "ClientScrollArea.h"
#include "ControlFactory.h"
#include "ControlRelations.h"
#include "DialogStyle.h"
#include "MenuItems.h"
#include "Operation.h"
#include "TextConversion.h"
#include "TextRoom.h"

#include "shell/platform/UserText.h"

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
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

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

// A dialog whose template says how its controls follow the window can be made
// larger: it gets the sizing border and the maximise box that its template's style
// leaves out, and its handle's style says so.
bool Grows(const DialogTemplate& dialogTemplate)
{
    return !dialogTemplate.anchors.empty() && dialogTemplate.anchors.size() == dialogTemplate.items.size();
}

DWORD WindowStyle(const DialogTemplate& dialogTemplate)
{
    return dialogTemplate.style | (Grows(dialogTemplate) ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0);
}

constexpr SystemMenuItem SystemMenuItems[] = {
    {UserText::Mark("&Restore"), SC_RESTORE},
    {UserText::Mark("&Move"), SC_MOVE},
    {UserText::Mark("&Size"), SC_SIZE},
    {UserText::Mark("Mi&nimize"), SC_MINIMIZE},
    {UserText::Mark("Ma&ximize"), SC_MAXIMIZE},
    {nullptr, 0},
    //: The key after the tab stays as it is.
    {UserText::Mark("&Close\tAlt+F4"), SC_CLOSE},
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

void ClientArea::resizeEvent(QResizeEvent*)
{
    dialog_.PlaceControls();
}

DialogHandle::DialogHandle(DialogWindow& dialogWindow, DWORD windowStyle)
    : HWND__(WindowKind::Dialog, 0, windowStyle, &dialogWindow), dialog(dialogWindow)
{
}

void DialogHandle::SetText(std::string_view text)
{
    dialog.setWindowTitle(FromNarrow(text));
}

std::string DialogHandle::Text() const
{
    return ToNarrow(dialog.windowTitle());
}

LRESULT DialogHandle::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return dialog.DefaultProc(message, wParam, lParam);
}

QWidget* DialogHandle::ClientWidget() const
{
    return dialog.Client();
}

DialogWindow* DialogOf(HWND handle)
{
    return handle && handle->kind == WindowKind::Dialog ? &static_cast<DialogHandle*>(handle)->dialog : nullptr;
}

DialogWindow::DialogWindow(const DialogOwner& owner, const DialogTemplate& dialogTemplate, QWidget* ownerWindow)
    : QDialog(ownerWindow), send_(owner.send), style_(WindowStyle(dialogTemplate)), handle_(*this, style_)
{
    UseDialogStyle();
    handle_.window = owner.object;
    SetHandleOfWidget(this, &handle_);

    // A dialog with no owner is a window of its own, with its own task-bar entry.
    Qt::WindowFlags flags = (ownerWindow ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style_ & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style_ & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style_ & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(FromNarrow(UserText::Translated(dialogTemplate.caption)));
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

    // The template gives the client area's size, the smallest it has; the menu bar
    // comes on top of it. A dialog that grows lets the client area grow with the
    // window, and its controls follow their anchors from the places they were built at.
    templateSize_ = units.ToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy).size() + QSize(textGrowth_, 0);
    scrollArea_ = new ClientScrollArea(this);
    scrollArea_->setWidget(client_);
    client_->setAutoFillBackground(false);  // the window's background shows, as it did under it
    if (Grows(dialogTemplate)) {
        client_->setMinimumSize(templateSize_);
        scrollArea_->setWidgetResizable(true);
        anchors_.emplace(dialogTemplate.anchors, controls_, *client_);
    } else {
        client_->setFixedSize(templateSize_);
    }
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(scrollArea_);
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    wholeSize_ = QSize(templateSize_.width(), menuHeight + templateSize_.height());
    resize(wholeSize_);
    FitToScreen();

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
    for (auto& control : controls_)
        SetHandleOfWidget(control->widget, nullptr);
    SetHandleOfWidget(this, nullptr);
}

void DialogWindow::BuildMenuBar(const MenuTemplate& menu)
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);  // the menu belongs to the dialog's own window
    for (const MenuPopupTemplate& popupTemplate : menu.popups) {
        QMenu* popup = menuBar_->addMenu(FromNarrow(UserText::Translated(popupTemplate.text)));
        for (const MenuItemTemplate& item : popupTemplate.items) {
            if (!item.text) {
                popup->addSeparator();
                continue;
            }
            QAction* action = AddCommandItem(*popup, UserText::Translated(item.text).c_str(), item.id);
            const UINT id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { Send(WM_COMMAND, MAKEWPARAM(WORD(id), 0)); });
        }
    }
}

void DialogWindow::BuildControls(const DialogTemplate& dialogTemplate, const DialogUnits& units)
{
    std::vector<QWidget*> tabStops;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        std::unique_ptr<HWND__> control = CreateControl(item, client_, units);

        // What happens to the control comes to the dialog as WM_COMMAND, with the
        // control's id, the notification's code and the control's handle.
        const WORD id = WORD(item.id);
        const auto handle = reinterpret_cast<LPARAM>(control.get());
        control->SendNotifications([this, id, handle](UINT code) { Send(WM_COMMAND, MAKEWPARAM(id, WORD(code)), handle); });
        if (control->kind == WindowKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            defaultButtonId_ == 0)
            defaultButtonId_ = item.id;

        if ((item.style & WS_TABSTOP) && control->kind != WindowKind::Static && control->kind != WindowKind::GroupBox)
            tabStops.push_back(control->widget);
        controls_.push_back(std::move(control));
    }

    // A text longer than the template's English gets its room, the dialog growing.
    textGrowth_ = GiveTextsRoom(controls_, units);
    NestInGroupBoxes(dialogTemplate.items, controls_);

    // Tab follows the template's order of tab stops; Qt skips disabled ones.
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);

    NameControls(dialogTemplate.items, controls_);
}

void DialogWindow::PlaceControls()
{
    if (anchors_)
        anchors_->Place((client_->size() - templateSize_).expandedTo(QSize(0, 0)));
}

QPoint DialogWindow::ShownClientCorner() const
{
    return scrollArea_->viewport()->mapToGlobal(QPoint(0, 0));
}

void DialogWindow::FitToScreen()
{
    QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect room = screen->availableGeometry();
    const QSize roomInside = room.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize smallest = wholeSize_.boundedTo(roomInside);
    if (anchors_) {
        setMinimumSize(smallest);
        resize(size().boundedTo(roomInside).expandedTo(smallest));
    } else {
        setFixedSize(smallest);
    }
    if (!isVisible())
        return;  // Qt places a dialog inside the area when it first shows
    const QRect outside = frameGeometry();
    QPoint corner = outside.topLeft();
    corner.setX(std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() + 1 - outside.width())));
    corner.setY(std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outside.height())));
    if (corner != outside.topLeft())
        move(corner);
}

void DialogWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // The window manager's frame is known only once the window is on the screen, and
    // the manager moves the window as it puts the frame round it: for a moment, each
    // move fits the window to the screen again.
    fittingToFrame_ = true;
    QTimer::singleShot(0, this, [this] { FitToScreen(); });
    QTimer::singleShot(1000, this, [this] { fittingToFrame_ = false; });
}

void DialogWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (fittingToFrame_)
        FitToScreen();
}

void DialogWindow::PlaceWindow(const DialogTemplate& dialogTemplate, const DialogUnits& units, QWidget* ownerWindow)
{
    // DS_CENTER: Qt centres a dialog over its owner, or on the screen, when it first
    // shows. Otherwise the template's position counts from the owner's client area.
    if (dialogTemplate.style & DS_CENTER)
        return;
    QPoint origin;
    if (ownerWindow) {
        DialogWindow* owner = DialogOf(HandleOfWidget(ownerWindow));
        origin = owner ? owner->ShownClientCorner() : ownerWindow->mapToGlobal(QPoint(0, 0));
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

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (released_ || !send_)
        return 0;
    Dispatch dispatch;
    return send_(message, wParam, lParam);
}

void DialogWindow::ReleaseWindows()
{
    released_ = true;
    DetachAllWindows(handle_);
    handle_.window = nullptr;
    for (auto& control : controls_) {
        DetachAllWindows(*control);
        control->window = nullptr;
    }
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
        case SC_MAXIMIZE:
            if (style_ & WS_MAXIMIZEBOX)
                showMaximized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        case SC_MOVE:
            if (QWindow* window = windowHandle())
                window->startSystemMove();
            break;
        case SC_SIZE:
            if (QWindow* window = windowHandle(); window && (style_ & WS_THICKFRAME))
                window->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
            break;
        default:
            break;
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
    FillSystemMenu();
    connect(systemMenu_, &QMenu::aboutToShow, this, [this] { UpdateSystemMenu(); });
    connect(systemMenu_, &QMenu::triggered, this,
            [this](QAction* action) { Send(WM_SYSCOMMAND, ItemCommand(*action)); });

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
    for (const SystemMenuItem& item : SystemMenuItems) {
        if (item.text)
            AddCommandItem(*systemMenu_, UserText::Translated(item.text).c_str(), item.command);
        else
            systemMenu_->addSeparator();
    }
    UpdateSystemMenu();
}

void DialogWindow::UpdateSystemMenu()
{
    const bool minimized = isMinimized();
    const bool maximized = isMaximized();
    for (QAction* action : systemMenu_->actions()) {
        if (action->isSeparator())
            continue;
        switch (ItemCommand(*action)) {
        case SC_RESTORE:
            action->setEnabled(minimized || maximized);
            break;
        case SC_MOVE:
            action->setEnabled(!maximized);
            break;
        case SC_SIZE:
            action->setEnabled((style_ & WS_THICKFRAME) && !minimized && !maximized);
            break;
        case SC_MINIMIZE:
            action->setEnabled((style_ & WS_MINIMIZEBOX) && !minimized);
            break;
        case SC_MAXIMIZE:
            action->setEnabled((style_ & WS_MAXIMIZEBOX) && !maximized);
            break;
        default:
            break;
        }
    }
}

void DialogWindow::RevertSystemMenu()
{
    if (systemMenu_)
        FillSystemMenu();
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
    // A list named for Enter opens its entry, as a double-click there does: the list
    // tells the dialog of a double-click, whether an entry is selected or not.
    if (const HWND list = FindControl(*named); list && list->kind == WindowKind::ListBox) {
        if (list->style & LBS_NOTIFY)
            Send(WM_COMMAND, MAKEWPARAM(WORD(*named), LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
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
        Dispatch dispatch;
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
