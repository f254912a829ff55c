// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/ResultColumns.h"

#include "catalog/BookColumns.h"

std::optional<unsigned> ColumnNamed(MYSQL_RES* fields, std::string_view name)
{
    if (!fields)
        return std::nullopt;
    for (unsigned i = 0; i < mysql_num_fields(fields); ++i) {
        const MYSQL_FIELD* field = mysql_fetch_field_direct(fields, i);
        // The name goes in with its stored length. Where two fields share a name, as in a join,
        // the first one is found.
        if (SameNameIgnoringCase({field->name, field->name_length}, name))
            return i;
    }
    return std::nullopt;
}
