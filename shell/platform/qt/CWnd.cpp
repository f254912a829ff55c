// SPDX-License-Identifier: GPL-3.0-or-later

// Windows through their handles (CWnd.h): message dispatch, text, focus, enabling,
// message boxes, and the list box's and the menus' member functions. What a
// window does depends on its kind only through its handle's own operations.

#include "shell/platform/CWnd.h"
#include "shell/platform/UserText.h"

#include "DialogWindow.h"
#include "ListBoxControl.h"
#include "MenuItems.h"
#include "Operation.h"
#include "TextConversion.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

// Carries each window call through m_hWnd to the handle and on to the Qt widget behind it.
// Messages enter at SendMessage, which runs WindowProc of the object the handle names; WindowProc
// consults the message map and leaves unmapped messages to the handle's DefaultProc. The list
// box's members are themselves such messages, whereas the menu members work on Qt's actions
// directly. Without a handle or widget the calls give a neutral answer (0, FALSE, null or empty
// text).
QWidget* WidgetOf(HWND handle)
{
    return handle ? handle->widget.data() : nullptr;
}

}  // namespace

CWnd::~CWnd()
{
    DetachWindow(*this);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // Always the dialog's own object for the control, also after DDX_Control bound a
    // member to it: the same pointer for the dialog's whole life.
    DialogWindow* dialog = DialogOf(m_hWnd);
    HWND control = dialog ? dialog->FindControl(id) : nullptr;
    return control ? control->window : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd ? m_hWnd->id : 0;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // Qt sets WA_ForceDisabled on a widget that was disabled itself; isEnabled() would also be
    // false because of a disabled parent. It is read before setEnabled changes it, so enabling a
    // disabled control returns TRUE.
    const BOOL wasDisabled = widget->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget || widget->testAttribute(Qt::WA_ForceDisabled))
        return FALSE;
    // A modal window over a dialog takes its input, as a disabled owner's would be.
    if (DialogOf(m_hWnd)) {
        QWidget* modal = QApplication::activeModalWidget();
        // isAncestorOf looks only within one window, so a modal box that has this dialog as its
        // parent still counts as another window and gives FALSE.
        if (modal && modal != widget && !widget->isAncestorOf(modal))
            return FALSE;
    }
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* widget = WidgetOf(m_hWnd);
    return widget && widget->isVisible() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves, since the caller gets the window that had it.
    CWnd* previous = GetFocus();
    if (QWidget* widget = WidgetOf(m_hWnd)) {
        if (widget->isWindow())
            widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    HWND handle = HandleOfWidget(QApplication::focusWidget());
    return handle ? handle->window : nullptr;
}

void CWnd::SetAccessibleName(LPCSTR name)
{
    if (QWidget* widget = WidgetOf(m_hWnd))
        widget->setAccessibleName(FromNarrow(name ? name : ""));
}

void CWnd::SetAccessibleDescription(const CString& description)
{
    if (QWidget* widget = WidgetOf(m_hWnd))
        widget->setAccessibleDescription(FromNarrow(description.str()));
}

void CWnd::SetWindowText(LPCSTR text)
{
    SetWindowText(CString(text));
}

void CWnd::SetWindowText(const CString& text)
{
    if (WidgetOf(m_hWnd))
        m_hWnd->SetText(text.str());
}

CString CWnd::GetWindowText() const
{
    if (!WidgetOf(m_hWnd))
        return {};
    return m_hWnd->Text();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd || !m_hWnd->window)
        return 0;
    // The receiver is the object the handle names, which may not be this one: for a member bound
    // by DDX_Control it is still the dialog's own object for the control.
    return m_hWnd->window->WindowProc(message, wParam, lParam);
}

int CWnd::MessageBoxA(LPCSTR text, LPCSTR caption, UINT type)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Icon and buttons share one value: MB_YESNO | MB_ICONWARNING is 0x34, of which MB_ICONMASK
    // keeps 0x30 and MB_TYPEMASK 0x04.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONWARNING:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QWidget* widget = WidgetOf(m_hWnd);
    const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    QMessageBox box(icon, FromNarrow(caption ? caption : UserText::Tr("Error").c_str()), FromNarrow(text ? text : ""),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, widget ? widget->window() : nullptr);
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(widget ? Qt::WindowModal : Qt::ApplicationModal);
    PauseBusy();  // the box takes input while it is up
    const int pressed = box.exec();
    // Whatever is not Yes counts as no, so dismissing the box never confirms the question.
    if (yesNo)
        return pressed == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    DialogWindow* dialog = DialogOf(m_hWnd);
    if (!dialog || !dialog->SystemMenuWidget())
        return nullptr;
    if (revert) {
        dialog->RevertSystemMenu();  // back to the standard items; the reverted menu is not returned
        return nullptr;
    }
    // The result points into this object and is refilled by each call: the caller must not delete
    // it or keep it beyond the window object's life.
    systemMenu_ = CMenu(static_cast<QWidget*>(dialog->SystemMenuWidget()));
    return &systemMenu_;
}

CMenu* CWnd::GetMenu() const
{
    DialogWindow* dialog = DialogOf(m_hWnd);
    if (!dialog || !dialog->MenuBarWidget())
        return nullptr;
    menuBar_ = CMenu(static_cast<QWidget*>(dialog->MenuBarWidget()));
    return &menuBar_;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const
{
    QWidget* widget = WidgetOf(m_hWnd);
    // Asks the top-level window, so a control reports the state of the dialog it sits in.
    return widget && widget->window()->isMinimized() ? TRUE : FALSE;
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (!WidgetOf(m_hWnd))
        return;
    const QWidget* widget = m_hWnd->ClientWidget();
    // Left and top stay 0, as client coordinates start at the corner: an area 300 wide and 200
    // high gives 0, 0, 300, 200.
    rect->right = widget->width();
    rect->bottom = widget->height();
}

LRESULT CWnd::Default()
{
    // Lets a handler pass on the message it is handling with its original parameters; current_
    // holds them only while WindowProc runs.
    return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send further messages to the same object. Saving the outer message and
    // restoring it at the end keeps Default() right in a handler that calls it after such a nested
    // send. The restore writes to this object, so a handler must not delete it.
    const CurrentMessage outer = current_;
    current_ = {message, wParam, lParam};

    LRESULT result = 0;
    const MessageMapEntry* entry = nullptr;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            result = DefWindowProc(message, wParam, lParam);
    } else if ((entry = GetMessageMap()->Find(message)) != nullptr) {
        // The type of the stored handler decides which arguments it gets and whether it gives a
        // result; those without one leave 0. A mapped message reaches the default processing only
        // if its handler calls Default().
        if (auto onSysCommand = std::get_if<SysCommandHandler>(&entry->handler))
            (this->*(*onSysCommand))(static_cast<UINT>(wParam), lParam);
        else if (auto onPaint = std::get_if<CommandHandler>(&entry->handler))
            (this->*(*onPaint))();
        else if (auto onQueryDragIcon = std::get_if<DragIconHandler>(&entry->handler))
            result = reinterpret_cast<LRESULT>((this->*(*onQueryDragIcon))());
        else if (auto onMessage = std::get_if<MessageHandler>(&entry->handler))
            result = (this->*(*onMessage))(wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }

    current_ = outer;
    return result;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The id is in the low word and the notification code in the high one: 0x00020005 is
    // LBN_DBLCLK from control 5, and plain 1 is BN_CLICKED for IDOK.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd ? m_hWnd->DefaultProc(message, wParam, lParam) : 0;
}

int CListBox::GetCount() const
{
    return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL));
}

int CListBox::SetCurSel(int index)
{
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::AddString(LPCSTR text)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::AddString(const CString& text)
{
    return AddString(std::string_view(text.str()));
}

int CListBox::AddString(std::string_view text)
{
    // The length travels in wParam because a string_view need not end in a null character, which a
    // bare pointer would rely on.
    return static_cast<int>(SendMessage(LB_ADDSTRINGLENGTH, text.size(), reinterpret_cast<LPARAM>(text.data())));
}

int CListBox::InitStorage(int items, UINT bytes)
{
    return static_cast<int>(SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes)));
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetText(int index, CString& text) const
{
    auto self = const_cast<CListBox*>(this);
    const auto length = self->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) {
        text.Empty();
        return LB_ERR;
    }
    // One more than the length, for the null that LB_GETTEXT writes; the resize below drops it
    // again. "abc" needs 4 bytes and ends as 3.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    self->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(length));
    text = CString(std::move(buffer));
    return static_cast<int>(length);
}

void CListBox::SetHorizontalExtent(int pixels)
{
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels));
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags)
{
    auto menu = static_cast<QWidget*>(menu_);
    QAction* item = menu ? FindCommandItem(*menu, id) : nullptr;
    if (!item)
        return static_cast<UINT>(-1);
    // Taken before the change, as the caller gets the former state; -1 above means that no item
    // has this id.
    const UINT before = item->isEnabled() ? MF_ENABLED : MF_GRAYED;
    // MF_ENABLED is 0 and cannot be tested for, so an item is enabled when neither disabling bit
    // is set.
    item->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return before;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text)
{
    auto menu = qobject_cast<QMenu*>(static_cast<QWidget*>(menu_));  // a menu bar takes no item
    if (!menu)
        return FALSE;
    if (flags & MF_SEPARATOR) {
        menu->addSeparator();
        return TRUE;
    }
    AddCommandItem(*menu, text, id)->setEnabled(!(flags & MF_GRAYED));
    return TRUE;
}
