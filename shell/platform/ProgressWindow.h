// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Long work with a way out. The work asks Step often; once it has gone on for about
// half a second, a window over the owner shows what it is doing, how far it has
// come and a Cancel button. Every Step keeps the windows painted (a paint pass at
// least every 40 ms), and once the window is up it also lets the window take its
// input, so that Cancel (or Esc, or the window's close box) is heard; input for the
// other windows of the program is dropped meanwhile, as a modal window would.

#include "shell/platform/CWnd.h"

#include <cstdint>
#include <memory>

class CProgressWindow {
public:
    CProgressWindow(CWnd& owner, LPCSTR caption);
    ~CProgressWindow();
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    // What the work is doing and how far it has come (a total of 0: not known, the
    // text then tells `done`); false once the user has asked to stop.
    bool Step(LPCSTR text, std::uint64_t done, std::uint64_t total);
    bool Cancelled() const;

    // The window and its input, defined beside it.
    struct Window;

private:
    std::unique_ptr<Window> window_;
};
