// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Servers that are not what they claim, for the tests of what the program sends to
// whoever answers, and of how long it waits.
//
// A FakeServer speaks just enough of the MySQL protocol to ask for a way of logging
// in, on a Unix socket (reach it with a ReroutedServer, StoppedServer.h) or on a TCP
// port of 127.0.0.1, and keeps every byte the clients sent it:
//
//   FakeServer fake(FakeServer::Ask{"mysql_clear_password"});
//   ReroutedServer rerouted(fake.SocketPath());
//   dlg.LogIn("someone", "secret");
//   EXPECT_EQ(fake.Received().find("secret"), std::string::npos);
//
// Given a certificate and its key, it also offers TLS, and keeps what it received
// inside TLS as the client sent it.
//
// A BlackholePort listens on a TCP port of 127.0.0.1 and never accepts: connecting
// succeeds, and then nothing ever arrives.

#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class FakeServer {
public:
    // What the server does after its greeting.
    struct Ask {
        // The way of logging in that the greeting names.
        std::string handshakeMethod;
        // When not empty, the server answers the client's first reply by asking to
        // switch to this way instead (an authentication switch request).
        std::string switchTo;
        // The error the server answers the client's last reply with: by default
        // ER_ACCESS_DENIED_ERROR, as for a wrong password.
        unsigned refusal = 1045;
    };
    // Logs every client in (with any password), says OK to selecting a database and
    // to the session's settings (SET), and then never answers a statement.
    struct AcceptThenStall {};

    enum class Transport { UnixSocket, Tcp };

    // The server's certificate and key (PEM files), for TLS.
    struct Identity {
        std::string certificate;
        std::string key;
    };

    explicit FakeServer(Ask ask, Transport transport = Transport::UnixSocket, const Identity& tls = {});
    explicit FakeServer(AcceptThenStall, Transport transport = Transport::UnixSocket);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    std::string SocketPath() const { return socketPath_; }
    unsigned Port() const { return port_; }

    // Every byte that clients sent, all connections one after another.
    std::string Received() const;
    int Connections() const { return connections_; }

private:
    // One client's connection: its socket, and TLS over it once the client asks.
    struct Client {
        int socket;
        SSL* tls = nullptr;
    };

    FakeServer(Transport transport, const Identity& tls);
    void Serve();
    void ServeClient(Client& client);
    bool ReadPacket(Client& client, std::string& payload);
    bool Reply(Client& client, const std::string& payload);

    bool stall_ = false;
    SSL_CTX* tls_ = nullptr;
    unsigned char sequence_ = 0;  // of the packet last read
    Ask ask_;
    int listener_ = -1;
    int wakeUp_[2] = {-1, -1};
    std::string directory_;
    std::string socketPath_;
    unsigned port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

class BlackholePort {
public:
    BlackholePort();
    ~BlackholePort();
    BlackholePort(const BlackholePort&) = delete;
    BlackholePort& operator=(const BlackholePort&) = delete;

    unsigned Port() const { return port_; }

private:
    int listener_ = -1;
    unsigned port_ = 0;
};

// A TCP port of 127.0.0.1 that was free a moment ago, for a server to listen on.
unsigned FreeTcpPort();
