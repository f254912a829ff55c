// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A relay on the way between the program and a server's TCP port, such as anyone on
// the network could put there. It forwards every byte both ways; told to strip TLS,
// it clears the flag by which the server's greeting offers TLS, so that a client
// that goes on without TLS answers the server's challenge in plain text through it,
// and the relay could use that log-in for itself:
//
//   TcpRelay relay(serverPort, TcpRelay::Greeting::StripTls);
//   OptionFile file("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(relay.Port()) + "\n...");
//   ...the program tries to log in...
//   EXPECT_FALSE(relay.ClientAnswered());   // the greeting got no answer
//
// It keeps what the server sent through, as it travelled, so that a test can tell
// whether titles went by in plain text. It runs on a thread of the test program and
// serves one connection at a time, as the program makes them.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class TcpRelay {
public:
    enum class Greeting { AsSent, StripTls };

    // Listens on a TCP port of 127.0.0.1, forwarding to serverPort there.
    TcpRelay(unsigned serverPort, Greeting greeting);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    unsigned Port() const { return port_; }
    int Connections() const { return connections_; }
    // Whether a client sent anything after a greeting: its log-in, or its request
    // to begin TLS.
    bool ClientAnswered() const { return clientAnswered_; }
    // Every byte that the server sent, all connections one after another.
    std::string FromServer() const;

private:
    void Serve();
    void Relay(int client, int server);

    unsigned serverPort_;
    Greeting greeting_;
    int listener_ = -1;
    int wakeUp_[2] = {-1, -1};
    unsigned port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> clientAnswered_{false};
    mutable std::mutex mutex_;
    std::string fromServer_;
    std::thread thread_;
};
