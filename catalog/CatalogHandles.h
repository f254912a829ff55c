// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The handles of the running operation. Every catalog operation opens its own
// connection, runs its statements and closes the connection again before it
// returns, so there is one of each at a time, and nothing of it outlives the
// operation. g_mysql is the connection (CatalogConnection.h); g_result and g_row
// hold the stored rows of a statement sent as text (StoredResult.h: the new-book
// lock, a book opened), while a prepared statement holds its stored rows in its
// PreparedStatement, and streamed rows (a list of titles) are held one at a time.

#include <mysql.h>

inline MYSQL* g_mysql = nullptr;
inline MYSQL_RES* g_result = nullptr;
inline MYSQL_ROW g_row = nullptr;
