// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/SavedBookLookup.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"

namespace {

// Whether the row last fetched holds every book field of the form, byte for byte.
bool RowHoldsTheForm(const PreparedStatement& rows, const BookColumnPlaces& columns, const CatalogForm& form)
{
    for (size_t field = 0; field < BookRecord.size(); ++field) {
        if (rows.Column(columns.place[field]) != ColumnText((form.*BookRecord[field]).str()))
            return false;
    }
    return true;
}

}  // namespace

SaveOutcome LookForSavedBook(const CatalogForm& form, bool editing)
{
    CatalogConnection connection(CatalogConnection::Quietly, form.LoginID, form.Password);
    if (!connection)
        return SaveOutcome::Unknown;
    PreparedStatement rows = editing ? connection.Execute(FetchRecord, {&form.Title})
                                     : connection.Execute(FetchRecordByIsbn, {&form.ISBN});
    const BookColumnPlaces columns = FindBookColumns(rows);
    if (!rows || columns.missing)
        return SaveOutcome::Unknown;
    if (editing && rows.RowCount() == 0)
        return SaveOutcome::TitleGone;

    while (rows.FetchRow()) {
        if (RowHoldsTheForm(rows, columns, form))
            return SaveOutcome::Saved;
    }
    return SaveOutcome::NotSaved;
}
