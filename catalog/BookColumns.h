#pragma once

// The names of the catalog table's book columns, and how a name is matched: as the
// server matches column names, without regard to case.

#include "catalog/CatalogForm.h"

#include <array>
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
