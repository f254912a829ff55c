// SPDX-License-Identifier: GPL-3.0-or-later
// A statement's values as hexadecimal literals in its text: what the text is, and
// which values must be bound instead because the server would refuse the literal.
// That the server reads every literal as its bytes, in every sql_mode, is tested on
// a real connection (StatementBindingTest.cpp, the statements fuzz target).

#include "catalog/StatementText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::literals;

TEST(StatementText, EachValueBecomesAHexadecimalLiteralInOrder)
{
    const std::vector<std::string_view> values = {"O'Brien", "", "\0\\"sv};
    EXPECT_EQ(StatementText("SELECT ?, ?, ?", values),
              "SELECT _utf8mb4 X'4F27427269656E', _utf8mb4 X'', _utf8mb4 X'005C'");
    EXPECT_EQ(StatementText("SELECT Title FROM tomaret_info LIMIT 50", {}), "SELECT Title FROM tomaret_info LIMIT 50");
}

// The bytes a utf8mb4 literal may hold: every character in its shortest form, none
// a surrogate or past U+10FFFF. The server refuses any other literal outright.
TEST(StatementText, ValuesThatAreNotUtf8OrTooLongAreLeftToBeBound)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"ascii and nul", "a\0b"s, true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x9A", true},
        {"the last character", "\xF4\x8F\xBF\xBF", true},
        {"past the last character", "\xF4\x90\x80\x80", false},
        {"a lone continuation byte", "\x80", false},
        {"an overlong two-byte NUL", "\xC0\x80", false},
        {"an overlong three-byte form", "\xE0\x9F\xBF", false},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"cut short", "\xE2\x82", false},
        {"a byte that never starts a character", "A\xFF" "B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
        const std::vector<std::string_view> values = {c.bytes};
        EXPECT_EQ(StatementText("SELECT ?", values).has_value(), c.utf8);
    }
    const std::string longValue(16 * 1024 + 1, 'x');
    const std::vector<std::string_view> tooLong = {longValue};
    EXPECT_FALSE(StatementText("SELECT ?", tooLong));
}

}  // namespace
