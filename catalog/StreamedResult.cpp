// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/StreamedResult.h"

#include "catalog/CatalogHandles.h"
#include "catalog/ServerCall.h"

StreamedResult::StreamedResult(bool statementSucceeded)
{
    // A refused statement leaves failed_ false: Failed speaks of reading rows, not of the
    // statement itself.
    if (!statementSucceeded)
        return;
    result_ = mysql_use_result(g_mysql);  // sends nothing: the rows follow as they are read
    failed_ = result_ == nullptr;
}

void StreamedResult::Free()
{
    if (!result_)
        return;
    // The connection takes no new statement while rows are pending. Reading them through FetchRow
    // keeps the waits non-blocking, and may still set failed_ if the connection breaks on the way.
    while (FetchRow()) {
    }
    mysql_free_result(result_);
    result_ = nullptr;
    row_ = nullptr;
    lengths_ = nullptr;
}

std::optional<unsigned> StreamedResult::ColumnNamed(std::string_view name) const
{
    return ::ColumnNamed(result_, name);
}

bool StreamedResult::FetchRow()
{
    if (!result_)
        return false;
    MYSQL_ROW row = nullptr;
    Complete(g_mysql, [&] { return mysql_fetch_row_start(&row, result_); },
             [&](int ready) { return mysql_fetch_row_cont(&row, result_, ready); });
    row_ = row;
    if (!row_) {
        // A null row means either the end or an error, and only the error number tells them apart.
        failed_ = mysql_errno(g_mysql) != 0;
        return false;
    }
    lengths_ = mysql_fetch_lengths(result_);
    return true;
}

ColumnText StreamedResult::Column(unsigned index) const
{
    return ColumnOf(row_, lengths_, index);
}
