// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NewBookLock.h"

#include <string>
#include <string_view>

namespace {

// How long a save waits for another to finish adding its book; that one holds the
// lock only from its duplicate check to its insert.
constexpr int NewBookLockSeconds = 5;

}  // namespace

std::string NewBookLock::Request()
{
    return std::string("SELECT GET_LOCK('") + NewBookLockName + "', " + std::to_string(NewBookLockSeconds) + ")";
}

NewBookLock::NewBookLock(const CatalogConnection& connection, bool take) : connection_(connection)
{
    if (!take)
        return;
    StoredResult granted = connection.Query(Request().c_str());
    // 1: granted; 0: the time ran out; NULL or no result: the server offers no lock.
    const ColumnText answer = granted.FetchRow() ? granted.Column(0) : std::nullopt;
    held_ = answer == std::string_view("1");
    busy_ = answer == std::string_view("0");
}

// The server lets the lock go as soon as it reads the statement, so the save need not
// wait for its answer before telling the user.
void NewBookLock::Release()
{
    if (held_) {
        connection_.RunWithoutWaiting((std::string("DO RELEASE_LOCK('") + NewBookLockName + "')").c_str());
        held_ = false;
    }
}
