// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoppedServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct SocketLink {
    fs::path directory;  // private to this test program
    fs::path link;       // what MYSQL_UNIX_PORT names from now on
    fs::path server;     // the real socket

    ~SocketLink()
    {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
};

SocketLink& Link()
{
    static SocketLink link;
    return link;
}

// Replaces the link in one step, so that no connection ever finds it missing.
void PointLinkAt(const fs::path& target)
{
    const SocketLink& socket = Link();
    const fs::path next = socket.directory / "next.sock";
    fs::remove(next);
    fs::create_symlink(target, next);
    fs::rename(next, socket.link);
}

}  // namespace

void RedirectServerSocket()
{
    const char* server = std::getenv("MYSQL_UNIX_PORT");
    if (!server || !*server)
        return;

    // A short path: a socket's path must fit the 108 bytes of sockaddr_un.
    std::string directory = (fs::temp_directory_path() / "tomaret-link-XXXXXX").string();
    if (!mkdtemp(directory.data())) {
        ADD_FAILURE() << "cannot make a folder for the server's socket link";
        return;
    }

    SocketLink& socket = Link();
    socket.directory = directory;
    socket.link = socket.directory / "server.sock";
    socket.server = fs::absolute(server);
    PointLinkAt(socket.server);
    setenv("MYSQL_UNIX_PORT", socket.link.c_str(), 1);
}

StoppedServer::StoppedServer() : rerouted_(Link().directory / "nobody-listens-here.sock") {}

ReroutedServer::ReroutedServer(const std::string& socket)
{
    if (Link().link.empty()) {
        ADD_FAILURE() << "rerouting the server needs MYSQL_UNIX_PORT and the dialog test main";
        return;
    }
    PointLinkAt(socket);
}

ReroutedServer::~ReroutedServer()
{
    if (!Link().link.empty())
        PointLinkAt(Link().server);
}

ProxiedServer::ProxiedServer() : FaultProxy(Link().server)
{
    if (Link().link.empty()) {
        ADD_FAILURE() << "ProxiedServer needs MYSQL_UNIX_PORT and the dialog test main";
        return;
    }
    PointLinkAt(Socket());
}

ProxiedServer::~ProxiedServer()
{
    if (!Link().link.empty())
        PointLinkAt(Link().server);
}
