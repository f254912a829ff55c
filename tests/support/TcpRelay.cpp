// SPDX-License-Identifier: GPL-3.0-or-later
#include "TcpRelay.h"

#include "Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace {

// The greeting's capability flag that offers TLS (CLIENT_SSL), in the second byte of
// the capabilities' lower half.
constexpr std::uint8_t TlsFlagInSecondByte = 0x08;

// The greeting with its TLS flag cleared, once `bytes` holds all of it: its packet
// header, the protocol version, the server's version text, the connection id, the
// first part of the challenge and a filler come before the capabilities.
bool ClearTlsFlag(std::string& bytes)
{
    if (bytes.size() < 4)
        return false;
    const std::size_t length = std::uint8_t(bytes[0]) | std::uint8_t(bytes[1]) << 8 | std::uint8_t(bytes[2]) << 16;
    if (bytes.size() < 4 + length)
        return false;
    const std::size_t versionEnd = bytes.find('\0', 5);
    const std::size_t capabilities = versionEnd + 1 + 4 + 8 + 1;
    if (versionEnd != std::string::npos && capabilities + 1 < 4 + length)
        bytes[capabilities + 1] = char(std::uint8_t(bytes[capabilities + 1]) & ~TlsFlagInSecondByte);
    return true;
}

}  // namespace

TcpRelay::TcpRelay(unsigned serverPort, Greeting greeting) : serverPort_(serverPort), greeting_(greeting)
{
    listener_ = BoundLoopbackSocket(port_);
    if (listen(listener_, 8) != 0 || pipe2(wakeUp_, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot listen for the relay");
    thread_ = std::thread([this] { Serve(); });
}

TcpRelay::~TcpRelay()
{
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = write(wakeUp_[1], &stop, 1);
    thread_.join();
    close(listener_);
    close(wakeUp_[0]);
    close(wakeUp_[1]);
}

std::string TcpRelay::FromServer() const
{
    std::lock_guard lock(mutex_);
    return fromServer_;
}

void TcpRelay::Serve()
{
    for (;;) {
        pollfd waits[] = {{listener_, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        if (!waits[0].revents)
            continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections_;
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(serverPort_);
        if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            Relay(client, server);
        if (server >= 0)
            close(server);
        close(client);
    }
}

// Until either side hangs up or the relay stops. The greeting is held until it is
// whole, so that its flag can be cleared; everything else goes on as it comes.
void TcpRelay::Relay(int client, int server)
{
    bool greeted = false;
    std::string greeting;
    for (;;) {
        pollfd waits[] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        if (poll(waits, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[2].revents)
            return;
        char buffer[64 * 1024];
        if (waits[0].revents) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            if (greeted)
                clientAnswered_ = true;
            if (!SendAll(server, {buffer, static_cast<std::size_t>(got)}))
                return;
        }
        if (waits[1].revents) {
            const ssize_t got = recv(server, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            std::string_view bytes(buffer, static_cast<std::size_t>(got));
            {
                std::lock_guard lock(mutex_);
                fromServer_.append(bytes);
            }
            if (!greeted) {
                greeting.append(bytes);
                if (greeting_ == Greeting::StripTls && !ClearTlsFlag(greeting))
                    continue;
                greeted = true;
                bytes = greeting;
            }
            if (!SendAll(client, bytes))
                return;
        }
    }
}
