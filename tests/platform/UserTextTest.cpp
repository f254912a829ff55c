// SPDX-License-Identifier: GPL-3.0-or-later

// The user's texts with no translation loaded, as the catalog's own tests and the C
// locale see them: the English as written, counts in English, and the inserts of a
// pattern put in once, wherever they stand.

#include "shell/platform/UserText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserText, WithoutTranslationsTheEnglishShowsAsWritten)
{
    EXPECT_EQ(UserText::Tr("Is MySQL server running?"), "Is MySQL server running?");
    EXPECT_EQ(UserText::Translated(UserText::Mark("&Save")), "&Save");
    EXPECT_EQ(UserText::Translated(nullptr), "");
}

TEST(UserText, CountsTakeTheEnglishFormOfTheirNumber)
{
    struct Case {
        std::uint64_t count;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0 books were imported"},
        {1, "1 book was imported"},
        {2, "2 books were imported"},
        {11, "11 books were imported"},
        {5000000000ull, "5000000000 books were imported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserText::Plural("%n books were imported", "%n book was imported", c.count), c.shown);
}

TEST(UserText, FormatPutsEachInsertInItsPlaceOnce)
{
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> inserts;
        const char* shown;
    };
    const Case cases[] = {
        {"The file could not be opened: %1.", {"it is a folder"}, "The file could not be opened: it is a folder."},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"again"}, "again and again"},
        // An insert is never read as a pattern.
        {"Line %1, \"%2\": %3", {"4", "100% %1 %2", "why"}, "Line 4, \"100% %1 %2\": why"},
        // A place with no insert, a lone "%" and "%n" stay as they are.
        {"%1 of %3, 50%, %n", {"one", "two"}, "one of %3, 50%, %n"},
        {"%", {"x"}, "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserText::Format(c.pattern, c.inserts), c.shown) << c.pattern;
}

}  // namespace
