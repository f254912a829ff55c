// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Byte strings that a text control must give back exactly as it was given them:
// NUL bytes, bytes that are not UTF-8, every kind of line break, a byte order mark
// where a decoder might drop it, and values far longer than anything a user types.
// The layer's tests and the dialog's share them.

#include "Payloads.h"

#include <ostream>
#include <string>
#include <vector>

struct TextCase {
    const char* name;
    std::string bytes;
};

inline void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// n bytes of letters and digits with no space and no line break: one word that no
// line can hold.
inline std::string Unbroken(std::size_t n)
{
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        text[i] = alphabet[(i * 7 + i / 36) % 36];
    return text;
}

// About n bytes of words and lines, with each kind of line break among them.
inline std::string Prose(std::size_t n)
{
    static constexpr const char* breaks[] = {"\r\n", "\n", "\r", "\xE2\x80\xA9"};
    std::string text;
    for (std::size_t line = 0; text.size() < n; ++line) {
        for (int word = 0; word < 9; ++word)
            text += Unbroken(3 + (line + word) % 7) + (word < 8 ? " " : "");
        text += breaks[line % 4];
    }
    text.resize(n);
    return text;
}

// The cases below, then the catalog's payloads (Payloads.h) as "Payload1" onwards.
inline std::vector<TextCase> ExactTextCases()
{
    using namespace std::string_literals;
    std::vector<TextCase> cases = {
        {"Nul", "line1\0hidden"s},
        {"OnlyNul", "\0"s},
        {"E9FF", "\xE9\xFF"},
        {"A_FF_B", "A\xFF" "B"},
        {"CutUtf8Sequence", "caf\xC3"},
        {"LoneLf", "one\ntwo"},
        {"LoneCr", "one\rtwo"},
        {"CrLf", "one\r\ntwo"},
        {"MixedBreaks", "\na\r\n\nb\r\rc\n\r"},
        {"LineSeparator", "one\xE2\x80\xA8two"},
        {"ParagraphSeparator", "one\xE2\x80\xA9two"},
        {"FrameMarks", "a\xEF\xB7\x90" "b\xEF\xB7\x91" "c"},
        // U+FEFF is a character of a title like any other, at its start too.
        {"ByteOrderMarkFirst", "\xEF\xBB\xBF" "Dune"},
        {"OnlyByteOrderMark", "\xEF\xBB\xBF"},
        {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" "Dune"},
        {"ByteOrderMarkInside", "Du\xEF\xBB\xBF" "ne"},
        {"NoBreakSpaceAndTab", "a\xC2\xA0" "b\tc "},
        {"Chars40000", Unbroken(40000)},
        {"OneMiB", Prose(1 << 20)},
    };
    static const std::vector<std::string> names = [] {
        std::vector<std::string> numbered;
        for (std::size_t i = 1; i <= TypedPayloads.size() + BytePayloads.size(); ++i)
            numbered.push_back("Payload" + std::to_string(i));
        return numbered;
    }();
    std::size_t i = 0;
    for (const auto* payloads : {&TypedPayloads, &BytePayloads}) {
        for (const std::string& payload : *payloads)
            cases.push_back({names[i++].c_str(), payload});
    }
    return cases;
}
