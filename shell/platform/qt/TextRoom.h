// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Room for the texts of a dialog's controls. The template gives each control a place
// that fits its English text; a translation may be longer. Where a text of a label, a
// button or a group box's title does not fit its place in the dialog's font, the
// control takes the room it needs: a label that ends where the control it names
// begins grows to the left, into free space; whatever is still missing comes from a
// strip of the needed width put into the whole dialog right of the text, so that
// every control to its right moves over, every control across it widens, and the
// dialog grows. No two controls come to overlap, since no control's edges change
// their order, and a dialog whose texts fit keeps the template's places exactly.

#include "DialogUnits.h"
#include "WindowHandle.h"

#include <memory>
#include <vector>

// Gives each control's text its room, the controls being in their places as built
// (children of the client area, before any nests in a group box); the dialog's
// growth in width, in pixels.
int GiveTextsRoom(const std::vector<std::unique_ptr<HWND__>>& controls, const DialogUnits& units);
