// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up figure: how long a new process takes from its start to its dialog
// painted. Tomaret's side is the program's own start, in this benchmark started
// again as a child (catalog_benchmark --startup); the floor is startup_floor, a
// minimal Qt program of its own (StartupFloor.cpp), built beside it.

#include "Figures.h"

Figure StartUp(int rounds);
