// SPDX-License-Identifier: GPL-3.0-or-later

// Dialogs from templates: creation, the modal loop, ending, data exchange and the
// command routing of a dialog (its own map, then the application's).

#include "shell/platform/CDialog.h"

#include "shell/platform/CWinApp.h"

#include "DialogWindow.h"
#include "Operation.h"

#include <QApplication>

namespace {

// The dialog's window, or null when the dialog has none.
DialogWindow* WindowOf(const CDialog& dialog)
{
    return DialogOf(dialog.m_hWnd);
}

// The object a dialog keeps for one of its controls, of the control's class, bound
// to the control: what SendMessage to the control's handle reaches.
std::unique_ptr<CWnd> ObjectForControl(HWND__& control)
{
    std::unique_ptr<CWnd> object;
    if (control.kind == WindowKind::ListBox)
        object = std::make_unique<CListBox>();
    else if (control.kind == WindowKind::PushButton || control.kind == WindowKind::GroupBox)
        object = std::make_unique<CButton>();
    else
        object = std::make_unique<CWnd>();
    AttachWindow(*object, &control);
    control.window = object.get();
    return object;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;  // bound at the first exchange, for the dialog's life
    if (CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id))
        AttachWindow(control, item->m_hWnd);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!item)
        return;
    if (pDX->m_bSaveAndValidate)
        value = item->GetWindowText();
    else
        item->SetWindowText(value);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent)
{
}

CDialog::~CDialog()
{
    DestroyDialogWindow(!InDispatch());
}

void CDialog::DestroyDialogWindow(bool deleteNow)
{
    DialogWindow* window = WindowOf(*this);
    if (!window)
        return;
    window->ReleaseWindows();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (!window->HasEnded())
        window->End(-1);  // a modal loop still running ends with -1
    window->hide();
    if (deleteNow)
        delete window;
    else
        window->deleteLater();
    controlObjects_.clear();  // released with the handles, which no longer name them
}

BOOL CDialog::CreateFromTemplate(bool modal)
{
    if (m_hWnd || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return FALSE;
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId_);
    if (!dialogTemplate)
        return FALSE;

    // With no parent given, the main window owns the dialog (unless it is the dialog).
    CWnd* owner = parent_;
    if (!owner) {
        CWnd* mainWindow = AfxGetMainWnd();
        if (mainWindow && mainWindow != this)
            owner = mainWindow;
    }
    QWidget* ownerWidget = owner && owner->m_hWnd && owner->m_hWnd->widget ? owner->m_hWnd->widget->window() : nullptr;

    const DialogOwner self = {
        this,
        [this](UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(message, wParam, lParam); },
    };
    auto window = new DialogWindow(self, *dialogTemplate, ownerWidget);
    controlObjects_.clear();  // those of a window that Qt deleted with its owner's
    for (const auto& control : window->Controls())
        controlObjects_.push_back(ObjectForControl(*control));
    AttachWindow(*this, window->Handle());
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG);
    if (!m_hWnd)
        return FALSE;  // destroyed while it was being initialised
    if (focusFirst)
        window->FocusFirstTabStop();
    if (!modal)
        window->ShowModeless();
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate(true))
        return -1;
    const int result = WindowOf(*this)->RunModal();
    // The loop has returned, so no handler of the dialog is still running.
    DestroyDialogWindow(true);
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd)
        return FALSE;
    templateId_ = templateId;
    parent_ = parent;
    return CreateFromTemplate(false);
}

void CDialog::DestroyWindow()
{
    DestroyDialogWindow(!InDispatch());
}

void CDialog::EndDialog(int result)
{
    if (DialogWindow* window = WindowOf(*this))
        window->End(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::NextDlgCtrl()
{
    if (DialogWindow* window = WindowOf(*this))
        window->MoveFocus(true);
}

void CDialog::PrevDlgCtrl()
{
    if (DialogWindow* window = WindowOf(*this))
        window->MoveFocus(false);
}

BOOL CDialog::OnCmdMsg(UINT id, UINT code)
{
    if (CCmdTarget::OnCmdMsg(id, code))
        return TRUE;
    // What the dialog does not handle goes to the application (F1's ID_HELP).
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code) : FALSE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

const MessageMap* CDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CDialog::GetThisMessageMap()
{
    static const MessageMap map = {
        CCmdTarget::GetThisMessageMap(),
        {
            CommandEntry(IDOK, &CDialog::OnOK),
            CommandEntry(IDCANCEL, &CDialog::OnCancel),
        },
    };
    return &map;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}
