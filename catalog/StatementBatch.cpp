/*
 * Prepares one statement, then executes it repeatedly with the client library's non-blocking
 * calls, each carried to its end by Complete. Run is Start followed by Finish; between these two,
 * executed_ and waiting_ hold the state of the execute under way. Finish also stores a query's
 * rows just long enough to count them, and records the error number that Failure and AnswerLost go
 * by.
 */
#include "catalog/StatementBatch.h"

#include "catalog/CatalogDatabase.h"
#include "catalog/ServerCall.h"

StatementBatch::StatementBatch(const char* statement) : statement_(NewStatement())
{
    if (!statement_)
        return;
    prepared_ = PrepareStatement(statement_, statement);
    // The number must be kept here: Start returns early for an unprepared statement and leaves
    // failure_ as it is.
    if (!prepared_)
        failure_ = mysql_stmt_errno(statement_);
}

StatementBatch::~StatementBatch()
{
    if (!statement_)
        return;
    my_bool closed = 0;
    MYSQL* mysql = statement_->mysql;
    if (!mysql) {
        mysql_stmt_close(statement_);  // the connection is gone: nothing to wait for
        return;
    }
    Complete(mysql, [&] { return mysql_stmt_close_start(&closed, statement_); },
             [&](int ready) { return mysql_stmt_close_cont(&closed, statement_, ready); });
}

bool StatementBatch::Run(std::span<const std::string_view> values)
{
    return Start(values) && Finish();
}

bool StatementBatch::Start(std::span<const std::string_view> values)
{
    rows_ = 0;
    if (!*this)
        return false;
    if (!BindValues(statement_, values, parameters_, lengths_)) {
        failure_ = mysql_stmt_errno(statement_);
        return false;
    }
    // The client library puts the values into its own packet before it sends it.
    executed_ = 1;
    // The library writes the answer through this pointer, possibly only during Finish, so it must
    // be a member and not a local. Even an execute that has already failed makes Start return
    // true; Finish reports it.
    waiting_ = mysql_stmt_execute_start(&executed_, statement_);
    return true;
}

bool StatementBatch::Finish()
{
    // The execute has already begun, so the first step only hands over the saved status; when that
    // is 0, there is nothing to wait for.
    Complete(g_mysql, [&] { return waiting_; },
             [&](int ready) { return mysql_stmt_execute_cont(&executed_, statement_, ready); });
    waiting_ = 0;
    int result = executed_;
    // Only a statement that gives columns has rows to store; an insert skips this.
    if (result == 0 && mysql_stmt_field_count(statement_) > 0) {
        Complete(g_mysql, [&] { return mysql_stmt_store_result_start(&result, statement_); },
                 [&](int ready) { return mysql_stmt_store_result_cont(&result, statement_, ready); });
        if (result == 0)
            rows_ = mysql_stmt_num_rows(statement_);
        my_bool freed = 0;
        Complete(g_mysql, [&] { return mysql_stmt_free_result_start(&freed, statement_); },
                 [&](int ready) { return mysql_stmt_free_result_cont(&freed, statement_, ready); });
    }
    failure_ = result == 0 ? 0 : mysql_stmt_errno(statement_);
    return result == 0;
}

bool StatementBatch::AnswerLost() const
{
    return ConnectionBroke(failure_);
}
