// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the catalog is and how a session with it is set: the server, its database
// and the client's options, the ways of logging in that may answer, the timeouts,
// and the statement that every session begins with.

#include <mysql.h>

// The connection target. Where the server is, how to reach it and how to check it
// come from the MariaDB option files, read by the client library itself: the groups
// [client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,
// /etc/mysql/my.cnf (and what they include), $MYSQL_HOME/my.cnf and ~/.my.cnf, in
// that order, a later line winning over an earlier one. With no host in them the
// library reaches the local server ("localhost") through its socket. The program
// itself keeps no setting and no password. How safely the log-in travels is the
// program's rule, which a file may tighten, never loosen (OptionFiles.h): any ssl-*
// setting makes TLS a must, with the server's certificate verified, and a
// restricted-auth list can only take ways of logging in away.
struct CatalogServer {
    static constexpr const char* OptionGroup = "tomaret";
    // No host and no port of our own, which would win over those of the option files;
    // without them the library's defaults apply, "localhost" and 3306.
    static constexpr const char* Host = nullptr;
    static constexpr unsigned Port = 0;
    static constexpr const char* Database = "MyData";
    // An UPDATE then counts the rows it matched, also those whose values it did not
    // change, so Save can tell an unchanged book from one that is gone.
    static constexpr unsigned long ClientFlags = CLIENT_FOUND_ROWS;
    // The form's text is UTF-8, so the connection says so, whatever an option file sets.
    static constexpr const char* CharacterSet = "utf8mb4";
    // What every session sets once it has begun, whatever the server's own settings, in
    // one statement: the form's character set, each change kept as soon as the server
    // accepts it (unless the session is inside a transaction already, which only a
    // commit ends), and a value too long for its column refused, never cut.
    static constexpr const char* SessionSettings =
        "SET NAMES utf8mb4, autocommit = 1, "
        "sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'STRICT_ALL_TABLES')";
    // On a node of a Galera cluster the session also asks for causal reads: a read,
    // an update or a delete first waits until this node has applied every write that
    // the cluster had committed when it was sent. Every operation may reach another
    // node, so without it the list reloaded after Save or Delete could miss the change
    // made a moment before on another node.
    static constexpr const char* ClusterSessionSettings =
        "SET NAMES utf8mb4, autocommit = 1, "
        "sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'STRICT_ALL_TABLES'), "
        "wsrep_sync_wait = 3";
    // A server that does not answer: the option files' connect-timeout, else this.
    static constexpr unsigned ConnectTimeoutSeconds = 10;
    // The same for each server of a host list, which the program tries one after
    // another: a server that takes the connection and then hangs costs the user this
    // long, unless a file's connect-timeout says otherwise, before the next one is tried.
    static constexpr unsigned ListedHostConnectTimeoutSeconds = 3;
    // A reply that stops arriving. The wait starts anew with every packet, and a result
    // streams its rows one after another: the longest pause is before the first row,
    // a few seconds at most even for a search through a million rows without an index.
    // It is longer than the server's own wait for another client's row lock (50 s by
    // default), so that a save kept waiting hears the server's answer.
    static constexpr unsigned ReadTimeoutSeconds = 60;
    // The ways of logging in that never send the password itself: a challenge answered
    // with a hash (mysql_native_password) or a signature (ed25519), so that whoever
    // answers on the socket or the port never receives it.
    static constexpr const char* SafeAuthentication = "mysql_native_password,client_ed25519";
    // The way the program answers a greeting, whichever one the server names: MySQL 8
    // names caching_sha2_password even for accounts that use mysql_native_password.
    static constexpr const char* FirstAuthentication = "mysql_native_password";
    // Over TLS with a verified server certificate the password may travel as it is:
    // PAM and LDAP accounts (dialog, mysql_clear_password) and MySQL's SHA-256 ones.
    static constexpr const char* AuthenticationOverVerifiedTls =
        "mysql_native_password,client_ed25519,caching_sha2_password,sha256_password,"
        "mysql_clear_password,dialog";
};
