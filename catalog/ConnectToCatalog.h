// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Connecting g_mysql to the catalog, and closing it again. The server is the one that
// the MariaDB option files name, else the local one; where they list several
// (HostList.h), each is tried in turn until one serves. The log-in names the
// catalog's database, and the password goes only to a server that asks for it in a
// safe way, or over TLS to a server whose certificate was verified
// (ConnectionHandle.h). Once logged in, the session is set as the catalog needs it
// (CatalogServer::SessionSettings).

#include "shell/platform/CString.h"

#include <span>
#include <string>

// How connecting ended: connected (None), or why not: no server could be reached or
// would serve, the account logged in but the database is missing or closed to it,
// or the server refused the account itself. Told by the error numbers.
enum class ConnectFailure { None, Connect, SelectDatabase, AccountRefused };

// Connects with this account. g_mysql is then ready for the session's statements;
// after a failure nothing stays open. The statements `sentAhead`, reads that the
// operation runs first (CatalogConnection.h), go to the server right behind the
// session's settings, before the settings' answer is awaited: their answers are the
// next ones that g_mysql reads, in order.
ConnectFailure ConnectToCatalog(const CString& loginId, const CString& password,
                                std::span<const std::string> sentAhead = {});

// Whether the server refused the account itself, told by the error number: the
// password does not match, there is no such account, it is another OS user's
// unix_socket account, it is locked or blocked after too many wrong passwords, or its
// password has expired. A server that lets an account with an expired password in,
// as MariaDB does by default, refuses every statement but SET with
// ER_MUST_CHANGE_PASSWORD. Every other failure to connect is not the account's: a
// host the server refuses, and a way of logging in that the program will not use,
// read as a server that cannot be reached.
bool RefusesTheAccount(unsigned error);

// Closes g_mysql, when it is open, and leaves it null.
void CloseCatalogHandle();
