// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

std::string Printable(std::string_view bytes)
{
    std::string text;
    // Unsigned, because a negative char shifted right would index before HexDigits: byte 0xE9
    // gives 14 and 9, so "\xE9".
    for (unsigned char c : bytes) {
        // A backslash is escaped too, as \x5C, so that "\x" in the output can only begin an
        // escaped byte.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            text += HexDigits[c >> 4];
            text += HexDigits[c & 0xF];
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitFields(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields;
    // Without a first byte there is no separator, and size - 1 would wrap round.
    if (size == 0)
        return fields;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const char separator = static_cast<char>(data[0]);
    size_t start = 0;
    for (;;) {
        const size_t end = rest.find(separator, start);
        // At the last field end is npos, and substr cuts the huge count to what is left: "|a||b"
        // gives "a", "" and "b", and "|" alone one empty field.
        fields.emplace_back(rest.substr(start, end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

std::string FieldAt(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (unsigned char c : bytes) {
        hex += HexDigits[c >> 4];
        hex += HexDigits[c & 0xF];
    }
    return hex;
}

void Expect(bool kept, std::string_view promise, std::string_view expected, std::string_view actual)
{
    if (kept)
        return;
    // A view need not end in NUL, hence the precision; Printable turns NULs into \x00, so %s shows
    // the values whole.
    std::fprintf(stderr, "Broken: %.*s\n  expected \"%s\"\n  actual   \"%s\"\n", static_cast<int>(promise.size()),
                 promise.data(), Printable(expected).c_str(), Printable(actual).c_str());
    std::abort();
}
