// SPDX-License-Identifier: GPL-3.0-or-later

// Exporting the catalog: the rows as they come, to a file that replaces its target
// once complete.

#include "catalog/BookExport.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogStatements.h"
#include "catalog/CsvWriter.h"
#include "catalog/ReplacingFile.h"
#include "catalog/StreamedResult.h"
#include "shell/platform/UserText.h"

#include <cerrno>

namespace {

// The text goes to the file in pieces of about this size.
constexpr std::size_t WriteBytes = 256 * 1024;
// Counted in books: an export of 255 makes no report and so cannot be cancelled, while one of 600
// reports at 256 and 512.
constexpr std::uint64_t RowsBetweenReports = 256;

// The outcome keeps its default, Failed, and the count starts again at 0, so books already fetched
// are not reported.
BookExport Failure(std::string reason)
{
    BookExport result;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

BookExport ExportBooks(const CatalogConnection& connection, const std::string& target, LongWork& work)
{
    ReplacingFile file(target);
    if (!file.File())
        return Failure(UserText::Format(UserText::Tr("The books could not be exported, because %1."), {file.Failure()}));

    StreamedResult rows(connection.Run(ListBooks));
    if (!rows)
        return Failure(UserText::Tr("The books could not be read from the catalog, so no file was written."));
    const BookColumnPlaces columns = FindBookColumns(rows);
    if (columns.missing)
        return Failure(UserText::Format(UserText::Tr("The catalog table has no column named %1, so the books cannot "
                                                     "be exported. Ask your administrator to add it."),
                                        {columns.missing}));

    CsvWriter writer;
    for (const char* name : BookColumns)
        writer.Field(name);
    writer.EndRecord();
    BookExport result;
    bool written = true;
    // A failed write ends the loop before another row is fetched.
    while (written && rows.FetchRow()) {
        for (unsigned place : columns.place)
            writer.Field(rows.Column(place).value_or(""));  // NULL is empty
        writer.EndRecord();
        if (writer.Pending() >= WriteBytes)
            written = writer.WriteTo(file.File());
        // The count goes up before the test, so a report includes the row just added. Cancelling
        // returns without Complete, which leaves the target as it was.
        if (++result.books % RowsBetweenReports == 0 && !work.Continue(LongWork::Exporting, result.books, 0)) {
            result.outcome = BookExport::Cancelled;
            return result;
        }
    }
    // FetchRow also ends the loop when the connection breaks; without this test a cut-off list
    // would replace the target as if whole.
    if (rows.Failed())
        return Failure(UserText::Tr("The connection to the server was lost while exporting, so no file was written."));
    // Sends what stayed below WriteBytes, which for an empty table is just the line of names.
    // After a failed write it is skipped, so errno still tells of that failure.
    written = written && writer.WriteTo(file.File());
    if (!written)
        file.NoteFailure(errno);
    // Complete is tried only when every write succeeded.
    if (!written || !file.Complete())
        return Failure(UserText::Format(UserText::Tr("The books could not be exported, because %1. No file was written."),
                                        {file.Failure()}));
    result.outcome = BookExport::Exported;
    return result;
}
