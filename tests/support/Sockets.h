// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The socket work that the test support's stand-ins for the network share: the fake
// servers, the fault proxy and the TCP relay.

#include <netinet/in.h>

#include <string_view>

// The address of a TCP port of 127.0.0.1.
sockaddr_in Loopback(unsigned port);

// A TCP socket bound to a port of 127.0.0.1 that the system chose; its number in
// `port`. Throws std::system_error when there is none.
int BoundLoopbackSocket(unsigned& port);

// Sends all of `bytes`, however many calls that takes; false when the other side is
// gone.
bool SendAll(int socket, std::string_view bytes);
