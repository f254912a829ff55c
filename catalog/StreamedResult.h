// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a statement, read from the server one at a time as they are taken, so
// that a whole table goes through in the memory of one row: an export's rows, and
// the titles that a search lists as they come. The statement must have been sent as
// text on the running operation's connection (CatalogConnection::Run), and the rows
// must be read to their end, or let go, before the connection's next statement.

#include "catalog/ResultColumns.h"

#include <mysql.h>

#include <optional>
#include <string_view>

class StreamedResult {
public:
    // The rows of the last statement, when the server accepted it.
    explicit StreamedResult(bool statementSucceeded);
    StreamedResult(const StreamedResult&) = delete;
    StreamedResult& operator=(const StreamedResult&) = delete;
    ~StreamedResult() { Free(); }

    explicit operator bool() const { return result_ != nullptr; }
    unsigned ColumnCount() const { return result_ ? mysql_num_fields(result_) : 0; }
    // The position of the column with this name (compared as the server does, without
    // regard to case), or nothing.
    std::optional<unsigned> ColumnNamed(std::string_view name) const;
    // The next row; false after the last, or when the rows stopped coming (Failed).
    bool FetchRow();
    // A column of the row last fetched: its bytes, or nothing for NULL.
    ColumnText Column(unsigned index) const;
    // Whether the rows ended because the connection or the server failed, not because
    // the last one had come: told by the error number.
    bool Failed() const { return failed_; }
    // Reads the rows not yet read, and drops them, so that the connection can go on.
    void Free();

private:
    MYSQL_RES* result_ = nullptr;
    MYSQL_ROW row_ = nullptr;
    unsigned long* lengths_ = nullptr;
    bool failed_ = false;
};
