// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stand-in for the network between the program and the catalog server, which
// breaks on request. It listens on a Unix socket of its own and forwards every
// connection to the real server's socket, reading the MySQL packet framing as it
// goes, so that it can recognise the client's statements: the text of a COM_QUERY,
// and the text that was prepared for a COM_STMT_EXECUTE. One fault at a time is
// armed for the next statement whose text contains a given piece:
//
//   FaultProxy proxy(serverSocket);              // then point MYSQL_UNIX_PORT's link at proxy.Socket()
//   proxy.DropBeforeReply("INSERT INTO tomaret_info");
//   ...the program saves a new book...           // the server inserts it; the program hears nothing
//   EXPECT_TRUE(proxy.Struck());
//
// Everything else passes unchanged, so the test support's administrator connection
// may go through the proxy too. The proxy runs on threads of the test program:
// one that accepts connections and one for each connection.

#include <mysqld_error.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

class FaultProxy {
public:
    // Listens on a new socket in a private folder, forwarding to serverSocket.
    explicit FaultProxy(std::string serverSocket);
    // Ends every connection it still forwards.
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // The socket the program should connect to.
    const std::string& Socket() const { return socket_; }

    // The faults, each for the next statement whose text contains `statement`.
    //
    // Drops the connection before the statement reaches the server: it never runs.
    void DropBeforeStatement(std::string statement);
    // Forwards the statement and drops the connection when the server's answer
    // comes, so that the statement ran and the client never learns its outcome.
    void DropBeforeReply(std::string statement);
    // Forwards the statement and holds the server's answer until Release: the
    // statement has run, and the client waits.
    void StallBeforeReply(std::string statement);
    // Forwards the first `rows` rows of the statement's result, then sends the
    // client an error packet with this error number (by default the one a server
    // sends when a statement is interrupted) in place of the rest; the rest of the
    // server's result is dropped and the connection goes on.
    void InjectErrorAfterRows(std::string statement, unsigned rows, unsigned errorNumber = ER_QUERY_INTERRUPTED);
    // Forwards the first `rows` rows of the statement's result and then drops the
    // connection: the client sees it break while the rows arrive.
    void DropAfterRows(std::string statement, unsigned rows);
    // Forwards the first `rows` rows of the result and then holds the rest until
    // Release: the server waits, the client waits.
    void StallAfterRows(std::string statement, unsigned rows);

    // The fault armed last lets the first `statements` of the statements it was armed
    // for pass unharmed, and strikes the next one: the third batch of an import, say.
    void PassOver(unsigned statements);

    // After the armed fault strikes, every new connection is closed as soon as it
    // is accepted: the server looks gone for good.
    void RefuseConnectionsOnceStruck();

    // Whether the armed fault has struck; waits up to `timeout` for it.
    bool Struck() const;
    bool WaitUntilStruck(std::chrono::milliseconds timeout);
    // The server's id (the one KILL takes) of the connection that the fault struck.
    unsigned long StruckConnectionId() const;
    // Lets a stalled result go on.
    void Release();

    // What the proxy's threads work with, defined beside them.
    struct Fault;
    struct Shared;

private:
    void Arm(Fault fault);
    void Accept(const std::string& server);

    std::string directory_;
    std::string socket_;
    std::shared_ptr<Shared> shared_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};  // a pipe: written to end the threads
    std::thread acceptor_;
};
