#pragma once

// The layer's side of waiting (Waiting.h): paint passes that leave input queued, the
// busy pointer, and what must wait until the running operation has ended.

#include "shell/platform/WinTypes.h"

#include <functional>

// One pass over what the windows have pending, input left queued for later.
void PaintPendingWindows();
// A paint pass when the last one is a while ago; for long stretches of work that do
// not wait (adding a million entries, say).
void PaintIfDue();
// True inside a paint pass, where the program's own work must not start.
bool InPaintPass();

// Waits for the file descriptor as AfxWaitForSocket does.
UINT WaitPainting(int fd, UINT events, int timeoutMs);

// Whether a handler of the program runs, or a wait of the layer's.
bool InOperation();
// Runs `action` once the running operation has ended; at once when none runs.
void WhenOperationEnds(std::function<void()> action);
// The program's handler has returned (the layer's dispatch is done).
void OperationEnded();
// A message box is up: it takes input, so the pointer is not busy over it.
void PauseBusy();

// The busy pointer as the waits want it, over whatever the program set (Cursor.cpp).
void ShowBusyCursor(bool busy);
