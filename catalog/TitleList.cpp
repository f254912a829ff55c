// SPDX-License-Identifier: GPL-3.0-or-later

// The list of titles: logging in, reloading and searching fill it, and opening
// and deleting take the title selected in it.

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "catalog/ConnectToCatalog.h"
#include "catalog/StatementText.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Adds the first column of every row to the list as it comes, every byte of it;
// rows whose title is NULL add nothing. Gives how many rows came, or nothing when
// they stopped before their end: the list then holds none of them, since a list cut
// short would look whole.
std::optional<my_ulonglong> AddTitles(BoundStatement& rows, CListBox& list)
{
    if (rows.ColumnCount() == 0)
        return 0;
    // Stored rows know how many titles come: the list makes room once.
    if (const my_ulonglong count = rows.RowCount())
        list.InitStorage(static_cast<int>(std::min<my_ulonglong>(count, INT_MAX)), 0);
    my_ulonglong came = 0;
    for (; rows.FetchRow(); ++came) {
        if (const ColumnText title = rows.Column(0))
            list.AddString(*title);
    }
    if (!rows.Failed())
        return came;
    list.ResetContent();
    return std::nullopt;
}

// The note under the list after a log-in or Reload: empty while the list holds every
// title, else how many of how many it shows. Only a full list needs the count, which
// went to the server with the titles; a count that cannot be read says nothing.
CString ListNote(const CatalogConnection& connection, my_ulonglong listed)
{
    if (listed < ListedTitlesLimit)
        return "";
    StoredResult count = connection.Query(CountTitles);
    const ColumnText column = count && count.FetchRow() ? count.Column(0) : std::nullopt;
    my_ulonglong counted = 0;
    if (!column || std::from_chars(column->data(), column->data() + column->size(), counted).ec != std::errc())
        return "";
    if (counted <= listed)
        return "";  // books went between the two statements
    const std::string shown = std::to_string(listed);
    if (counted > CountedTitlesLimit)
        return UserText::Format(UserText::Tr("First %1 of more than %2 titles: search to find the others"),
                                {shown, std::to_string(CountedTitlesLimit)});
    return UserText::Format(UserText::Tr("First %1 of %2 titles: search to find the others"),
                            {shown, std::to_string(counted)});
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
    owner.MessageBoxA(UserText::Tr("The list of titles could not be read from the server."), UserText::Tr("Reading the Catalog"),
                      MB_ICONERROR);
}

}  // namespace

void CCatalogDlg::OnLogin()
{
    UpdateData(TRUE);
    if (LoginID == "") {
        MessageBoxA(UserText::Tr("Please enter Login ID!"), UserText::Tr("Input Error!"), MB_ICONWARNING);
        GetDlgItem(IDC_LOGIN_ID)->SetFocus();
        return;
    }

    // The titles, and the count the note under them may need, are asked for with the
    // session's settings; the titles come into the list as they arrive. (The count
    // reads at most a thousand and one index entries, so it costs the server little
    // where the list is not full and no note needs it.)
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow, {ListTitles, CountTitles});
    if (!connection)
        return;  // the list keeps what it had

    BoundStatement titles = connection.Execute(ListTitles, {}, ReadRows::AsTheyCome);
    // An account whose password has expired was let in only to be refused its first
    // statement: the log-in failed as though the server had refused it outright.
    if (!titles && RefusesTheAccount(titles.ErrorNumber())) {
        connection.Close();
        SayTheServerRefusedTheAccount(*this);
        return;  // the list keeps what it had
    }
    RecordList.ResetContent();
    const std::optional<my_ulonglong> listed = titles ? AddTitles(titles, RecordList) : std::nullopt;
    const bool read = listed.has_value();
    titles.Free();
    const CString note = read ? ListNote(connection, *listed) : CString();
    connection.Close();
    ShowListNote(note);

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
        MessageBoxA(UserText::Tr("Please enter Login ID!"), UserText::Tr("Input Error!"), MB_ICONWARNING);
        return;
    }
    if (SearchText == "") {
        MessageBoxA(UserText::Tr("Please enter a search string!"), UserText::Tr("Input Error!"), MB_ICONWARNING);
        return;
    }

    // The text followed by "%": every title that begins with it. The search goes with
    // the session's settings, and its titles come into the list as they arrive.
    RecordList.ResetContent();
    ShowListNote("");  // a search lists every title it finds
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

void CCatalogDlg::ShowListNote(const CString& note)
{
    GetDlgItem(IDC_LIST_NOTE)->SetWindowText(note);
    RecordList.SetAccessibleDescription(note);
}

bool CCatalogDlg::GetSelectedTitle(CString& title)
{
    const int selected = RecordList.GetCurSel();
    if (selected < 0) {
        MessageBoxA(UserText::Tr("No item selected!"), UserText::Tr("Item Selection Error"), MB_ICONERROR);
        return false;
    }
    RecordList.GetText(selected, title);
    return true;
}
