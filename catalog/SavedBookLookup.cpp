// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/SavedBookLookup.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "catalog/StatementText.h"

namespace {

// Whether the row last fetched holds every book field of the form, byte for byte.
bool RowHoldsTheForm(const BoundStatement& rows, const BookColumnPlaces& columns, const CatalogForm& form)
{
    // One index serves both sides, so columns.place must follow the order of BookRecord. A NULL
    // column gives no text at all, which differs even from an empty form field.
    for (size_t field = 0; field < BookRecord.size(); ++field) {
        if (rows.Column(columns.place[field]) != ColumnText((form.*BookRecord[field]).str()))
            return false;
    }
    return true;
}

}  // namespace

SaveOutcome LookForSavedBook(const CatalogForm& form, bool editing)
{
    // The statement and its key are chosen together, and the same pair goes to the connection and
    // to Execute.
    const char* const lookup = editing ? FetchRecord : FetchRecordByIsbn;
    const CString& key = editing ? form.Title : form.ISBN;
    CatalogConnection connection(CatalogConnection::Quietly, form.LoginID, form.Password,
                                 {StatementText(lookup, {&key})});
    if (!connection)
        return SaveOutcome::Unknown;
    BoundStatement rows = connection.Execute(lookup, {&key});
    const BookColumnPlaces columns = FindBookColumns(rows);
    // A failed look-up proves nothing about the book, so it must not end as NotSaved.
    if (!rows || columns.missing)
        return SaveOutcome::Unknown;
    if (editing && rows.RowCount() == 0)
        return SaveOutcome::TitleGone;

    // Several rows may come back for one key, and a single full match is enough; without one, rows
    // or no rows, the answer is NotSaved.
    while (rows.FetchRow()) {
        if (RowHoldsTheForm(rows, columns, form))
            return SaveOutcome::Saved;
    }
    return SaveOutcome::NotSaved;
}
