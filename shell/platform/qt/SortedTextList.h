// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of a list box: texts of any bytes kept in one arena, each entry a
// compact record of where its text lies. A sorted list orders its entries ignoring
// case (Unicode case folding of UTF-8), ties by byte order and then by the order
// they were added.
//
// Adding only appends to an unsorted tail; the tail is sorted and merged into the
// settled entries when Settle() runs, so adding N texts and then reading costs
// O(N log N) however many there are. Reads by index see settled entries only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Append-only storage for texts. It grows in fixed units, so a text once stored
// never moves and growing never copies what is already there; each text lies whole
// in one allocation, followed by a zero byte, so that every text has a position of
// its own, the empty ones too. Positions are 32 bits, so it holds up to 4 GiB.
class TextArena {
public:
    static constexpr std::uint64_t Limit = std::uint64_t(1) << 32;

    // Room for about this many more bytes in one allocation, so that a known amount
    // of text takes one allocation instead of many.
    void Reserve(std::size_t bytes);
    // Stores a copy of the text and gives its position; false when the arena is full.
    bool Append(std::string_view text, std::uint32_t& position);
    // Empties the arena and gives its memory back; see SortedTextList::Clear.
    void Clear(const std::function<void()>& between = {});

    const char* At(std::uint32_t position) const { return units_[position >> UnitShift] + (position & UnitMask); }
    // Whether a text of that length, with its zero byte, can lie at the position.
    bool Holds(std::uint32_t position, std::uint32_t length) const { return std::uint64_t(position) + length < end_; }
    std::size_t TextBytes() const { return textBytes_; }
    std::size_t Capacity() const { return static_cast<std::size_t>(capacity_); }

private:
    static constexpr unsigned UnitShift = 16;
    static constexpr std::uint64_t UnitSize = std::uint64_t(1) << UnitShift;
    static constexpr std::uint64_t UnitMask = UnitSize - 1;

    void Grow(std::uint64_t units);

    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t bytes;
    };
    std::vector<Block> blocks_;
    std::vector<char*> units_;   // where each unit of positions starts in memory
    std::uint64_t end_ = 0;      // the position after the last stored byte
    std::uint64_t capacity_ = 0; // the position after the last allocated unit
    std::size_t textBytes_ = 0;
};

class SortedTextList {
public:
    // Names one entry across settles: its place in the arena, which never moves.
    struct Key {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit SortedTextList(bool sorted = true) : sorted_(sorted) {}

    // Makes room for that many more entries and text bytes, when the caller knows
    // what is coming; adding works the same without it.
    void Reserve(std::size_t entries, std::size_t textBytes);
    std::size_t Capacity() const { return entries_.capacity(); }

    // Appends a text to the unsorted tail; false when the arena has no room left.
    bool Add(std::string_view text);
    // Removes every entry and gives the memory back. Giving back the memory of ten
    // million titles takes a tenth of a second: a long list's goes back a piece at a
    // time, `between` running after each piece (to let the windows paint).
    void Clear(const std::function<void()>& between = {});

    std::size_t Count() const { return entries_.size(); }  // settled or not
    std::size_t SettledCount() const { return settled_; }
    bool HasUnsettled() const { return settled_ < entries_.size(); }
    void Settle();
    // The first half of Settle: sorts the unsettled entries among themselves and leaves
    // the settled ones alone, so it may run on another thread while they are read, as
    // long as nothing is added or cleared meanwhile.
    void SortUnsettled();
    // Allocates what SortUnsettled needs on the calling thread, whose memory the
    // entries' came from, so that sorting on another thread takes no fresh memory.
    void PrepareSort();

    // Settled entries only: index < SettledCount().
    std::string_view Text(std::size_t index) const { return TextOf(entries_[index]); }
    Key KeyAt(std::size_t index) const { return {entries_[index].offset, entries_[index].length}; }
    std::size_t IndexOf(Key key) const;  // npos when no settled entry has the key

    bool IsSorted() const { return sorted_; }
    std::size_t TextBytes() const { return arena_.TextBytes(); }

    // The sorted list's order of two texts: negative, zero or positive. Zero only
    // for texts that are equal byte by byte.
    static int Compare(std::string_view a, std::string_view b);

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };

    // An entry with the folded prefix it is being sorted by.
    struct Sortable {
        std::uint64_t prefix;
        Entry entry;
    };

    std::string_view TextOf(const Entry& entry) const { return {arena_.At(entry.offset), entry.length}; }
    bool Less(const Entry& a, const Entry& b) const;
    void SortByPrefixes(Sortable* first, Sortable* last) const;
    unsigned SortParts() const;

    bool sorted_;
    TextArena arena_;
    std::vector<Entry> entries_;
    std::size_t settled_ = 0;
    bool unsettledSorted_ = false;
    std::vector<Sortable> work_;
    std::vector<Sortable> split_;
};
