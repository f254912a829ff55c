// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting for the outside world without a dead window. A handler that waits for a
// server still runs to its end before the next input is handled, as any handler
// does; while it waits, the windows go on repainting (an uncovered dialog shows the
// dialog) and the pointer over them shows busy until the handler has returned.
// Input that arrives meanwhile (keys, clicks, closing a window) waits until then.

#include "shell/platform/WinTypes.h"

// What a wait is for: the same bits as a socket's readiness.
inline constexpr UINT WAIT_READ = 0x1;
inline constexpr UINT WAIT_WRITE = 0x2;
inline constexpr UINT WAIT_EXCEPT = 0x4;

// Waits until the socket (or any other file descriptor) is ready for one of
// `events`, or until `timeoutMs` has passed (a negative timeout waits as long as it
// takes). Gives the events that are ready, or 0 when the time ran out. A socket that
// failed counts as ready, so that its owner sees the failure.
UINT WaitForSocket(int socket, UINT events, int timeoutMs);
