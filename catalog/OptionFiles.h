// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the MariaDB option files say about how a connection logs in, so that the
// program's own rules can be set over it.
//
// The client library reads the option files inside its connect call, after every
// setting the program has made, so a file could undo any of them: clear the
// certificate check, or widen the ways of logging in. The program therefore has
// the library read them first, on an attempt that reaches no server, looks at what
// they set, and sets its rules on top before the real connection is made on the
// same handle:
//
//   mysql_options(mysql, MYSQL_READ_DEFAULT_GROUP, "tomaret");  ...the defaults a file may change...
//   if (!ReadOptionFiles(mysql)) ...give up...
//   if (OptionFilesAskForTls(mysql)) ...insist on TLS with the certificate verified...
//   NarrowedAuthentication(own, OptionFileValue("restricted-auth"))  ...the ways that may answer...
//   mysql_real_connect_start(...)                                    ...reads no file again...

#include <mysql.h>

#include <optional>
#include <string>
#include <string_view>

// Has the client library read the option files into `mysql`, whose group
// (MYSQL_READ_DEFAULT_GROUP) is set, without connecting anywhere or sending
// anything. True when it read them and will not read them again on this handle:
// what is set on it from now on stays. False, the handle to be closed, when the
// library did not do as expected.
bool ReadOptionFiles(MYSQL* mysql);

// Whether the option files read into `mysql` ask for TLS in any way: a certificate
// authority, a client certificate or key, a cipher, a TLS version, a fingerprint, a
// revocation list, a passphrase, ssl-enforce or ssl-verify-server-cert. A setting
// that the library cannot tell counts as asking.
bool OptionFilesAskForTls(MYSQL* mysql);

// The value that the option files give a text setting in the end (`name` as a file
// spells it, "restricted-auth"), read as the client library reads them: the groups
// [client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,
// /etc/mysql/my.cnf, $MARIADB_HOME/my.cnf (else $MYSQL_HOME/my.cnf) and ~/.my.cnf,
// with what they include, their quotes and escapes, and settings inside a
// `connection` line. Nothing when no line sets it or the last one leaves it empty.
// For the settings that the library does not tell once it has read them.
std::optional<std::string> OptionFileValue(std::string_view name);

// The program's own ways of logging in (`own`, names separated by commas) that the
// option files' restricted-auth list (`files`) allows too: a file may name fewer,
// never more. Without a list in the files, the program's own. A list is read as the
// client library reads it, which allows a way whose name it holds anywhere.
std::string NarrowedAuthentication(std::string_view own, const std::optional<std::string>& files);
