// SPDX-License-Identifier: GPL-3.0-or-later

// The main dialog's window side: construction, data exchange, the message map,
// initialisation, the system menu and painting the minimised window.

#include "shell/CatalogDlg.h"

#include "res/resource.h"
#include "shell/AboutBox.h"
#include "shell/platform/UserText.h"

namespace {

// What Enter does while the focus is in an edit or the list, so that Enter never
// throws typed text away by ending the dialog. A book field is one line of a form
// that Save stores as a whole: Enter there is IDOK, which OnOK ignores. In the list
// Enter opens the selected title, as a double-click does, so that a keyboard alone
// opens a book. (Remarks takes Enter itself, as a line break, and a focused button
// is pressed.)
struct EnterKey {
    int control;
    int target;  // a button, the list itself, or IDOK
};

constexpr EnterKey EnterKeys[] = {
    {IDC_LOGIN_ID, IDC_LOGIN},     {IDC_PASSWORD, IDC_LOGIN},       {IDC_SEARCH_TEXT, IDC_SEARCH},
    {IDC_RECORD_LIST, IDC_RECORD_LIST},
    {IDC_TITLE, IDOK},             {IDC_AUTHOR, IDOK},              {IDC_PUBLISHER, IDOK},
    {IDC_ISBN, IDOK},              {IDC_CATALOG_NO, IDOK},          {IDC_PRICE, IDOK},
    {IDC_DATE_PURCHASED, IDOK},    {IDC_STORE, IDOK},               {IDC_CATEGORY, IDOK},
    {IDC_LOCATION, IDOK},
};

}  // namespace

CCatalogDlg::CCatalogDlg(CWnd* parent) : CDialog(IDD_CATALOG_DIALOG, parent)
{
    AppIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CCatalogDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LOGIN, LoginButton);
    DDX_Control(pDX, IDC_DELETE, DeleteButton);
    DDX_Control(pDX, IDC_SAVE, SaveButton);
    DDX_Control(pDX, IDC_RECORD_LIST, RecordList);
    DDX_Text(pDX, IDC_LOGIN_ID, LoginID);
    DDX_Text(pDX, IDC_PASSWORD, Password);
    DDX_Text(pDX, IDC_TITLE, Title);
    DDX_Text(pDX, IDC_REMARKS, Remarks);
    DDX_Text(pDX, IDC_PUBLISHER, Publisher);
    DDX_Text(pDX, IDC_PRICE, Price);
    DDX_Text(pDX, IDC_ISBN, ISBN);
    DDX_Text(pDX, IDC_DATE_PURCHASED, DatePurchased);
    DDX_Text(pDX, IDC_CATALOG_NO, CatalogNo);
    DDX_Text(pDX, IDC_AUTHOR, Author);
    DDX_Text(pDX, IDC_STORE, StoreID);
    DDX_Text(pDX, IDC_CATEGORY, CategoryID);
    DDX_Text(pDX, IDC_LOCATION, LocationID);
    DDX_Text(pDX, IDC_SEARCH_TEXT, SearchText);
}

const MessageMap* CCatalogDlg::GetMessageMap() const
{
    static const MessageMap map = {
        CDialog::GetThisMessageMap(),
        {
            SysCommandEntry(&CCatalogDlg::OnSysCommand),
            PaintEntry(&CCatalogDlg::OnPaint),
            QueryDragIconEntry(&CCatalogDlg::OnQueryDragIcon),
            MessageEntry(DM_GETDEFID, &CCatalogDlg::OnGetDefID),
            CommandEntry(ID_PROGRAM_EXIT, &CCatalogDlg::OnProgramExit),
            CommandEntry(ID_HELP_ABOUT, &CCatalogDlg::OnHelpAbout),
            NotifyEntry(BN_CLICKED, IDC_LOGIN, &CCatalogDlg::OnLogin),
            NotifyEntry(BN_CLICKED, IDC_SAVE, &CCatalogDlg::OnSave),
            NotifyEntry(LBN_DBLCLK, IDC_RECORD_LIST, &CCatalogDlg::OnDblclkRecordList),
            NotifyEntry(BN_CLICKED, IDC_DELETE, &CCatalogDlg::OnDelete),
            CommandEntry(ID_PROGRAM_LOGOUT, &CCatalogDlg::OnProgramLogout),
            NotifyEntry(BN_CLICKED, IDC_SEARCH, &CCatalogDlg::OnSearch),
            NotifyEntry(BN_CLICKED, IDC_CLEAR, &CCatalogDlg::OnClear),
            NotifyEntry(BN_CLICKED, IDC_RELOAD, &CCatalogDlg::OnReload),
            CommandEntry(ID_HELP_CONTENTS, &CCatalogDlg::OnHelpContents),
            CommandEntry(ID_PROGRAM_IMPORT_BOOKS, &CCatalogDlg::OnProgramImportBooks),
            CommandEntry(ID_PROGRAM_EXPORT_BOOKS, &CCatalogDlg::OnProgramExportBooks),
        },
    };
    return &map;
}

BOOL CCatalogDlg::OnInitDialog()
{
    CDialog::OnInitDialog();  // the first data exchange: empty edits, bound controls

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        CString aboutItem;
        aboutItem.LoadString(IDS_ABOUTBOX);
        if (!aboutItem.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutItem);
        }
    }

    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);

    // Titles up to 2048 pixels wide can be scrolled into view.
    RecordList.SetHorizontalExtent(2048);

    // The search text has no label: screen readers say what it searches.
    GetDlgItem(IDC_SEARCH_TEXT)->SetAccessibleName(UserText::Tr("Search titles beginning with").c_str());

    // Logged out: only the account and Login work until a log-in succeeds.
    for (int id : CatalogControls)
        GetDlgItem(id)->EnableWindow(FALSE);
    EnableCatalogCommands(FALSE);

    return TRUE;  // the focus goes to the first tab stop, the Login ID
}

void CCatalogDlg::OnSysCommand(UINT id, LPARAM)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        ShowAboutBox();
    else
        Default();
}

// Minimised, the dialog draws its icon centred in the client area.
void CCatalogDlg::OnPaint()
{
    if (!IsIconic()) {
        Default();
        return;
    }

    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;

    dc.DrawIcon(x, y, AppIcon);
}

HCURSOR CCatalogDlg::OnQueryDragIcon()
{
    return AppIcon;
}

// Enter in an edit or the list does what EnterKeys names; anywhere else the
// template's default push button, Close, is pressed.
LRESULT CCatalogDlg::OnGetDefID(WPARAM, LPARAM)
{
    const CWnd* focus = GetFocus();
    const int focused = focus ? focus->GetDlgCtrlID() : 0;
    for (const EnterKey& key : EnterKeys) {
        if (key.control == focused)
            return MAKELRESULT(WORD(key.target), DC_HASDEFID);
    }
    return Default();
}

void CCatalogDlg::EnableCatalogCommands(BOOL enable)
{
    if (CMenu* menu = GetMenu()) {
        for (unsigned id : CatalogCommands)
            menu->EnableMenuItem(id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
}

// An IDOK never ends the dialog.
void CCatalogDlg::OnOK()
{
}
