// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeServer.h"

#include "Sockets.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

// Capabilities of a 4.1 server that names its way of logging in: long passwords and
// flags, the 4.1 protocol, transactions, secure connections, multiple statements and
// results, plug-in authentication with data of any length. No TLS.
constexpr unsigned long Capabilities = 0x00000001 | 0x00000004 | 0x00000200 | 0x00002000 | 0x00008000 |
                                       0x00010000 | 0x00020000 | 0x00080000 | 0x00200000;
constexpr unsigned long TlsCapability = 0x00000800;
constexpr char Utf8mb4GeneralCi = 45;
// How long a connection may stay silent before the server gives up on it: longer
// than any wait of the program's that a test measures.
constexpr auto IdleLimit = std::chrono::seconds(120);

void Fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

std::string Little(unsigned long value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

std::string Greeting(const std::string& method, bool offerTls)
{
    const unsigned long capabilities = Capabilities | (offerTls ? TlsCapability : 0);
    std::string greeting = "\x0a";
    greeting += "5.5.5-10.11.99-MariaDB-fake";
    greeting += '\0';
    greeting += Little(7, 4);  // connection id
    greeting += "abcdefgh";    // the challenge, first part
    greeting += '\0';
    greeting += Little(capabilities & 0xffff, 2);
    greeting += Utf8mb4GeneralCi;
    greeting += Little(2, 2);  // status: autocommit
    greeting += Little(capabilities >> 16, 2);
    greeting += static_cast<char>(21);  // length of the whole challenge, its end included
    greeting += std::string(10, '\0');
    greeting += "ijklmnopqrst";  // the challenge, second part
    greeting += '\0';
    greeting += method;
    greeting += '\0';
    return greeting;
}

std::string Ok()
{
    return std::string("\x00\x00\x00", 3) + Little(2, 2) + Little(0, 2);
}

// An error packet; the text is a placeholder, which the program must never show.
std::string Refusal(unsigned error)
{
    return "\xff" + Little(error, 2) + "#28000Refused by the fake server";
}

std::string SwitchTo(const std::string& method)
{
    return "\xfe" + method + '\0' + "0123456789abcdefghij" + '\0';
}

}  // namespace

FakeServer::FakeServer(Ask ask, Transport transport, const Identity& tls) : FakeServer(transport, tls)
{
    ask_ = std::move(ask);
    thread_ = std::thread([this] { Serve(); });
}

FakeServer::FakeServer(AcceptThenStall, Transport transport) : FakeServer(transport, {})
{
    stall_ = true;
    ask_.handshakeMethod = "mysql_native_password";
    thread_ = std::thread([this] { Serve(); });
}

FakeServer::FakeServer(Transport transport, const Identity& tls)
{
    if (pipe2(wakeUp_, O_CLOEXEC) != 0)
        Fail("pipe");
    if (!tls.certificate.empty()) {
        tls_ = SSL_CTX_new(TLS_server_method());
        if (!tls_ || SSL_CTX_use_certificate_chain_file(tls_, tls.certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls_, tls.key.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the fake server cannot use the certificate " + tls.certificate);
    }
    if (transport == Transport::Tcp) {
        listener_ = BoundLoopbackSocket(port_);
    } else {
        // A short path: a socket's path must fit the 108 bytes of sockaddr_un.
        directory_ = (std::filesystem::temp_directory_path() / "tomaret-fake-XXXXXX").string();
        if (!mkdtemp(directory_.data()))
            Fail("mkdtemp");
        socketPath_ = directory_ + "/fake.sock";
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0)
            Fail("socket");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath_.c_str(), sizeof address.sun_path - 1);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            Fail("bind");
    }
    if (listen(listener_, 4) != 0)
        Fail("listen");
}

FakeServer::~FakeServer()
{
    const char stop = 0;
    if (write(wakeUp_[1], &stop, 1) != 1)
        ADD_FAILURE() << "cannot stop the fake server";
    if (thread_.joinable())
        thread_.join();
    close(listener_);
    close(wakeUp_[0]);
    close(wakeUp_[1]);
    SSL_CTX_free(tls_);
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

std::string FakeServer::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void FakeServer::Serve()
{
    for (;;) {
        pollfd waits[] = {{listener_, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0)
            return;
        if (waits[1].revents)
            return;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections_;
        Client connection{client};
        ServeClient(connection);
        if (connection.tls) {
            SSL_shutdown(connection.tls);
            SSL_free(connection.tls);
        }
        close(client);
    }
}

// Reads one packet whole into payload; false when the client is gone, stayed silent
// too long, or the server is stopping.
bool FakeServer::ReadPacket(Client& client, std::string& payload)
{
    std::string packet;
    std::size_t wanted = 4;
    const auto giveUp = std::chrono::steady_clock::now() + IdleLimit;
    while (packet.size() < wanted) {
        // TLS may hold bytes it has already read from the socket.
        if (!client.tls || SSL_pending(client.tls) == 0) {
            pollfd waits[] = {{client.socket, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
            if (poll(waits, 2, 100) < 0 || waits[1].revents || std::chrono::steady_clock::now() > giveUp)
                return false;
            if (!waits[0].revents)
                continue;
        }
        char buffer[4096];
        const std::size_t room = std::min(sizeof buffer, wanted - packet.size());
        const ssize_t got = client.tls ? SSL_read(client.tls, buffer, static_cast<int>(room))
                                       : recv(client.socket, buffer, room, 0);
        if (got <= 0)
            return false;
        packet.append(buffer, static_cast<std::size_t>(got));
        {
            std::lock_guard lock(mutex_);
            received_.append(buffer, static_cast<std::size_t>(got));
        }
        if (packet.size() == 4) {
            const auto byte = [&](int i) { return static_cast<unsigned char>(packet[i]); };
            wanted = 4 + (byte(0) | byte(1) << 8 | byte(2) << 16);
        }
    }
    payload = packet.substr(4);
    sequence_ = static_cast<unsigned char>(packet[3]);
    return true;
}

// Sends a packet that follows the one last read.
bool FakeServer::Reply(Client& client, const std::string& payload)
{
    const std::string packet = Little(payload.size(), 3) + static_cast<char>(sequence_ + 1) + payload;
    const auto size = static_cast<ssize_t>(packet.size());
    return client.tls ? SSL_write(client.tls, packet.data(), static_cast<int>(size)) == size
                      : send(client.socket, packet.data(), packet.size(), MSG_NOSIGNAL) == size;
}

void FakeServer::ServeClient(Client& client)
{
    sequence_ = 0xff;  // the greeting is packet 0
    if (!Reply(client, Greeting(ask_.handshakeMethod, tls_ != nullptr)))
        return;
    std::string payload;
    // The client's reply to the greeting, after TLS if it asks for that first (a
    // request of 32 bytes that names TLS).
    if (!ReadPacket(client, payload))
        return;
    if (tls_ && payload.size() == 32 && (static_cast<unsigned char>(payload[1]) & (TlsCapability >> 8))) {
        client.tls = SSL_new(tls_);
        SSL_set_fd(client.tls, client.socket);
        if (SSL_accept(client.tls) != 1 || !ReadPacket(client, payload))
            return;
    }
    if (stall_) {
        if (!Reply(client, Ok()))
            return;
        // Commands: selecting a database and the session's settings are fine, any
        // other statement is never answered.
        while (ReadPacket(client, payload)) {
            if (payload.empty() || payload[0] == 0x01)  // quit
                return;
            const bool setting = std::string_view(payload).substr(1).starts_with("SET ");
            if (payload[0] == 0x03 && !setting)  // silence, until the client gives up
                continue;
            if (!Reply(client, Ok()))
                return;
        }
        return;
    }
    if (!ask_.switchTo.empty()) {
        if (!Reply(client, SwitchTo(ask_.switchTo)) || !ReadPacket(client, payload))
            return;
    }
    Reply(client, Refusal(ask_.refusal));
    // Whatever else the client sends is kept too, until it hangs up.
    while (ReadPacket(client, payload)) {
    }
}

BlackholePort::BlackholePort()
{
    listener_ = BoundLoopbackSocket(port_);
    if (listen(listener_, 16) != 0)
        Fail("listen");
}

BlackholePort::~BlackholePort()
{
    close(listener_);
}

unsigned FreeTcpPort()
{
    unsigned port = 0;
    close(BoundLoopbackSocket(port));
    return port;
}
