#pragma once

// The entries of a list box: UTF-8 texts kept in one arena, each entry a compact
// record of where its text lies. A sorted list orders its entries ignoring case
// (Unicode case folding), ties by byte order and then by the order they were added.
//
// Adding only appends to an unsorted tail; the tail is sorted and merged into the
// settled entries when Settle() runs, so adding N texts and then reading costs
// O(N log N) however many there are. Reads by index see settled entries only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SortedTextList {
public:
    // Names one entry across settles: its place in the arena, which never moves.
    struct Key {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit SortedTextList(bool sorted = true) : sorted_(sorted) {}

    // Appends a text to the unsorted tail; false when the arena has no room left.
    bool Add(std::string_view text);
    void Clear();

    std::size_t Count() const { return entries_.size(); }  // settled or not
    std::size_t SettledCount() const { return settled_; }
    bool HasUnsettled() const { return settled_ < entries_.size(); }
    void Settle();

    // Settled entries only: index < SettledCount().
    std::string_view Text(std::size_t index) const { return TextOf(entries_[index]); }
    Key KeyAt(std::size_t index) const { return {entries_[index].offset, entries_[index].length}; }
    std::size_t IndexOf(Key key) const;  // npos when no settled entry has the key

    bool IsSorted() const { return sorted_; }
    std::size_t TextBytes() const { return arena_.size(); }

    // The sorted list's order of two texts: negative, zero or positive. Zero only
    // for texts that are equal byte by byte.
    static int Compare(std::string_view a, std::string_view b);

private:
    struct Entry {
        std::uint64_t prefix;  // the first folded characters, for cheap comparisons
        std::uint32_t offset;
        std::uint32_t length;
    };

    std::string_view TextOf(const Entry& entry) const { return {arena_.data() + entry.offset, entry.length}; }
    bool Less(const Entry& a, const Entry& b) const;

    bool sorted_;
    std::string arena_;
    std::vector<Entry> entries_;
    std::size_t settled_ = 0;
};
