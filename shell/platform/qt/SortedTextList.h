// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of a list box: texts of any bytes kept in one arena, each entry a
// compact record of where its text lies. A sorted list orders its entries ignoring
// case (Unicode case folding of UTF-8), ties by byte order and then by the order
// they were added.
//
// Adding only appends to an unsettled tail, in runs of a fixed length: each run that
// fills up is sorted on a thread of its own while adding goes on, so that a long
// batch that arrives row by row (a search's titles) is mostly sorted by the time it
// ends. Settle() sorts the rest and merges the runs and the settled entries into one
// order, on several threads where there are many, so adding N texts and then reading
// costs O(N log N) however many there are. The merge rarely reads a text: each run
// notes how far every entry agrees with the one before it, and that mostly orders
// the runs' entries among themselves. Beyond its texts the list holds 8 bytes per
// settled entry, 13 per entry waiting to settle and 21 while they merge. Reads by
// index see settled entries only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

// Append-only storage for texts. It grows in fixed units, so a text once stored
// never moves and growing never copies what is already there; each text lies whole
// in one allocation, followed by a zero byte, so that every text has a position of
// its own, the empty ones too. Positions are 32 bits, so it holds up to 4 GiB. The
// table of where each unit lies never moves, so that texts already stored may be
// read on another thread while more are appended: it is kept in groups of units,
// each made when the arena first reaches it.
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

    const char* At(std::uint32_t position) const { return Address(position); }
    // Whether a text of that length, with its zero byte, can lie at the position.
    bool Holds(std::uint32_t position, std::uint32_t length) const { return std::uint64_t(position) + length < end_; }
    std::size_t TextBytes() const { return textBytes_; }
    std::size_t Capacity() const { return static_cast<std::size_t>(capacity_); }

private:
    static constexpr unsigned UnitShift = 16;
    static constexpr std::uint64_t UnitSize = std::uint64_t(1) << UnitShift;
    static constexpr std::uint64_t UnitMask = UnitSize - 1;

    void Grow(std::uint64_t units);
    char* Address(std::uint64_t position) const
    {
        const std::uint64_t unit = position >> UnitShift;
        return units_[unit >> GroupShift][unit & GroupMask] + (position & UnitMask);
    }

    static constexpr std::uint64_t UnitCount = Limit >> UnitShift;
    static constexpr unsigned GroupShift = 8;
    static constexpr std::uint32_t GroupMask = (1u << GroupShift) - 1;

    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t bytes;
    };
    std::vector<Block> blocks_;
    // Where each unit of positions starts in memory, by group of units.
    std::array<std::unique_ptr<char*[]>, (UnitCount >> GroupShift)> units_;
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
    // Moving a list lets its runs' sorts end first: they read its arena.
    SortedTextList(SortedTextList&& other) noexcept;
    SortedTextList& operator=(SortedTextList&& other) noexcept;
    ~SortedTextList();

    // Makes room for that many more entries and text bytes, when the caller knows
    // what is coming; adding works the same without it.
    void Reserve(std::size_t entries, std::size_t textBytes);
    // How many entries the list holds and has room for before it allocates again.
    std::size_t Capacity() const;

    // Appends a text to the unsorted tail; false when the arena has no room left.
    bool Add(std::string_view text);
    // Removes every entry and gives the memory back. Giving back the memory of ten
    // million titles takes a tenth of a second: a long list's goes back a piece at a
    // time, `between` running after each piece (to let the windows paint).
    void Clear(const std::function<void()>& between = {});

    std::size_t Count() const { return settled_ + unsettled_; }  // settled or not
    std::size_t SettledCount() const { return settled_; }
    bool HasUnsettled() const { return unsettled_ > 0; }
    void Settle();
    // The first half of Settle: sorts the unsettled entries and merges them with the
    // settled ones into a new order, which Settle then takes. It leaves the settled
    // entries alone, so it may run on another thread while they are read, as long as
    // nothing is added or cleared meanwhile.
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

    // How far a text agrees with another that goes before it: the bytes that are
    // ASCII in both and equal but for case (up to 127), whether that settles their
    // order (the highest bit: where a text ends, or both hold ASCII that differs), and
    // the text's own next bytes from there, folded (Agreement.cpp's NextBytes).
    struct Agreement {
        std::uint8_t extent = 0;
        std::array<std::uint8_t, 4> next{};
    };
    // The entries of one run of the unsettled tail, in the order added until sorted;
    // once sorted, how far each agrees with the one before it.
    struct Run {
        std::vector<Entry> entries;
        std::vector<Agreement> agreements;
        bool sorted = false;
    };
    // A run being sorted on a thread of its own, with the room for its sort.
    struct BackgroundSort {
        std::thread thread;
        std::size_t run;
        std::vector<Sortable> work;
    };
    // The entries a run holds: enough that a thread for each pays, few enough that
    // the last one, sorted once the batch has ended, sorts in a moment.
    static constexpr std::size_t RunLength = std::size_t(1) << 15;
    // Runs sorted at once while adding goes on: the adding thread waits for the
    // first of them when another run fills up.
    static constexpr std::size_t MostBackgroundSorts = 3;

    std::string_view TextOf(const Entry& entry) const { return {arena_.At(entry.offset), entry.length}; }
    bool Less(const Entry& a, const Entry& b) const;
    void SortByPrefixes(Sortable* first, Sortable* last) const;
    void SortRun(Entry* first, std::size_t count, Sortable* work, Agreement* agreements) const;
    void SortInBackground(std::size_t run);
    void FinishBackgroundSorts();
    void SortRemainingRuns();
    void MergeRuns();
    // A sorted stretch of entries, from its first to past its last, with how far each
    // agrees with the one before it where that is known (else null).
    struct Source {
        const Entry* first;
        const Entry* last;
        const Agreement* agreements;
    };
    void Merge(const std::vector<Source>& sources, Entry* out) const;
    void MergeInOneThread(const std::vector<Source>& sources, Entry* out) const;
    static unsigned Parts(std::size_t count);

    bool sorted_;
    TextArena arena_;
    std::vector<Entry> entries_;  // the settled ones; all of an unsorted list's
    std::size_t settled_ = 0;
    std::vector<Run> runs_;       // a sorted list's unsettled tail
    std::size_t unsettled_ = 0;
    std::deque<BackgroundSort> backgroundSorts_;
    bool unsettledSorted_ = false;
    // What SortUnsettled prepares and makes, for Settle to take.
    std::vector<std::vector<Sortable>> work_;
    std::vector<Entry> merged_;
};
