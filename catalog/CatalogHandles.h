// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The handles of the running operation. Every catalog operation opens its own
// connection, runs its statements and closes the connection again before it
// returns, so there is one of each at a time, and nothing of it outlives the
// operation. g_mysql is the connection (CatalogConnection.h); g_result and g_row
// hold the rows of a statement without values (StoredResult.h: ListTitles, the
// new-book lock), while a statement with bound values holds its stored rows in its
// PreparedStatement.

#include <mysql.h>

inline MYSQL* g_mysql = nullptr;
inline MYSQL_RES* g_result = nullptr;
inline MYSQL_ROW g_row = nullptr;
