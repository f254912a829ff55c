// The sorted list's order and its settling, without any widget.

#include "shell/platform/SortedTextList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Settled(SortedTextList& list)
{
    list.Settle();
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.SettledCount(); ++i)
        texts.emplace_back(list.Text(i));
    return texts;
}

struct OrderCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SortedOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SortedOrder, SettlesIntoOrder)
{
    SortedTextList list;
    for (const std::string& text : GetParam().added)
        list.Add(text);
    EXPECT_EQ(list.Count(), GetParam().added.size());
    EXPECT_EQ(Settled(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortedOrder,
    testing::Values(
        OrderCase{"IgnoresCase", {"banana", "Cherry", "apple"}, {"apple", "banana", "Cherry"}},
        // Equal but for case: byte order, so "A" (0x41) before "a" (0x61).
        OrderCase{"TiesByBytes", {"apple", "APPLE", "Apple"}, {"APPLE", "Apple", "apple"}},
        OrderCase{"ShorterFirst", {"abc", "ab", "abcd", "a"}, {"a", "ab", "abc", "abcd"}},
        // Past the eight characters that the prefix compares.
        OrderCase{"LongCommonStart", {"Introduction to B", "introduction to a", "Introduction to"},
                  {"Introduction to", "introduction to a", "Introduction to B"}},
        OrderCase{"Punctuation", {"a-b", "a b", "a_b", "\"Quoted\"", "'Single'"},
                  {"\"Quoted\"", "'Single'", "a b", "a-b", "a_b"}},
        // UTF-8: accented letters fold with their capitals and sort after ASCII.
        OrderCase{"Utf8Case", {"\xC3\xA9tude", "\xC3\x89TUDE", "etude", "zebra"},
                  {"etude", "zebra", "\xC3\x89TUDE", "\xC3\xA9tude"}},
        OrderCase{"Utf8AfterCommonPrefix", {"Caf\xC3\xA9", "CAFE", "caf\xC3\x89 noir"},
                  {"CAFE", "Caf\xC3\xA9", "caf\xC3\x89 noir"}},
        // Greek final sigma folds to sigma; the Kelvin sign folds to "k".
        OrderCase{"UnicodeFolding", {"\xCE\xA3\xCE\xB1", "\xCF\x82\xCE\xB2", "\xE2\x84\xAA" "b", "ka"},
                  {"ka", "\xE2\x84\xAA" "b", "\xCE\xA3\xCE\xB1", "\xCF\x82\xCE\xB2"}},
        OrderCase{"Duplicates", {"same", "same", "Same"}, {"Same", "same", "same"}},
        OrderCase{"EmptyText", {"b", "", "a"}, {"", "a", "b"}},
        OrderCase{"MalformedUtf8", {"b", "\xFF" "a", "a"}, {"a", "b", "\xFF" "a"}},
        // A NUL byte is a character below every other, kept with the text around it.
        OrderCase{"NulBytes", {std::string("a\0b", 3), "a", std::string("a\0", 2), "a b"},
                  {"a", std::string("a\0", 2), std::string("a\0b", 3), "a b"}}),
    [](const testing::TestParamInfo<OrderCase>& param) { return param.param.name; });

TEST(SortedTextList, CompareIsZeroOnlyForEqualBytes)
{
    EXPECT_EQ(SortedTextList::Compare("Title", "Title"), 0);
    EXPECT_LT(SortedTextList::Compare("TITLE", "title"), 0);
    EXPECT_GT(SortedTextList::Compare("title", "TITLE"), 0);
    EXPECT_LT(SortedTextList::Compare("apple", "Banana"), 0);
}

TEST(SortedTextList, AddsAfterReadsMergeIntoPlaceAndKeysFollowTheirEntries)
{
    SortedTextList list;
    for (const char* text : {"delta", "bravo", "foxtrot"})
        list.Add(text);
    ASSERT_EQ(Settled(list), (std::vector<std::string>{"bravo", "delta", "foxtrot"}));
    const SortedTextList::Key delta = list.KeyAt(1);

    for (const char* text : {"echo", "Alpha", "charlie", "delta"})
        list.Add(text);
    EXPECT_EQ(list.SettledCount(), 3u);  // reads see only what has settled
    EXPECT_TRUE(list.HasUnsettled());
    EXPECT_EQ(Settled(list),
              (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta", "delta", "echo", "foxtrot"}));
    // The first "delta" is the one added first.
    EXPECT_EQ(list.IndexOf(delta), 3u);
}

TEST(SortedTextList, ClearEmptiesAndTheListFillsAgain)
{
    SortedTextList list;
    list.Add("one");
    list.Add("two");
    list.Settle();
    const SortedTextList::Key stale = list.KeyAt(0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.TextBytes(), 0u);
    EXPECT_EQ(list.IndexOf(stale), SortedTextList::npos);
    list.Add("three");
    EXPECT_EQ(Settled(list), std::vector<std::string>{"three"});
}

TEST(SortedTextList, UnsortedKeepsTheOrderOfAdding)
{
    SortedTextList list(false);
    for (const char* text : {"b", "C", "a"})
        list.Add(text);
    EXPECT_FALSE(list.HasUnsettled());
    EXPECT_EQ(Settled(list), (std::vector<std::string>{"b", "C", "a"}));
    EXPECT_EQ(list.IndexOf(list.KeyAt(2)), 2u);
}

TEST(SortedTextList, ManyBatchesMatchOneSortOfEverything)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 51), length(0, 12);
    std::vector<std::string> all;
    SortedTextList list;
    for (int batch = 0; batch < 20; ++batch) {
        for (int i = 0; i < 200; ++i) {
            std::string text;
            for (int n = length(random); n > 0; --n) {
                const int c = letter(random);
                text += static_cast<char>(c < 26 ? 'a' + c : 'A' + (c - 26));
            }
            all.push_back(text);
            list.Add(text);
        }
        list.Settle();
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return SortedTextList::Compare(a, b) < 0; });
    EXPECT_EQ(Settled(list), all);
}

}  // namespace
