// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running operation. An operation runs while the layer's dispatch is inside a
// handler of the program (a Dispatch lives) or while a wait of the layer's goes on
// (WaitForSocket, Waiting.h), and ends when the outermost of them returns. While it
// runs, its waits let the windows paint with input left queued, the pointer shows
// busy once it has gone on for a slice, and what must wait for its end waits here.

#include "shell/platform/Waiting.h"

#include <functional>

// A call from Qt's side into the program's handlers, for the object's life.
class Dispatch {
public:
    Dispatch();
    ~Dispatch();  // the outermost one ends the operation
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
};

// True while the layer is inside a call from Qt into the program's handlers, when
// a dialog window must not be deleted at once.
bool InDispatch();
// Whether a handler of the program runs, or a wait of the layer's.
bool InOperation();
// Runs `action` once the running operation has ended; at once when none runs.
void WhenOperationEnds(std::function<void()> action);

// One pass over what the windows have pending, input left queued for later.
void PaintPendingWindows();
// A paint pass when the last one is a while ago; for long stretches of work that do
// not wait (adding a million entries, say).
void PaintIfDue();
// True inside a paint pass, where the program's own work must not start.
bool InPaintPass();

// A message box is up: it takes input, so the pointer is not busy over it.
void PauseBusy();
