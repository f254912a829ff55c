#pragma once

// A statement prepared once and run again and again with new values, for work that
// sends many rows: an import's checks and inserts. As with every statement of the
// catalog, each value travels apart from the statement's text, bound to its "?"
// with its length in bytes.

#include <mysql.h>

#include <span>
#include <string_view>
#include <vector>

class StatementBatch {
public:
    // Prepares the statement on the running operation's connection.
    explicit StatementBatch(const char* statement);
    StatementBatch(const StatementBatch&) = delete;
    StatementBatch& operator=(const StatementBatch&) = delete;
    ~StatementBatch();

    // Whether the server took the statement.
    explicit operator bool() const { return statement_ != nullptr && prepared_; }

    // Runs it with these values for its "?"s, in order; true when the server accepted
    // it. A query's rows are counted and dropped.
    bool Run(std::span<const std::string_view> values);
    // Runs it in two steps, for work that has more to do while the server runs the
    // statement: Start sends it (false when it could not), after which the values may
    // go; Finish waits for the answer, as Run does. Nothing else may be sent between.
    bool Start(std::span<const std::string_view> values);
    bool Finish();
    // The rows the last run of a query gave.
    my_ulonglong RowCount() const { return rows_; }
    // The error number of the last run that failed, 0 after one that did not.
    unsigned Failure() const { return failure_; }
    // Whether the connection broke after the statement was sent, before its answer.
    bool AnswerLost() const;

private:
    MYSQL_STMT* statement_ = nullptr;
    bool prepared_ = false;
    unsigned failure_ = 0;
    my_ulonglong rows_ = 0;
    int executed_ = 1;  // the answer of the execute once it has come, 0 when accepted
    int waiting_ = 0;   // what the execute waits for, after Start
    std::vector<MYSQL_BIND> parameters_;
    std::vector<unsigned long> lengths_;
};
