// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Compiled help, shown by a viewer of the platform's (xchm, kchmviewer or the
// desktop's opener). HH_DISPLAY_TOPIC shows the file; a request for the file that
// is still shown starts no second viewer, and on X11 brings the open one forward.

#include "shell/platform/WinTypes.h"

// The help window's handle, or null when there is no viewer or it could not start.
HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
