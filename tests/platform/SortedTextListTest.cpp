// SPDX-License-Identifier: GPL-3.0-or-later

// The sorted list's order and its settling, without any widget.

#include "shell/platform/qt/SortedTextList.h"
#include "shell/platform/qt/TextConversion.h"

#include <QList>
#include <QString>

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
        // Ties that last past eight and sixteen bytes, decided by case, a later
        // letter, the end of the text or a character that is not ASCII.
        OrderCase{"SharedBeginnings",
                  {"A Beginner's Guide to Go", "a beginner's guide to go", "A Beginner's Guide to",
                   "A BEGINNER'S GUIDE TO C", "A Beginner's Guide to \xC3\x89", "A Beginner's Guide to e"},
                  {"A Beginner's Guide to", "A BEGINNER'S GUIDE TO C", "A Beginner's Guide to e",
                   "A Beginner's Guide to Go", "a beginner's guide to go", "A Beginner's Guide to \xC3\x89"}},
        // The Kelvin sign folds to "k" and the long s to "s": two bytes or three for one
        // ASCII letter, so texts that tie do not tie at the same byte.
        OrderCase{"FoldsToAsciiPastThePrefix",
                  {"abcdefgh\xE2\x84\xAA" "b", "abcdefghka", "abcdefgh\xC5\xBF" "a", "abcdefghsb"},
                  {"abcdefghka", "abcdefgh\xE2\x84\xAA" "b", "abcdefgh\xC5\xBF" "a", "abcdefghsb"}},
        // A text may hold zero bytes: one that ends sorts before one that goes on with zero.
        OrderCase{"ZeroBytes",
                  {std::string("abcdefgh\0", 9), "abcdefgh", std::string("abcdefgh\0a", 10), std::string("a\0", 2), "a"},
                  {"a", std::string("a\0", 2), "abcdefgh", std::string("abcdefgh\0", 9), std::string("abcdefgh\0a", 10)}},
        OrderCase{"MalformedPastThePrefix", {"abcdefgh\xFF", "abcdefgh\xC3", "abcdefghz", "ABCDEFGH\xFF"},
                  {"abcdefghz", "abcdefgh\xC3", "ABCDEFGH\xFF", "abcdefgh\xFF"}}),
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

// A long list's memory goes back a piece at a time, with a chance to paint after
// each; a short one's at once. Either way the list is empty and fills again, the
// arena's new texts whole, on memory given back or not.
TEST(SortedTextList, ALongListIsGivenBackInPieces)
{
    struct Case {
        std::size_t entries;
        bool reserved;  // the arena in one block, or grown unit by unit
        bool inPieces;
    };
    for (const Case c : {Case{1'000, false, false}, Case{2'000'000, false, true}, Case{2'000'000, true, true}}) {
        SortedTextList list;
        const std::string title = "The Complete Guide to Photography, Volume ";
        if (c.reserved)
            list.Reserve(c.entries, c.entries * (title.size() + 7));
        for (std::size_t i = 0; i < c.entries; ++i)
            list.Add(title + std::to_string(c.entries - i));
        list.Settle();
        int pieces = 0;
        list.Clear([&pieces] { ++pieces; });
        EXPECT_EQ(pieces > 0, c.inPieces) << c.entries << " entries, " << pieces << " pieces";
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_EQ(list.TextBytes(), 0u);
        for (const char* text : {"b", "a", "c"})
            list.Add(text);
        EXPECT_EQ(Settled(list), (std::vector<std::string>{"a", "b", "c"}));
    }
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

// Batches long enough to be sorted in runs while they are added, with many texts
// alike: the runs merge with each other and with what settled before into the one
// order a stable sort gives, however the list is settled; a list cleared while runs
// are still being sorted starts afresh.
TEST(SortedTextList, LongBatchesSortedWhileAddingMatchOneSortOfEverything)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> subject(0, 40), volume(0, 99);
    const auto title = [&] {
        return std::string(subject(random) % 2 ? "The History of " : "the history of ") + std::to_string(subject(random)) +
               ", Volume " + std::to_string(volume(random));
    };
    SortedTextList list;
    for (int i = 0; i < 200'000; ++i)
        list.Add(title());
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);

    std::vector<std::string> all;
    for (const int batch : {150'000, 10, 280'000}) {
        for (int i = 0; i < batch; ++i) {
            all.push_back(title());
            list.Add(all.back());
        }
        EXPECT_EQ(list.Count(), all.size());
        // Sorting aside first, as the list box does for a long batch, or settling at once.
        if (batch > 100'000)
            list.PrepareSort(), list.SortUnsettled();
        list.Settle();
        EXPECT_EQ(list.SettledCount(), all.size());
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return SortedTextList::Compare(a, b) < 0; });
    EXPECT_EQ(Settled(list), all);
}

// A text added after the tail was sorted aside, before it settled, settles with it.
TEST(SortedTextList, AnAddBetweenSortingAsideAndSettlingIsKept)
{
    SortedTextList list;
    list.Add("b");
    list.Add("c");
    list.PrepareSort();
    list.SortUnsettled();
    list.Add("a");
    EXPECT_EQ(Settled(list), (std::vector<std::string>{"a", "b", "c"}));
}

// The order as users know it, spelt out with Qt's own folding of the texts as the
// list shows them: their folded characters, then their bytes, then the order of
// adding (a stable sort).
std::vector<std::string> ExpectedOrder(const std::vector<std::string>& texts)
{
    std::vector<std::pair<QList<uint>, std::string>> keyed;
    for (const std::string& text : texts)
        keyed.emplace_back(FromNarrow(text).toCaseFolded().toUcs4(), text);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end());
        return a.second < b.second;
    });
    std::vector<std::string> ordered;
    for (auto& [folded, text] : keyed)
        ordered.push_back(std::move(text));
    return ordered;
}

// Catalog-like titles built from pieces that share beginnings, differ in case, hold
// letters that are not ASCII (some folding to ASCII ones), zero bytes and U+FEFF
// (at the start of a title too, where it is shown like any character): small
// batches that merge into what has settled, then one large enough to be sorted in
// parts at once.
TEST(SortedTextList, TitlesWithSharedBeginningsSortAsExpected)
{
    static const std::string pieces[] = {
        "A Beginner's Guide to ", "a beginner's guide to ", "The ", "THE ", "Volume ", "Vol. 1", "Vol. 10",
        "abcdefgh", "ABCDEFGH", "x", "X", "k", "K", "s", "S", " ", "1", "2",
        "\xC3\xA9", "\xC3\x89", "\xE2\x84\xAA", "\xC5\xBF", "\xCF\x82", "\xCE\xA3", std::string(1, '\0'),
        "\xEF\xBB\xBF"};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), count(0, 6);
    std::vector<std::string> all;
    SortedTextList list;
    for (const int batch : {3000, 3000, 3000, 150'000}) {
        for (int i = 0; i < batch; ++i) {
            std::string text;
            for (std::size_t n = count(random); n > 0; --n)
                text += pieces[piece(random)];
            all.push_back(text);
            list.Add(text);
        }
        list.Settle();  // later batches merge into what has settled
    }
    const std::vector<std::string> expected = ExpectedOrder(all);
    const std::vector<std::string> settled = Settled(list);
    ASSERT_EQ(settled.size(), expected.size());
    for (std::size_t i = 0; i < settled.size(); ++i)
        ASSERT_EQ(settled[i], expected[i]) << "at " << i;
    // Neighbours in the expected order compare as less, or as equal when their bytes are.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        const int order = SortedTextList::Compare(expected[i - 1], expected[i]);
        ASSERT_EQ(order == 0, expected[i - 1] == expected[i]) << "at " << i;
        ASSERT_LE(order, 0) << "at " << i;
    }
}

// Short texts of a few characters that fold alike or nearly so (a and A, k, K and
// the Kelvin sign, s and the long s, e and é), zero bytes and texts that end early:
// many runs whose neighbours part at the same byte, or agree but for a character that
// is not ASCII, merged with each other and with what settled before, in several
// parts at once.
TEST(SortedTextList, RunsThatPartAtTheSameByteMergeAsOneSortOfEverything)
{
    static const std::string pieces[] = {"a", "A", "k", "K", "\xE2\x84\xAA", "s", "\xC5\xBF", "e", "\xC3\xA9",
                                         "\xC3\x89", std::string(1, '\0'), " ", "1"};
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), count(0, 5);
    std::vector<std::string> all;
    SortedTextList list;
    for (const int batch : {70'000, 330'000}) {
        for (int i = 0; i < batch; ++i) {
            std::string text = "Volume ";
            for (std::size_t n = count(random); n > 0; --n)
                text += pieces[piece(random)];
            all.push_back(text);
            list.Add(text);
        }
        list.Settle();
    }
    const std::vector<std::string> expected = ExpectedOrder(all);
    const std::vector<std::string> settled = Settled(list);
    ASSERT_EQ(settled.size(), expected.size());
    for (std::size_t i = 0; i < settled.size(); ++i)
        ASSERT_EQ(settled[i], expected[i]) << "at " << i;
}

TEST(SortedTextList, ReservingChangesNothingButRoom)
{
    SortedTextList list;
    list.Reserve(1000, 200'000);
    EXPECT_GE(list.Capacity(), 1000u);
    EXPECT_EQ(list.Count(), 0u);
    // Texts longer than the arena's unit of growth are kept whole.
    const std::string longText(200'000, 'b');
    for (const std::string& text : {std::string("c"), longText, std::string("a"), longText + "a"})
        list.Add(text);
    EXPECT_EQ(Settled(list), (std::vector<std::string>{"a", longText, longText + "a", "c"}));
    EXPECT_EQ(list.TextBytes(), 2 * longText.size() + 3);
}

}  // namespace
