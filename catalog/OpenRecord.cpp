// Opening a book: a double-clicked title fills the eleven book fields.

#include "catalog/CatalogDatabase.h"
#include "shell/CatalogDlg.h"

void CCatalogDlg::OnDblclkRecordList()
{
    CString title;
    if (!GetSelectedTitle(title))
        return;

    // The form's account, as the last operation that read the controls left it.
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Wait);
    if (!connection)
        return;

    // Columns go to the fields by position, so a table without all eleven fills none.
    // When several rows share the title, the last one fetched stays.
    StoredResult rows = connection.Query(connection.Compose(FetchRecord, {&title}));
    if (rows.ColumnCount() >= BookRecord.size()) {
        while (rows.FetchRow()) {
            for (size_t column = 0; column < BookRecord.size(); ++column)
                this->*BookRecord[column] = g_row[column];  // NULL gives the empty text
        }
    }
    rows.Free();
    connection.Close();

    UpdateData(FALSE);
    g_editMode = Editing;
    openedTitle_ = Title;
}
