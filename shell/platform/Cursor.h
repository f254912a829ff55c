// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system cursors. The wait cursor shows over the whole application until the
// mouse next moves, when the window's own cursor comes back, or until the arrow is
// set. While an operation waits (Waiting.h) the pointer is busy whatever the program
// set, until the operation ends.

#include "shell/platform/WinTypes.h"

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);  // a system cursor when instance is null
HCURSOR SetCursor(HCURSOR cursor);                      // shown until the mouse next moves
