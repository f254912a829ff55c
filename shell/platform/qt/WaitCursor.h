// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The wait cursor over the whole application. The program's own wait cursor
// (SetCursor, Cursor.h) and the busy pointer of a running operation (Operation.h)
// both hold it: one override cursor stands for both, shown while either holds it.

enum class WaitCursorHolder { Program, Operation };

// Takes or gives up one holder's hold; nothing without a graphical application.
void HoldWaitCursor(WaitCursorHolder holder, bool hold);
