// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the catalog server unreachable for a while, or reachable only through a
// FaultProxy, without stopping the server that the other tests share.
//
// The client library reads MYSQL_UNIX_PORT once, at its first connection, so setting
// the variable later changes nothing. Instead RedirectServerSocket, which the test
// main calls before anything connects, points MYSQL_UNIX_PORT at a link of the test
// program's own that leads to the real socket; a StoppedServer points that link at a
// path where nobody listens, and back again when it goes:
//
//   {
//       StoppedServer down;
//       dlg.Click(IDC_RELOAD);   // "Is MySQL server running?"
//   }
//
// A ReroutedServer points the link at another socket, a fake server's say, in the
// same way.
//
// Every connection of the test program goes through the link, the test support's
// administrator connection included, so use that only while the server is up.
//
// A ProxiedServer points the link at a FaultProxy of its own instead, which
// forwards to the real socket until a test arms one of its faults:
//
//   ProxiedServer proxy;
//   proxy.DropBeforeReply("INSERT INTO tomaret_info");
//   dlg.Click(IDC_SAVE);     // the server inserts the book; the program hears nothing

#include "FaultProxy.h"

#include <string>
#include <string_view>

#include <string>

// Puts the link in place; without MYSQL_UNIX_PORT (tests without a server) it does nothing.
void RedirectServerSocket();

class ReroutedServer {
public:
    explicit ReroutedServer(const std::string& socket);
    ~ReroutedServer();
    ReroutedServer(const ReroutedServer&) = delete;
    ReroutedServer& operator=(const ReroutedServer&) = delete;
};

class StoppedServer {
public:
    StoppedServer();

private:
    ReroutedServer rerouted_;
};

class ProxiedServer : public FaultProxy {
public:
    ProxiedServer();
    ~ProxiedServer();
};

// The fixed start of one of the program's statements, before its first value, to arm
// a fault with: the proxy finds it in a text with the values in and in a prepared one.
inline std::string StatementStart(std::string_view statementTemplate)
{
    return std::string(statementTemplate.substr(0, statementTemplate.find_first_of("'?%")));
}
