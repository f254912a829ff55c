// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A statement with bound values: prepared once, then run with values for its "?"s,
// once (CatalogConnection::Execute) or again and again with new ones, as an import
// sends its checks and its inserts. Every value travels apart from the statement's
// text, bound to its "?" with its length in bytes: the server never reads a value as
// SQL, whatever the session's sql_mode (which init_connect may change after the
// client library has looked), and a NUL byte or a byte that is not UTF-8 arrives as
// it was. A query's rows are stored whole in client memory, held here (the statement
// handle and the current row's columns) until the next run, Free, or until the
// object goes; every column is read as its text, whatever its type or length.

#include "catalog/ResultColumns.h"
#include "shell/platform/CString.h"

#include <mysql.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CatalogConnection;

class PreparedStatement {
public:
    // Prepares the statement on the connection. The connection must not go before
    // the statement; once it has closed, the statement only lets go of its memory.
    PreparedStatement(const CatalogConnection& connection, const char* statement);
    // Prepares it and runs it once with these values.
    PreparedStatement(const CatalogConnection& connection, const char* statement,
                      std::initializer_list<const CString*> values);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement() { Free(); }

    // Runs it with these values for its "?"s, in order, the rows of the run before let
    // go; true when the server accepted it (and a query's rows were stored).
    bool Run(std::span<const std::string_view> values);
    // Runs it in two steps, for work that has more to do while the server runs the
    // statement: Start sends it (false when it could not), after which the values may
    // change; Finish waits for the answer and gives what Run would. Nothing else may
    // go to the server between the two.
    bool Start(std::span<const std::string_view> values);
    bool Finish();

    // Whether the server accepted the last run (and stored a query's rows).
    explicit operator bool() const { return accepted_; }
    // Whether the connection broke after the last run was sent and before its answer
    // came, so that the server may or may not have run it. Told by the client
    // library's error number, never by its text.
    bool AnswerLost() const;
    // For an UPDATE the rows it matched, for an INSERT or DELETE the rows it wrote.
    unsigned long long AffectedRows() const;
    // The error number of the step that failed last (the preparing, or the last run),
    // 0 after a run that did not fail.
    unsigned ErrorNumber() const { return failure_; }

    my_ulonglong RowCount() const;
    unsigned ColumnCount() const { return static_cast<unsigned>(columns_.size()); }
    // The position of the column with this name (compared as the server does, without
    // regard to case), or nothing.
    std::optional<unsigned> ColumnNamed(std::string_view name) const;
    // The next row; false after the last.
    bool FetchRow();
    // A column of the row last fetched, with its length; valid until the next fetch.
    ColumnText Column(unsigned index) const;
    // Lets the rows go, and the statement with them.
    void Free();

private:
    struct ColumnBuffer {
        std::string bytes;
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
    };
    bool BindValues(std::span<const std::string_view> values);
    bool StoreRows();
    bool BindColumns();
    void FreeRows();

    const CatalogConnection& connection_;
    MYSQL_STMT* statement_ = nullptr;
    MYSQL_RES* metadata_ = nullptr;
    bool prepared_ = false;
    bool accepted_ = false;
    bool sent_ = false;           // the last run went to the server to be run
    unsigned failure_ = 0;        // the error number of the step that failed
    int executed_ = 1;            // the execute's answer once it has come, 0 when accepted
    int waiting_ = 0;             // what the execute waits for, between Start and Finish
    std::vector<MYSQL_BIND> parameters_;
    std::vector<unsigned long> lengths_;
    std::vector<ColumnBuffer> columns_;
    std::vector<MYSQL_BIND> columnBinds_;
};
