// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Narrow text in the system code page, which on this platform is UTF-8. Lengths
// are byte counts, as every check of the catalog counts them.

#include "shell/platform/WinTypes.h"

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(LPCSTR text) : text_(text ? text : "") {}  // a null pointer gives the empty text
    CString(std::string text) : text_(std::move(text)) {}
    CString(std::string_view text) : text_(text) {}

    CString& operator=(LPCSTR text)
    {
        text_ = text ? text : "";
        return *this;
    }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    operator LPCSTR() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    CString& operator+=(std::string_view more)
    {
        text_ += more;
        return *this;
    }

    // Loads a string of the program's string table; a missing one leaves the text empty.
    BOOL LoadString(UINT id);

    // Byte-by-byte comparison: nothing is trimmed and case counts.
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.text_ == (b ? b : ""); }

private:
    std::string text_;
};
