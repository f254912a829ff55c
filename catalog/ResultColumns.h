// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every kind of rows gives of a column: its bytes with their length, or nothing
// for NULL, and its place found by its name. Stored rows (StoredResult), a prepared
// statement's (PreparedStatement) and streamed ones (StreamedResult) all tell their
// columns this way.

#include <mysql.h>

#include <optional>
#include <string_view>

// One column of the current row: its bytes, or nothing for NULL.
using ColumnText = std::optional<std::string_view>;

// A column of a row of values as the client library gives them, each with its
// length; nothing for NULL, and nothing when there is no row.
inline ColumnText ColumnOf(MYSQL_ROW row, const unsigned long* lengths, unsigned index)
{
    if (!row || !row[index])
        return std::nullopt;
    return std::string_view(row[index], lengths[index]);
}

// The position of the column with this name among a result's fields (compared as
// the server does, without regard to case), or nothing; nothing also for a result
// without fields (null).
std::optional<unsigned> ColumnNamed(MYSQL_RES* fields, std::string_view name);
