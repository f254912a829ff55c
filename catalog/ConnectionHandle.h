// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A new client handle with the settings of the catalog's connection (CatalogServer.h),
// not yet connected. The MariaDB option files are read into it before the program's
// own rules are set (OptionFiles.h), so that no file undoes them: a file that asks
// for TLS in any way gets TLS for certain, with the server's certificate verified
// (with the client library, only a verified certificate refuses a greeting that
// offers no TLS before it is answered), and a file's list of ways to log in may take
// ways away, never add one.

#include <mysql.h>

// The ways of logging in that a handle allows: only those that never send the
// password, or, over TLS with the server's certificate verified, those that do too.
enum class Authentication { Safe, OverVerifiedTls };

// The new handle, or null. `authentication` becomes OverVerifiedTls when the option
// files ask for TLS.
MYSQL* NewConnectionHandle(Authentication& authentication);
