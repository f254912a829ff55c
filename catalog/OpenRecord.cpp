// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a book: a double-clicked title fills the eleven book fields.

#include "catalog/BookColumns.h"
#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "catalog/StatementText.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

void CCatalogDlg::OnDblclkRecordList()
{
    CString title;
    if (!GetSelectedTitle(title))
        return;

    // The form's account, as the last operation that read the controls left it; the
    // book is asked for with the session's settings.
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Wait,
                                 {StatementText(FetchRecord, {&title})});
    if (!connection)
        return;

    BoundStatement rows = connection.Execute(FetchRecord, {&title});
    const BookColumnPlaces columns = FindBookColumns(rows);
    if (rows && columns.missing) {
        rows.Free();
        connection.Close();
        MessageBoxA(UserText::Format(UserText::Tr("The catalog table has no column named %1, so the book cannot "
                                                  "be opened. Ask your administrator to add it."),
                                     {columns.missing}),
                    UserText::Tr("Opening a Record"), MB_ICONERROR);
        return;  // the form and the mode stay as they were
    }
    // When several rows share the title, the last one fetched stays.
    while (rows.FetchRow()) {
        for (size_t field = 0; field < BookRecord.size(); ++field)
            this->*BookRecord[field] = CString(rows.Column(columns.place[field]).value_or(""));  // NULL is empty
    }
    rows.Free();
    connection.Close();

    UpdateData(FALSE);
    g_editMode = Editing;
    openedTitle_ = Title;
}
