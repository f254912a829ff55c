// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the catalog benchmark and the programs it starts share: Qt's notes kept out
// of the table, and the moment a child has painted its first dialog. The parent
// stamps the time it started the child into TOMARET_BENCH_T0 (nanoseconds of the
// steady clock), and the child prints the nanoseconds since then and ends.

#include <cstdint>

// Keeps Qt's debug and information messages, and the offscreen platform's notes,
// off the standard error; call it first.
void QuietQtNotes();

inline constexpr const char* StartStampVariable = "TOMARET_BENCH_T0";

// The steady clock's nanoseconds, as the stamp gives them.
std::int64_t SteadyNs();

// In the child, once the application exists: once a dialog has painted, prints the
// time since the stamp and ends the process.
void WatchFirstPaint();
