// The list of titles: logging in, reloading and searching fill it, and opening
// and deleting take the title selected in it.

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "catalog/StatementText.h"
#include "shell/CatalogDlg.h"

#include <algorithm>
#include <climits>

namespace {

// Adds the first column of every row to the list as it comes, every byte of it;
// rows whose title is NULL add nothing. False when the rows stopped before their
// end: the list then holds none of them, since a list cut short would look whole.
bool AddTitles(BoundStatement& rows, CListBox& list)
{
    if (rows.ColumnCount() == 0)
        return true;
    // Stored rows know how many titles come: the list makes room once.
    if (const my_ulonglong count = rows.RowCount())
        list.InitStorage(static_cast<int>(std::min<my_ulonglong>(count, INT_MAX)), 0);
    while (rows.FetchRow()) {
        if (const ColumnText title = rows.Column(0))
            list.AddString(*title);
    }
    if (!rows.Failed())
        return true;
    list.ResetContent();
    return false;
}

// The search's LIKE escape character stands for itself when doubled; every other
// character, a backslash too, already does, and "%" and "_" stay wildcards.
CString WithLiteralEscapes(const CString& text)
{
    std::string pattern;
    for (char c : text.str()) {
        if (c == SearchEscape)
            pattern += SearchEscape;
        pattern += c;
    }
    return pattern;
}

// An empty list must mean that no title matched, so a list that could not be read
// says so: the server refused the statement, or the connection broke while the rows
// came. The box is the same for both, and never holds the server's own text.
void SayTheTitlesCouldNotBeRead(CWnd& owner)
{
    owner.MessageBoxA("The list of titles could not be read from the server.", "Reading the Catalog",
                      MB_ICONERROR);
}

}  // namespace

void CCatalogDlg::OnLogin()
{
    UpdateData(TRUE);
    if (LoginID == "") {
        MessageBoxA("Please enter Login ID!", "Input Error!", MB_ICONWARNING);
        GetDlgItem(IDC_LOGIN_ID)->SetFocus();
        return;
    }

    // The titles are asked for with the session's settings, and come into the list as
    // they arrive.
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow, {ListTitles});
    if (!connection)
        return;  // the list keeps what it had

    BoundStatement titles = connection.Execute(ListTitles, {}, ReadRows::AsTheyCome);
    RecordList.ResetContent();
    const bool read = titles && AddTitles(titles, RecordList);
    titles.Free();
    connection.Close();

    // Logged in: the account is fixed until log-out, and the catalog buttons work.
    GetDlgItem(IDC_SEARCH)->EnableWindow(TRUE);
    GetDlgItem(IDC_LOGIN_ID)->EnableWindow(FALSE);
    GetDlgItem(IDC_PASSWORD)->EnableWindow(FALSE);
    GetDlgItem(IDC_LOGIN)->EnableWindow(FALSE);
    GetDlgItem(IDC_SAVE)->EnableWindow(TRUE);
    GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
    GetDlgItem(IDC_CLEAR)->EnableWindow(TRUE);
    GetDlgItem(IDC_RELOAD)->EnableWindow(TRUE);
    EnableCatalogCommands(TRUE);

    g_editMode = New;

    // The account worked, so the dialog stays logged in even when the list could not
    // be read: Reload tries again.
    if (!read)
        SayTheTitlesCouldNotBeRead(*this);
}

void CCatalogDlg::OnReload()
{
    OnLogin();
}

void CCatalogDlg::OnSearch()
{
    UpdateData(TRUE);
    if (LoginID == "") {
        MessageBoxA("Please enter Login ID!", "Input Error!", MB_ICONWARNING);
        return;
    }
    if (SearchText == "") {
        MessageBoxA("Please enter a search string!", "Input Error!", MB_ICONWARNING);
        return;
    }

    // The text followed by "%": every title that begins with it. The search goes with
    // the session's settings, and its titles come into the list as they arrive.
    RecordList.ResetContent();
    const CString pattern = WithLiteralEscapes(SearchText);
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow,
                                 {StatementText(SearchTitles, {&pattern})});
    if (!connection)
        return;

    BoundStatement titles = connection.Execute(SearchTitles, {&pattern}, ReadRows::AsTheyCome);
    const bool read = titles && AddTitles(titles, RecordList);
    titles.Free();
    connection.Close();

    g_editMode = New;
    if (!read)
        SayTheTitlesCouldNotBeRead(*this);
}

bool CCatalogDlg::GetSelectedTitle(CString& title)
{
    const int selected = RecordList.GetCurSel();
    if (selected < 0) {
        MessageBoxA("No item selected!", "Item Selection Error", MB_ICONERROR);
        return false;
    }
    RecordList.GetText(selected, title);
    return true;
}
