// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names of the catalog table's book columns, how a name is matched (as the
// server matches column names, without regard to case), and where each book
// field's column is among a statement's columns.

#include "catalog/CatalogForm.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The column names of the book fields, in the order of BookRecord.
inline constexpr std::array<const char*, BookRecord.size()> BookColumns = {
    "Title", "Author", "Publisher", "ISBN", "CatalogNo", "Price", "DatePurchased",
    "StoreID", "CategoryID", "LocationID", "Remarks",
};

// Whether two column names are the same name, ASCII letters compared without case.
constexpr bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Where each book field's column is in a statement's rows, found by its name, so
// that the table may hold its columns in any order and others besides. The name of
// the first one missing is given instead when the table lacks one.
struct BookColumnPlaces {
    std::array<unsigned, BookRecord.size()> place{};
    const char* missing = nullptr;
};
// Rows are a BoundStatement, a PreparedStatement or a StreamedResult: anything with
// ColumnNamed.
template <class Rows>
BookColumnPlaces FindBookColumns(const Rows& rows)
{
    BookColumnPlaces found;
    for (std::size_t field = 0; field < BookRecord.size(); ++field) {
        const std::optional<unsigned> column = rows.ColumnNamed(BookColumns[field]);
        if (!column) {
            found.missing = BookColumns[field];
            break;
        }
        found.place[field] = *column;
    }
    return found;
}
