// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/PreparedStatement.h"

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogHandles.h"
#include "catalog/ServerCall.h"

#include <cassert>
#include <cstddef>
#include <cstring>

namespace {

// A column is read as text, whatever its type, into a buffer that grows for a
// longer one.
constexpr std::size_t FirstColumnBufferBytes = 256;

}  // namespace

// If either step fails, prepared_ stays false and Start then turns down each run before anything
// is sent.
PreparedStatement::PreparedStatement(const CatalogConnection& connection, const char* statement)
    : connection_(connection)
{
    connection_.ReadOwedAnswers();
    statement_ = mysql_stmt_init(g_mysql);
    if (!statement_)
        return;
    // Starting at 1 makes the preparing count as failed unless the library itself writes 0 here.
    int result = 1;
    Complete(g_mysql, [&] { return mysql_stmt_prepare_start(&result, statement_, statement, std::strlen(statement)); },
             [&](int ready) { return mysql_stmt_prepare_cont(&result, statement_, ready); });
    prepared_ = result == 0;
    if (!prepared_)
        failure_ = mysql_stmt_errno(statement_);
}

// The delegated constructor has finished before this body runs, so the object already counts as
// built: should the body throw, the destructor still closes the statement.
PreparedStatement::PreparedStatement(const CatalogConnection& connection, const char* statement,
                                     std::initializer_list<const CString*> values)
    : PreparedStatement(connection, statement)
{
    std::vector<std::string_view> bytes;
    bytes.reserve(values.size());
    for (const CString* value : values)
        bytes.push_back(value->str());
    // The result is not returned from here; accepted_ keeps it, and the caller reads it by testing
    // the object.
    Run(bytes);
}

bool PreparedStatement::Run(std::span<const std::string_view> values)
{
    return Start(values) && Finish();
}

bool PreparedStatement::Start(std::span<const std::string_view> values)
{
    // The rows and flags of the run before go first, so that a run that stops early here cannot
    // pass for accepted, or for sent, on the strength of the last one.
    FreeRows();
    accepted_ = false;
    sent_ = false;
    if (!prepared_)
        return false;
    if (!BindValues(values)) {
        failure_ = mysql_stmt_errno(statement_);
        return false;
    }
    // The server answers a connection's commands in order, so whatever is still owed is read
    // before the execute adds an answer of its own.
    connection_.ReadOwedAnswers();
    sent_ = true;
    // The client library copies the values into its own packet before it sends it.
    executed_ = 1;
    // Zero means the execute has already ended and executed_ holds its result; anything else is
    // the set of events the library waits for, which Finish takes up.
    waiting_ = mysql_stmt_execute_start(&executed_, statement_);
    return true;
}

bool PreparedStatement::Finish()
{
    // The execute was begun in Start, so the starting step only hands over the wait kept from
    // there instead of sending the statement a second time.
    Complete(g_mysql, [&] { return waiting_; },
             [&](int ready) { return mysql_stmt_execute_cont(&executed_, statement_, ready); });
    waiting_ = 0;
    // A query counts as accepted only once its rows are stored too; a refused execute skips the
    // storing, so the error number read next is still the execute's.
    accepted_ = executed_ == 0 && StoreRows();
    failure_ = accepted_ ? 0 : mysql_stmt_errno(statement_);
    return accepted_;
}

// Each value bound to its "?" as its bytes with their length, so that a NUL inside
// is a byte like any other. The binds point at the values, which outlive the run.
bool PreparedStatement::BindValues(std::span<const std::string_view> values)
{
    assert(mysql_stmt_param_count(statement_) == values.size() && "each value needs its \"?\"");
    // Both vectors get their full size before the loop, because each bind keeps the address of its
    // element in lengths_, and growing the vector later would leave those pointers dangling. They
    // are members because the execute reads through them after this method has returned.
    parameters_.assign(values.size(), MYSQL_BIND{});
    lengths_.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        lengths_[i] = static_cast<unsigned long>(values[i].size());
        MYSQL_BIND& bind = parameters_[i];
        bind.buffer_type = MYSQL_TYPE_STRING;
        // The bind structure serves parameters and results alike, so its pointer is not const; for
        // a parameter the library only reads the bytes.
        bind.buffer = const_cast<char*>(values[i].data());
        bind.buffer_length = lengths_[i];
        bind.length = &lengths_[i];
    }
    // A statement without a "?" has nothing to bind and goes straight on.
    return parameters_.empty() || mysql_stmt_bind_param(statement_, parameters_.data()) == 0;
}

bool PreparedStatement::AnswerLost() const
{
    return sent_ && ConnectionBroke(failure_);
}

bool PreparedStatement::StoreRows()
{
    if (mysql_stmt_field_count(statement_) == 0)
        return true;  // not a query
    int stored = 1;
    Complete(g_mysql, [&] { return mysql_stmt_store_result_start(&stored, statement_); },
             [&](int ready) { return mysql_stmt_store_result_cont(&stored, statement_, ready); });
    if (stored != 0)
        return false;
    // From here on a non-null metadata_ marks that there are rows: FetchRow, RowCount and FreeRows
    // all go by it.
    metadata_ = mysql_stmt_result_metadata(statement_);
    if (!metadata_)
        return false;
    columns_.resize(mysql_num_fields(metadata_));
    for (ColumnBuffer& column : columns_)
        column.bytes.resize(FirstColumnBufferBytes);
    return BindColumns();
}

bool PreparedStatement::BindColumns()
{
    columnBinds_.assign(columns_.size(), MYSQL_BIND{});
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        MYSQL_BIND& bind = columnBinds_[i];
        ColumnBuffer& column = columns_[i];
        bind.buffer_type = MYSQL_TYPE_STRING;  // every column read as its text
        bind.buffer = column.bytes.data();
        bind.buffer_length = static_cast<unsigned long>(column.bytes.size());
        bind.length = &column.length;
        bind.is_null = &column.isNull;
        bind.error = &column.error;
    }
    // The library keeps these addresses and writes each fetched row through them, so this must run
    // again whenever a buffer in columns_ has moved.
    return mysql_stmt_bind_result(statement_, columnBinds_.data()) == 0;
}

unsigned long long PreparedStatement::AffectedRows() const
{
    return statement_ ? mysql_stmt_affected_rows(statement_) : 0;
}

my_ulonglong PreparedStatement::RowCount() const
{
    return metadata_ ? mysql_stmt_num_rows(statement_) : 0;
}

std::optional<unsigned> PreparedStatement::ColumnNamed(std::string_view name) const
{
    // The leading :: picks the free function, which this member's own name would otherwise hide;
    // without metadata it finds nothing.
    return ::ColumnNamed(metadata_, name);
}

bool PreparedStatement::FetchRow()
{
    if (!metadata_)
        return false;
    const int fetched = mysql_stmt_fetch(statement_);
    // Truncation is no failure here: the row has arrived, and the loop below fetches its long
    // columns again.
    if (fetched != 0 && fetched != MYSQL_DATA_TRUNCATED)
        return false;

    // A column longer than its buffer is read again, whole, into a larger one.
    bool grown = false;
    for (unsigned i = 0; i < ColumnCount(); ++i) {
        ColumnBuffer& column = columns_[i];
        // A value of 1000 bytes in a 256-byte buffer reports length 1000, so the buffer grows to
        // 1000 and is filled again from offset 0. NULL is tested first, since a NULL column has no
        // length to go by.
        if (column.isNull || column.length <= column.bytes.size())
            continue;
        column.bytes.resize(column.length);
        MYSQL_BIND whole = columnBinds_[i];
        whole.buffer = column.bytes.data();
        whole.buffer_length = column.length;
        if (mysql_stmt_fetch_column(statement_, &whole, i, 0) != 0)
            return false;
        grown = true;
    }
    // Growing a string may move its bytes, so the next fetch needs the new addresses and sizes. A
    // grown buffer keeps its size for the rows that follow.
    return !grown || BindColumns();
}

ColumnText PreparedStatement::Column(unsigned index) const
{
    const ColumnBuffer& column = columns_[index];
    if (column.isNull)
        return std::nullopt;
    // The length comes from the fetch, not from the buffer: a 5-byte value still sits in a buffer
    // of 256.
    return std::string_view(column.bytes.data(), column.length);
}

// Stored rows live in client memory only: letting them go sends nothing.
void PreparedStatement::FreeRows()
{
    if (metadata_) {
        // This releases only the description of the columns; the rows belong to the statement and
        // are let go by the call below.
        mysql_free_result(metadata_);
        metadata_ = nullptr;
        my_bool freed = 0;
        Complete(g_mysql, [&] { return mysql_stmt_free_result_start(&freed, statement_); },
                 [&](int ready) { return mysql_stmt_free_result_cont(&freed, statement_, ready); });
    }
    columns_.clear();
    columnBinds_.clear();
}

void PreparedStatement::Free()
{
    if (!statement_)
        return;
    FreeRows();
    // Closing the connection makes the client library clear this pointer in its statements, which
    // is how a statement that outlived it is recognised.
    if (!statement_->mysql) {
        mysql_stmt_close(statement_);  // the connection is gone: nothing to send or wait for
    } else {
        connection_.ReadOwedAnswers();
        my_bool closed = 0;
        Complete(statement_->mysql, [&] { return mysql_stmt_close_start(&closed, statement_); },
                 [&](int ready) { return mysql_stmt_close_cont(&closed, statement_, ready); });
    }
    // With the handle null a second Free does nothing, so the destructor may follow an explicit
    // call; with prepared_ false, a later Run returns false.
    statement_ = nullptr;
    prepared_ = false;
    accepted_ = false;
}
