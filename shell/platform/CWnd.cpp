// Windows through their handles: message dispatch, text, focus, enabling, message
// boxes, and the list box's and the system menu's member functions.

#include "shell/platform/CWnd.h"

#include "shell/platform/Busy.h"
#include "shell/platform/DialogWindow.h"
#include "shell/platform/EditControls.h"
#include "shell/platform/ListBoxControl.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// The dynamic property that ties a widget back to its HWND: SetHandleOfWidget writes it and
// HandleOfWidget reads it.
constexpr const char* HandleProperty = "tomaretHandle";

// Gives null both for a null handle and for a handle that holds no widget, so callers need only
// one test.
QWidget* WidgetOf(HWND handle)
{
    return handle ? handle->widget.data() : nullptr;
}

}  // namespace

QString FromNarrow(std::string_view text)
{
    // The explicit size keeps NUL bytes inside the text. Bytes that are not valid UTF-8 become
    // replacement characters, so ToNarrow cannot give those back.
    QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // fromUtf8 drops a leading byte order mark, but here U+FEFF is a character of
    // the text like any other, and a field that begins with it keeps it when edited.
    if (text.starts_with("\xEF\xBB\xBF"))
        decoded.prepend(QChar(0xFEFF));
    return decoded;
}

std::string ToNarrow(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Built from pointer and size, because a NUL byte in the text would otherwise end it early.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Keeps both sides of a binding in step: the window's m_hWnd and the handle's bound list.
// Attaching the same handle twice changes nothing, so a window is not listed twice; a null handle
// only detaches.
void AttachWindow(CWnd& window, HWND handle)
{
    if (window.m_hWnd == handle)
        return;
    // Must come before m_hWnd is overwritten, since DetachWindow finds the old handle's list
    // through it.
    DetachWindow(window);
    window.m_hWnd = handle;
    if (handle)
        handle->bound.push_back(&window);
}

void DetachWindow(CWnd& window)
{
    if (HWND handle = window.m_hWnd) {
        auto& bound = handle->bound;
        bound.erase(std::remove(bound.begin(), bound.end(), &window), bound.end());
    }
    window.m_hWnd = nullptr;
}

HWND HandleOfWidget(const QWidget* widget)
{
    // A child widget of a control (a list's viewport) belongs to that control; the
    // search stops at the window, so a message box's button belongs to nothing.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(HandleProperty);
        // A widget without the property gives an invalid value, and the search goes on to its
        // parent.
        if (value.isValid())
            return static_cast<HWND>(value.value<void*>());
        // Tested after the property, so that a window carrying a handle of its own is still found.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void SetHandleOfWidget(QWidget* widget, HWND handle)
{
    // Setting an invalid QVariant removes the property, so after a null handle the widget looks as
    // if it had never had one.
    if (widget)
        widget->setProperty(HandleProperty, handle ? QVariant::fromValue(static_cast<void*>(handle)) : QVariant());
}

// Default processing for controls. Only a list box has messages to process here; for the other
// kinds the answer is 0.
LRESULT ControlProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handle->kind == WindowKind::ListBox && handle->list)
        return handle->list->Proc(message, wParam, lParam);
    return 0;
}

CWnd::~CWnd()
{
    // Without this the handle's bound list would keep a pointer to a destroyed object.
    DetachWindow(*this);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // Always the dialog's own object for the control, also after DDX_Control bound a
    // member to it: the same pointer for the dialog's whole life.
    if (!m_hWnd || m_hWnd->kind != WindowKind::Dialog || !m_hWnd->dialog)
        return nullptr;
    HWND control = m_hWnd->dialog->FindControl(id);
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
    // This attribute marks a widget disabled in its own right, not one greyed through its parent.
    // It is read before setEnabled, which changes it.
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
    if (m_hWnd->kind == WindowKind::Dialog) {
        QWidget* modal = QApplication::activeModalWidget();
        // isAncestorOf looks only within one window, so a message box owned by this dialog makes
        // no exception: while it is up, the dialog counts as disabled.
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
    // Read first, because the calls below move the focus.
    CWnd* previous = GetFocus();
    if (QWidget* widget = WidgetOf(m_hWnd)) {
        // A widget gets the keyboard focus only while its window is active, so a window is
        // activated as well.
        if (widget->isWindow())
            widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // Null when no widget has the focus, or when the one that has it belongs to no handle, such as
    // a message box's button.
    HWND handle = HandleOfWidget(QApplication::focusWidget());
    return handle ? handle->window : nullptr;
}

void CWnd::SetAccessibleName(LPCSTR name)
{
    if (QWidget* widget = WidgetOf(m_hWnd))
        widget->setAccessibleName(FromNarrow(name ? name : ""));
}

void CWnd::SetWindowText(LPCSTR text)
{
    // Going through CString makes a null pointer clear the text instead of being read.
    SetWindowText(CString(text));
}

void CWnd::SetWindowText(const CString& text)
{
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    const std::string& narrow = text.str();
    // The casts below rely on kind naming the widget's real class, so a new kind needs a branch
    // here and in GetWindowText. Edits receive the raw bytes, while titles and captions pass
    // through FromNarrow.
    switch (m_hWnd->kind) {
    case WindowKind::Dialog:
        widget->setWindowTitle(FromNarrow(narrow));
        break;
    case WindowKind::Edit:
        static_cast<LineEdit*>(widget)->SetBytes(narrow);
        break;
    case WindowKind::MultiLineEdit:
        static_cast<MultiLineEdit*>(widget)->SetBytes(narrow);
        break;
    case WindowKind::PushButton:
        static_cast<QPushButton*>(widget)->setText(FromNarrow(narrow));
        break;
    case WindowKind::GroupBox:
        static_cast<QGroupBox*>(widget)->setTitle(FromNarrow(narrow));
        break;
    case WindowKind::Static:
        // The bytes are kept in the handle, and GetWindowText returns these rather than asking the
        // widget.
        m_hWnd->text = narrow;
        ShowStaticText(*m_hWnd);
        break;
    case WindowKind::ListBox:
        break;  // a list box has no text of its own
    }
}

CString CWnd::GetWindowText() const
{
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget)
        return {};
    switch (m_hWnd->kind) {
    case WindowKind::Dialog:
        return ToNarrow(widget->windowTitle());
    case WindowKind::Edit:
        return static_cast<const LineEdit*>(widget)->Bytes();
    case WindowKind::MultiLineEdit:
        return static_cast<const MultiLineEdit*>(widget)->Bytes();
    case WindowKind::PushButton:
        return ToNarrow(static_cast<QPushButton*>(widget)->text());
    case WindowKind::GroupBox:
        return ToNarrow(static_cast<QGroupBox*>(widget)->title());
    case WindowKind::Static:
        return m_hWnd->text;
    case WindowKind::ListBox:
        break;
    }
    return {};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd || !m_hWnd->window)
        return 0;
    // The message goes to the handle's own object, not to this one. When a member bound by
    // DDX_Control sends it, that object's WindowProc and message map are the ones that run.
    return m_hWnd->window->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* control = GetDlgItem(id);
    return control ? control->SendMessage(message, wParam, lParam) : 0;
}

int CWnd::MessageBoxA(LPCSTR text, LPCSTR caption, UINT type)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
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
    QMessageBox box(icon, FromNarrow(caption ? caption : "Error"), FromNarrow(text ? text : ""),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, widget ? widget->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    // With an owner only the owner's windows are blocked; without one the whole application is.
    box.setWindowModality(widget ? Qt::WindowModal : Qt::ApplicationModal);
    PauseBusy();  // the box takes input while it is up
    const int pressed = box.exec();
    // Any result but Yes counts as IDNO, so a box dismissed in another way never confirms the
    // question.
    if (yesNo)
        return pressed == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    if (!m_hWnd || m_hWnd->kind != WindowKind::Dialog || !m_hWnd->dialog)
        return nullptr;
    return m_hWnd->dialog->SystemMenu(revert != FALSE);
}

CMenu* CWnd::GetMenu() const
{
    if (!m_hWnd || m_hWnd->kind != WindowKind::Dialog || !m_hWnd->dialog)
        return nullptr;
    return m_hWnd->dialog->MenuBar();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const
{
    QWidget* widget = WidgetOf(m_hWnd);
    return widget && widget->window()->isMinimized() ? TRUE : FALSE;
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    QWidget* widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    if (m_hWnd->kind == WindowKind::Dialog && m_hWnd->dialog)
        widget = m_hWnd->dialog->Client();
    // The left and top stay 0, so right and bottom are the width and height. For a dialog these
    // are the client widget's, and without a widget the rectangle stays empty.
    rect->right = widget->width();
    rect->bottom = widget->height();
}

LRESULT CWnd::Default()
{
    // Uses the message that WindowProc recorded, so it is meaningful only while a handler of this
    // window is running.
    return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may send this window another message, and that nested call overwrites current_.
    // Restoring the outer message at the end lets a later Default() in the first handler still
    // mean its own message.
    const CurrentMessage outer = current_;
    current_ = {message, wParam, lParam};

    LRESULT result = 0;
    const MessageMapEntry* entry = nullptr;
    // Commands do not go through Find by message number: OnCommand splits them into id and code
    // and routes them through OnCmdMsg.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            result = DefWindowProc(message, wParam, lParam);
    } else if ((entry = GetMessageMap()->Find(message)) != nullptr) {
        // The type held in the entry decides the arguments and the result. System-command and
        // plain handlers return nothing, so for them the answer stays 0.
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

    // Writes to the object after the handler has returned, so a handler must not destroy it.
    current_ = outer;
    return result;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word is the command or control id and the high word the notification code:
    // 0x00010002 gives id 2 and code 1.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

// The end of the path for unhandled messages: a dialog's go to its DefaultProc, a control's to
// ControlProc. The CListBox functions below reach the list this way when no map entry takes their
// message.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    if (m_hWnd->kind == WindowKind::Dialog)
        return m_hWnd->dialog ? m_hWnd->dialog->DefaultProc(message, wParam, lParam) : 0;
    return ControlProc(m_hWnd, message, wParam, lParam);
}

int CListBox::GetCount() const
{
    // SendMessage is not const, hence the cast; the query itself only reads.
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
    // The explicit view selects the overload that carries a length. Passing the CString itself
    // would call this function again.
    return AddString(std::string_view(text.str()));
}

int CListBox::AddString(std::string_view text)
{
    // The size travels in wParam and the pointer in lParam, so the view needs no terminating NUL.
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
    // The length is asked first, both to size the buffer and to detect a bad index, which answers
    // with a negative value.
    const auto length = self->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) {
        text.Empty();
        return LB_ERR;
    }
    // One byte more for the terminating NUL, which the resize below cuts off: an entry of 5 bytes
    // uses a buffer of 6 and comes back as 5. Cutting by length keeps NUL bytes within the entry.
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

namespace {

// Searches depth first and returns the first match. An item that opens a submenu is searched but
// never matched itself.
QAction* FindMenuItem(const QWidget& menu, UINT id)
{
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inside = FindMenuItem(*action->menu(), id))
                return inside;
        } else if (action->data().toULongLong() == id && !action->isSeparator()) {
            // An action without data reads as 0, so separators are ruled out to keep id 0 from
            // finding one.
            return action;
        }
    }
    return nullptr;
}

}  // namespace

UINT CMenu::EnableMenuItem(UINT id, UINT flags)
{
    // Any widget whose actions are the menu's items will do here, while AppendMenu needs menu_ to
    // be a QMenu.
    auto menu = static_cast<QWidget*>(menu_);
    QAction* item = menu ? FindMenuItem(*menu, id) : nullptr;
    if (!item)
        return static_cast<UINT>(-1);
    const UINT before = item->isEnabled() ? MF_ENABLED : MF_GRAYED;
    // MF_ENABLED is zero and cannot be tested as a bit, so the item is enabled when neither of the
    // other two flags is set.
    item->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return before;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text)
{
    auto menu = static_cast<QMenu*>(menu_);
    if (!menu)
        return FALSE;
    // For a separator the id and the text are ignored.
    if (flags & MF_SEPARATOR) {
        menu->addSeparator();
        return TRUE;
    }
    QAction* action = AddMenuItem(*menu, text);
    // Stored as the same type that FindMenuItem reads back, which is how EnableMenuItem finds the
    // item later.
    action->setData(QVariant::fromValue(static_cast<qulonglong>(id)));
    action->setEnabled(!(flags & MF_GRAYED));
    return TRUE;
}
