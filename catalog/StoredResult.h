// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a statement without values, stored whole in client memory: in
// g_result, the row last fetched in g_row (CatalogHandles.h), until Free or until
// the object goes. The statement must have been the connection's last
// (CatalogConnection::Query, or Run just before).

#include "catalog/ResultColumns.h"

#include <mysql.h>

#include <optional>
#include <string_view>

class StoredResult {
public:
    // Stores the last statement's result when that statement succeeded; else stays
    // empty, as it does when the statement gave no result that could be stored.
    explicit StoredResult(bool statementSucceeded);
    StoredResult(const StoredResult&) = delete;
    StoredResult& operator=(const StoredResult&) = delete;
    ~StoredResult() { Free(); }

    explicit operator bool() const { return result_ != nullptr; }
    my_ulonglong RowCount() const;
    unsigned ColumnCount() const;
    // The position of the column with this name (compared as the server does, without
    // regard to case), or nothing.
    std::optional<unsigned> ColumnNamed(std::string_view name) const { return ::ColumnNamed(result_, name); }
    // The next row into g_row; false after the last.
    bool FetchRow();
    // A column of the row last fetched, with its length.
    ColumnText Column(unsigned index) const;
    void Free();

private:
    MYSQL_RES* result_;
    unsigned long* lengths_ = nullptr;  // of the row in g_row
};
