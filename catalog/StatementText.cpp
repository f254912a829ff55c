// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/StatementText.h"

#include <cassert>
#include <vector>

namespace {

// Longer values are bound: they travel as they are, where a literal doubles them,
// and the round trip of preparing is little next to sending them. Every book that
// Save checks fits many times over.
constexpr std::size_t MostLiteralBytes = 16 * 1024;

constexpr std::string_view LiteralStart = "_utf8mb4 X'";

}  // namespace

bool IsUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0)
                low = 0xA0;  // below, a shorter form would do
            else if (lead == 0xED)
                high = 0x9F;  // above, surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;  // above, past U+10FFFF
        } else {
            return false;
        }
        if (end - p < more || *p < low || *p > high)
            return false;
        for (int i = 1; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more;
    }
    return true;
}

std::optional<std::string> StatementText(std::string_view statement, std::span<const std::string_view> values)
{
    std::size_t valueBytes = 0;
    for (std::string_view value : values) {
        valueBytes += value.size();
        if (valueBytes > MostLiteralBytes || !IsUtf8(value))
            return std::nullopt;
    }
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(statement.size() + values.size() * (LiteralStart.size() + 1) + 2 * valueBytes);
    std::size_t next = 0;
    for (char c : statement) {
        if (c != '?') {
            text += c;
            continue;
        }
        assert(next < values.size() && "each \"?\" needs its value");
        text += LiteralStart;
        for (unsigned char byte : values[next++]) {
            text += Digits[byte >> 4];
            text += Digits[byte & 0xF];
        }
        text += '\'';
    }
    assert(next == values.size() && "each value needs its \"?\"");
    return text;
}

std::optional<std::string> StatementText(std::string_view statement, std::initializer_list<const CString*> values)
{
    std::vector<std::string_view> bytes;
    bytes.reserve(values.size());
    for (const CString* value : values)
        bytes.push_back(value->str());
    return StatementText(statement, bytes);
}
