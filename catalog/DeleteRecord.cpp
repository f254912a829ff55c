// SPDX-License-Identifier: GPL-3.0-or-later

// Deleting a book: every row with the selected title goes, without a question.

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

void CCatalogDlg::OnDelete()
{
    CString title;
    if (!GetSelectedTitle(title))
        return;

    // The wait cursor stays until the reload below shows the arrow.
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Wait);
    if (!connection)
        return;
    // Only a deletion the server keeps is a success. One it refuses, or whose commit
    // fails or goes unanswered, shows nothing: the reload below lists what the
    // catalog holds, the title too where it stayed.
    BoundStatement deleted = connection.Execute(DeleteRecord, {&title});
    if (connection.Commit(deleted) == WriteOutcome::Written)
        MessageBoxA(UserText::Tr("Success!"), UserText::Tr("Record Deletion"), MB_ICONINFORMATION);
    deleted.Free();
    connection.Close();

    EmptyBookFields(*this);
    UpdateData(FALSE);
    OnLogin();
}
