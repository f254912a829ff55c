// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/ConnectToCatalog.h"

#include "catalog/CatalogHandles.h"
#include "catalog/CatalogServer.h"
#include "catalog/ConnectionHandle.h"
#include "catalog/HostList.h"
#include "catalog/NodeRole.h"
#include "catalog/ServerCall.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <cstdlib>
#include <vector>

namespace {

// What every session needs, set once it has begun: an option file, the server's
// settings or its init_connect (which runs after the handshake, without the client
// library knowing) may have made it otherwise.
// - The form's text is UTF-8: a book read in another character set would lose
//   every character that set lacks when it goes back.
// - autocommit: without it every change would be rolled back when the connection
//   closes, after the server had accepted it and "Success!" had been shown. (It does
//   not end a transaction that the session already began; a write commits that.)
// - strict values: a server that is not strict stores a value too long for its
//   column cut short, with no more than a warning; a strict one refuses it.
// - causal reads, on a node of a cluster: see ClusterSessionSettings.
// The handshake itself names the character set (MYSQL_SET_CHARSET_NAME), but
// init_connect runs after it, and the rest has no place in it; an init command of
// the client library's would cost a round trip of its own. So the settings are a
// statement, and the operation's first reads follow it at once: the server runs
// them in turn, after the settings, and the one round trip brings all their answers.
// A read that went with settings the server refused is never used: its answer is
// dropped with the connection.
bool BeginSession(bool clusterNode, std::span<const std::string> sentAhead)
{
    if (!SendStatement(g_mysql, clusterNode ? CatalogServer::ClusterSessionSettings : CatalogServer::SessionSettings))
        return false;
    for (const std::string& statement : sentAhead) {
        if (!SendStatement(g_mysql, statement))
            return false;
    }
    return ReadAnswer(g_mysql);
}

// Connects g_mysql, the handle given (one that has read the option files) or a new
// one, to the catalog's database on the server of the option files, or on `host` of
// their list, and begins the session; false when no
// handle could be made, the server could not be reached, it refused the account or
// the account cannot use the database, or, as a server of a list, it cannot serve.
// What was opened then stays for the caller to close. The database is named in the
// log-in itself, which selects it on the way, a round trip sooner.
bool ConnectAs(const CString& loginId, const CString& password, std::span<const std::string> sentAhead,
               Authentication authentication, const ListedHost* host, MYSQL* handle = nullptr)
{
    g_mysql = handle ? handle : NewConnectionHandle(authentication);
    if (!g_mysql)
        return false;
    // A server of a list that takes the connection and then hangs costs the user only
    // a few seconds, unless a file set a connect timeout of its own.
    if (host && g_mysql->options.connect_timeout == CatalogServer::ConnectTimeoutSeconds)
        mysql_options(g_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &CatalogServer::ListedHostConnectTimeoutSeconds);
    // A socket named in the environment is meant for this run, so it wins over the
    // one a system-wide option file names. (The library itself would prefer the file.)
    const char* socket = std::getenv("MYSQL_UNIX_PORT");
    if (socket && !*socket)
        socket = nullptr;
    MYSQL* connected = nullptr;
    Complete(
        g_mysql,
        [&] {
            return mysql_real_connect_start(&connected, g_mysql, host ? host->name.c_str() : CatalogServer::Host,
                                            loginId, password, CatalogServer::Database,
                                            host ? host->port : CatalogServer::Port, socket,
                                            CatalogServer::ClientFlags);
        },
        [&](int ready) { return mysql_real_connect_cont(&connected, g_mysql, ready); });
    if (connected) {
        // A server of a list may be a cluster's node that cannot serve; a single server
        // is asked nothing more.
        const NodeRole role = host ? AskNodeRole() : NodeRole::Server;
        return role != NodeRole::CannotServe && BeginSession(role == NodeRole::ClusterNode, sentAhead);
    }
    // The server asks for a way of logging in that sends the password: only over TLS
    // with its certificate verified, on a connection of its own (unless this one was).
    if (authentication == Authentication::Safe && mysql_errno(g_mysql) == CR_PLUGIN_NOT_ALLOWED) {
        CloseCatalogHandle();
        return ConnectAs(loginId, password, sentAhead, Authentication::OverVerifiedTls, host);
    }
    return false;
}

// Connects to one server, the files' own or one of their list, through the handle
// given (made with this authentication) or a new one.
ConnectFailure ConnectTo(const CString& loginId, const CString& password, std::span<const std::string> sentAhead,
                         const ListedHost* host, MYSQL* handle = nullptr,
                         Authentication authentication = Authentication::Safe)
{
    if (ConnectAs(loginId, password, sentAhead, authentication, host, handle))
        return ConnectFailure::None;
    // The account logged in, but the database is missing or closed to it; or the
    // server refused the account itself.
    const unsigned error = g_mysql ? mysql_errno(g_mysql) : 0;
    CloseCatalogHandle();
    if (error == ER_BAD_DB_ERROR || error == ER_DBACCESS_DENIED_ERROR)
        return ConnectFailure::SelectDatabase;
    return RefusesTheAccount(error) ? ConnectFailure::AccountRefused : ConnectFailure::Connect;
}

}  // namespace

// Where the files list several servers, each is tried in turn until one serves. A
// server that cannot be reached, does not answer in time or cannot serve is passed
// over; one that refuses the account or the database speaks for all of them, since
// a cluster's nodes share their accounts and their data.
ConnectFailure ConnectToCatalog(const CString& loginId, const CString& password, std::span<const std::string> sentAhead)
{
    Authentication authentication = Authentication::Safe;
    MYSQL* files = NewConnectionHandle(authentication);
    const std::vector<ListedHost> hosts = files ? HostsOfTheOptionFiles(files) : std::vector<ListedHost>{};
    // A single server is reached through the handle that has read the files, which
    // are then read once; each server of a list needs a handle of its own.
    if (hosts.size() < 2)
        return ConnectTo(loginId, password, sentAhead, nullptr, files, authentication);
    mysql_close(files);
    for (const ListedHost& host : hosts) {
        const ConnectFailure failure = ConnectTo(loginId, password, sentAhead, &host);
        if (failure != ConnectFailure::Connect)
            return failure;
    }
    return ConnectFailure::Connect;
}

bool RefusesTheAccount(unsigned error)
{
    switch (error) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
    case ER_ACCOUNT_HAS_BEEN_LOCKED:
    case ER_USER_IS_BLOCKED:
    case ER_MUST_CHANGE_PASSWORD_LOGIN:
    case ER_MUST_CHANGE_PASSWORD:
        return true;
    default:
        return false;
    }
}

void CloseCatalogHandle()
{
    if (g_mysql) {
        MYSQL* mysql = g_mysql;
        g_mysql = nullptr;
        Complete(mysql, [&] { return mysql_close_start(mysql); },
                 [&](int ready) { return mysql_close_cont(mysql, ready); });
    }
}
