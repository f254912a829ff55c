// Deleting a book: every row with the selected title goes, without a question.

#include "catalog/CatalogDatabase.h"
#include "shell/CatalogDlg.h"

void CCatalogDlg::OnDelete()
{
    CString title;
    if (!GetSelectedTitle(title))
        return;

    // The wait cursor stays until the reload below shows the arrow.
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Wait);
    if (!connection)
        return;
    if (connection.Execute(DeleteRecord, {&title}))
        MessageBoxA("Success!", "Record Deletion", MB_ICONINFORMATION);
    connection.Close();

    EmptyBookFields(*this);
    UpdateData(FALSE);
    OnLogin();
}
