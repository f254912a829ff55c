// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/BoundStatement.h"

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogHandles.h"
#include "catalog/StatementText.h"

// Runs a statement by one of two routes and gives both the same interface: with a text, it goes
// through the connection's Run; without one, prepared_ is set and the other members stay empty or
// zero. The initializers run in the order the header declares the members, and each relies on
// earlier ones. The error number and affected rows are copied from g_mysql before any rows are
// read, because later commands on that handle overwrite them.
BoundStatement::BoundStatement(const CatalogConnection& connection, const char* statement,
                               std::initializer_list<const CString*> values, ReadRows rows)
    : text_(StatementText(statement, values)),
      prepared_(text_ ? nullptr : std::make_unique<PreparedStatement>(connection, statement, values)),
      accepted_(text_ && connection.Run(*text_)),
      query_(accepted_ && mysql_field_count(g_mysql) > 0),
      failure_(text_ && !accepted_ ? mysql_errno(g_mysql) : 0),
      affected_(accepted_ ? mysql_affected_rows(g_mysql) : 0),
      stored_(query_ && rows == ReadRows::Stored),
      streamed_(query_ && rows == ReadRows::AsTheyCome)
{
}

BoundStatement::operator bool() const
{
    if (prepared_)
        return bool(*prepared_);
    // An UPDATE needs only acceptance; a query also needs its rows stored or streaming.
    return accepted_ && (!query_ || stored_ || streamed_);
}

bool BoundStatement::AnswerLost() const
{
    // A refusal such as ER_DUP_ENTRY is itself an answer, so it gives false here.
    return prepared_ ? prepared_->AnswerLost() : ConnectionBroke(failure_);
}

unsigned long long BoundStatement::AffectedRows() const
{
    return prepared_ ? prepared_->AffectedRows() : affected_;
}

unsigned BoundStatement::ErrorNumber() const
{
    return prepared_ ? prepared_->ErrorNumber() : failure_;
}

my_ulonglong BoundStatement::RowCount() const
{
    return prepared_ ? prepared_->RowCount() : stored_.RowCount();
}

unsigned BoundStatement::ColumnCount() const
{
    if (prepared_)
        return prepared_->ColumnCount();
    // At most one of the two holds rows; a statement without rows falls through to stored_, which
    // then reports 0 columns.
    return streamed_ ? streamed_.ColumnCount() : stored_.ColumnCount();
}

std::optional<unsigned> BoundStatement::ColumnNamed(std::string_view name) const
{
    if (prepared_)
        return prepared_->ColumnNamed(name);
    return streamed_ ? streamed_.ColumnNamed(name) : stored_.ColumnNamed(name);
}

bool BoundStatement::FetchRow()
{
    if (prepared_)
        return prepared_->FetchRow();
    return streamed_ ? streamed_.FetchRow() : stored_.FetchRow();
}

ColumnText BoundStatement::Column(unsigned index) const
{
    if (prepared_)
        return prepared_->Column(index);
    return streamed_ ? streamed_.Column(index) : stored_.Column(index);
}

void BoundStatement::Free()
{
    if (prepared_)
        prepared_->Free();
    // The destructor calls this again after an explicit Free, so a second call must do no harm.
    stored_.Free();
    streamed_.Free();
}
