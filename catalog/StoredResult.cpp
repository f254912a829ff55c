// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/StoredResult.h"

#include "catalog/CatalogHandles.h"
#include "catalog/ServerCall.h"

namespace {

MYSQL_RES* StoreResult()
{
    // Stays null when storing fails or the statement gave no rows to store, which leaves the
    // object empty.
    MYSQL_RES* result = nullptr;
    Complete(g_mysql, [&] { return mysql_store_result_start(&result, g_mysql); },
             [&](int ready) { return mysql_store_result_cont(&result, g_mysql, ready); });
    return result;
}

}  // namespace

StoredResult::StoredResult(bool statementSucceeded)
    : result_(statementSucceeded ? StoreResult() : nullptr)
{
    // g_result is left alone when there is nothing to store, so an empty object doesn't disturb
    // it.
    if (result_)
        g_result = result_;
}

my_ulonglong StoredResult::RowCount() const
{
    return result_ ? mysql_num_rows(result_) : 0;
}

unsigned StoredResult::ColumnCount() const
{
    return result_ ? mysql_num_fields(result_) : 0;
}

bool StoredResult::FetchRow()
{
    g_row = result_ ? mysql_fetch_row(result_) : nullptr;
    // The lengths belong to the current row only and must be taken again after each fetch. Column
    // pairs them with the shared g_row, so another object's FetchRow in between would mismatch the
    // two.
    lengths_ = g_row ? mysql_fetch_lengths(result_) : nullptr;
    return g_row != nullptr;
}

ColumnText StoredResult::Column(unsigned index) const
{
    return ColumnOf(g_row, lengths_, index);
}

void StoredResult::Free()
{
    // Makes a second call harmless, as when the destructor follows an explicit Free.
    if (result_) {
        mysql_free_result(result_);
        result_ = nullptr;
        lengths_ = nullptr;
        g_result = nullptr;
        g_row = nullptr;
    }
}
