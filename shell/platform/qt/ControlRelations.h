// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the template's places say about its controls, beyond their own rectangles:
// which group box holds each one, and which label names it for screen readers and
// mnemonics.

#include "shell/platform/Resources.h"

#include "WindowHandle.h"

#include <memory>
#include <span>
#include <vector>

// Moves each control into the smallest group box that holds it, at the same place,
// so that the group box is the parent of what it groups (screen readers show the
// controls inside it).
void NestInGroupBoxes(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls);

// Names the controls for screen readers and mnemonics: each edit and list after the
// static label left of it on its row (the label's mnemonic then focuses it), or, with
// no label, after the title of its group box; a static that labels nothing but stands
// right of an edit on its row describes that edit.
void NameControls(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls);
