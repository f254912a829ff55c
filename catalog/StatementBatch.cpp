#include "catalog/StatementBatch.h"

#include "catalog/CatalogDatabase.h"
#include "catalog/ServerCall.h"

#include <errmsg.h>

#include <cassert>
#include <cstring>

StatementBatch::StatementBatch(const char* statement) : statement_(NewStatement())
{
    if (!statement_)
        return;
    int result = 1;
    Complete(
        g_mysql, [&] { return mysql_stmt_prepare_start(&result, statement_, statement, std::strlen(statement)); },
        [&](int ready) { return mysql_stmt_prepare_cont(&result, statement_, ready); });
    prepared_ = result == 0;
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
    rows_ = 0;
    if (!*this)
        return false;
    assert(mysql_stmt_param_count(statement_) == values.size() && "each value needs its \"?\"");
    parameters_.assign(values.size(), MYSQL_BIND{});
    lengths_.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        lengths_[i] = static_cast<unsigned long>(values[i].size());
        MYSQL_BIND& parameter = parameters_[i];
        parameter.buffer_type = MYSQL_TYPE_STRING;
        parameter.buffer = const_cast<char*>(values[i].data());
        parameter.buffer_length = lengths_[i];
        parameter.length = &lengths_[i];
    }
    if (!parameters_.empty() && mysql_stmt_bind_param(statement_, parameters_.data()) != 0) {
        failure_ = mysql_stmt_errno(statement_);
        return false;
    }
    int result = 1;
    Complete(g_mysql, [&] { return mysql_stmt_execute_start(&result, statement_); },
             [&](int ready) { return mysql_stmt_execute_cont(&result, statement_, ready); });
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
    return failure_ == CR_SERVER_LOST || failure_ == CR_SERVER_GONE_ERROR;
}
