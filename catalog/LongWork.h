// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What work on a whole file or a whole catalog tells as it goes, and how it hears
// that the user wants it stopped. The dialog shows it (a progress window with
// Cancel); the work asks often, so that the window keeps painting and a Cancel is
// heard within a moment.

#include <cstdint>

class LongWork {
public:
    enum Stage { Reading, Writing, Exporting };

    virtual ~LongWork() = default;
    // The work has come to `done` of `total` (0 when the total is not known); false
    // once the user has asked to stop.
    virtual bool Continue(Stage stage, std::uint64_t done, std::uint64_t total) = 0;
};
