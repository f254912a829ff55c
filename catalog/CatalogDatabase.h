// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog's database access in one include, for code that drives all of it: the
// tests and the benchmarks. The catalog's own files include the pieces they use.
// The map, from what an operation sees down to the client library:
//
//   CatalogConnection.h   one operation's connection: what it sends, and sends ahead, a write's outcome
//   BoundStatement.h      a statement run once with its values, in its text or bound
//   StatementText.h       a statement's text with its values in it as hexadecimal literals
//   PreparedStatement.h   a statement with bound values, run once or many times
//   StoredResult.h        the rows of a statement sent as text, stored whole
//   StreamedResult.h      rows read one at a time as they come (an export's, a list of titles)
//   ResultColumns.h       a column's bytes, and its place found by its name
//   NewBookLock.h         the lock that saves of new books take
//   CatalogStatements.h   the statements' texts
//   BookColumns.h         the book columns' names, and where each is among a row's
//   ConnectToCatalog.h    connecting through the option files and their host list
//   NodeRole.h            whether a server of a list is a cluster's node that serves
//   ConnectionHandle.h    a new handle, the option files read and the program's rules set
//   CatalogServer.h       where the catalog is, and how a session with it is set
//   CatalogHandles.h      g_mysql, g_result and g_row: the running operation's handles
//   ServerCall.h          how each call to the server runs without blocking

#include "catalog/BookColumns.h"
#include "catalog/BoundStatement.h"
#include "catalog/CatalogConnection.h"
#include "catalog/CatalogHandles.h"
#include "catalog/CatalogServer.h"
#include "catalog/CatalogStatements.h"
#include "catalog/NewBookLock.h"
#include "catalog/PreparedStatement.h"
#include "catalog/StatementText.h"
#include "catalog/StoredResult.h"
#include "catalog/StreamedResult.h"
