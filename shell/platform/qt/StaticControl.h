// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A static control: a label of text, or an icon. A text's "&" marks a mnemonic
// unless the style has SS_NOPREFIX; a label with a buddy (the control it names)
// focuses that control with it, and a label without one shows the text with its
// marks resolved.

#include "WindowHandle.h"

#include <string>
#include <string_view>

class StaticHandle : public HWND__ {
public:
    using HWND__::HWND__;

    // The text as given, before its marks are resolved.
    void SetText(std::string_view text) override;
    std::string Text() const override { return text_; }

    // Shows the text again, after the label has been given a buddy.
    void Show();

private:
    std::string text_;
};

// The static behind a handle, or null for any other kind of window.
StaticHandle* StaticOf(HWND__& handle);
