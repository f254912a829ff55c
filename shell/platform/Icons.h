// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons of the program's resources, and the system metrics of icons.

#include "shell/platform/WinTypes.h"

// An icon group of the program's resources, for the process's life; null when the
// resources hold no such group.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
int GetSystemMetrics(int index);  // SM_CXICON and SM_CYICON; 0 for any other
