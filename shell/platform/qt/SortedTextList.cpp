// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortedTextList.h"

#include <QChar>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Reads the next character of a UTF-8 text and folds its case. A byte that does not
// start a well-formed sequence stands for itself, above every character, so that
// malformed text still sorts the same way every time.
char32_t NextFolded(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return (lead >= 'A' && lead <= 'Z') ? char32_t(lead + ('a' - 'A')) : char32_t(lead);

    int more = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return 0x110000 + lead;
    }
    if (end - p < more)
        return 0x110000 + lead;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0x110000 + lead;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0x110000 + lead;
    p += more;
    return QChar::toCaseFolded(c);
}

// Eight bytes at a time where the text is ASCII: the high bit of every byte, and the
// case folding of ASCII letters in all eight at once.
constexpr std::uint64_t HighBits = 0x8080808080808080;
constexpr std::uint64_t Ones = 0x0101010101010101;

std::uint64_t LoadWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Every byte below 0x80: adding to a byte then carries into its own high bit only.
std::uint64_t FoldAsciiWord(std::uint64_t word)
{
    const std::uint64_t fromA = word + Ones * (0x80 - 'A');     // high bit where byte >= 'A'
    const std::uint64_t pastZ = word + Ones * (0x80 - 'Z' - 1); // high bit where byte > 'Z'
    const std::uint64_t capitals = fromA & ~pastZ & HighBits;
    return word | (capitals >> 2);  // 0x80 >> 2 is the 0x20 between a capital and its small letter
}

// The word's bytes as a number that orders like the bytes do, the first one highest.
std::uint64_t InByteOrder(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(word);
    return word;
}

// Eight bytes that order like the folded texts do: each folded character below 0x80
// as itself, the first one above as 0xFF (which ends the prefix), zeros past the end.
// Two prefixes that differ order their texts; equal ones leave it to Compare.
std::uint64_t FoldedPrefix(std::string_view text)
{
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    std::uint64_t prefix = 0;
    int filled = 0;
    for (; filled < 8 && p < end; ++filled) {
        const char32_t c = NextFolded(p, end);
        prefix = (prefix << 8) | (c < 0x80 ? c : 0xFF);
        if (c >= 0x80) {
            ++filled;
            break;
        }
    }
    if (filled == 0)
        return 0;  // the empty text: shifting by all 64 bits would be undefined
    return filled < 8 ? prefix << (8 * (8 - filled)) : prefix;
}

// The folded prefix of the text from byte `from` on. `whole` tells whether it stands
// for exactly the eight bytes there, all ASCII: then texts with equal prefixes agree
// on those bytes but for case, and comparing them can go on at from + 8.
std::uint64_t PrefixAt(std::string_view text, std::size_t from, bool& whole)
{
    const std::string_view rest = text.substr(from);
    std::uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(rest.size(), 8);
    std::memcpy(&word, rest.data(), n);
    if ((word & HighBits) == 0) {
        whole = n == 8;
        return InByteOrder(FoldAsciiWord(word));  // zeros past the end, as FoldedPrefix pads
    }
    whole = false;
    return FoldedPrefix(rest);
}

// Compare for texts whose first `from` bytes are ASCII and equal but for case.
int CompareFrom(std::string_view a, std::string_view b, std::size_t from)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = from;
    for (; i + 8 <= common; i += 8) {
        const std::uint64_t wa = LoadWord(a.data() + i);
        const std::uint64_t wb = LoadWord(b.data() + i);
        if ((wa | wb) & HighBits)
            break;  // not ASCII: character by character from here, a boundary in both
        if (wa == wb)
            continue;
        const std::uint64_t fa = FoldAsciiWord(wa);
        const std::uint64_t fb = FoldAsciiWord(wb);
        if (fa != fb)
            return InByteOrder(fa) < InByteOrder(fb) ? -1 : 1;
    }

    auto pa = reinterpret_cast<const unsigned char*>(a.data()) + i;
    auto pb = reinterpret_cast<const unsigned char*>(b.data()) + i;
    const auto endA = reinterpret_cast<const unsigned char*>(a.data()) + a.size();
    const auto endB = reinterpret_cast<const unsigned char*>(b.data()) + b.size();
    while (pa < endA && pb < endB) {
        const char32_t ca = NextFolded(pa, endA);
        const char32_t cb = NextFolded(pb, endB);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < endA)
        return 1;
    if (pb < endB)
        return -1;
    // Equal but for case: byte order decides, so that the order is total.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

// Gives the pages of allocations back to the system before they are freed, a piece
// at a time, running `between` after each piece: once given back, freeing them costs
// little. The pages read as zeros until written again; the allocator's own bytes,
// before the first page boundary and after the last, are left alone.
class PageReturner {
public:
    static constexpr std::size_t Piece = std::size_t(32) << 20;

    explicit PageReturner(const std::function<void()>& between) : between_(between) {}

    void Return(void* data, std::size_t bytes)
    {
        static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(data);
        std::uintptr_t page = (start + pageSize - 1) & ~(pageSize - 1);
        const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
        while (page < end) {
            const std::size_t length = std::min<std::uintptr_t>(Piece - returned_, end - page);
            madvise(reinterpret_cast<void*>(page), length, MADV_DONTNEED);
            page += length;
            returned_ += length;
            if (returned_ == Piece) {
                returned_ = 0;
                between_();
            }
        }
    }

private:
    const std::function<void()>& between_;
    std::size_t returned_ = 0;  // since `between` last ran
};

// Runs work(0) to work(parts - 1), each on a thread of its own but the last; a part
// that gets no thread runs here.
template <class Work>
void InParallel(unsigned parts, const Work& work)
{
    std::vector<std::thread> threads;
    for (unsigned part = 0; part + 1 < parts; ++part) {
        try {
            threads.emplace_back(work, part);
        } catch (const std::system_error&) {
            work(part);
        }
    }
    work(parts - 1);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

void TextArena::Grow(std::uint64_t units)
{
    auto block = std::make_unique_for_overwrite<char[]>(units * UnitSize);
    for (std::uint64_t i = 0; i < units; ++i)
        units_.push_back(block.get() + i * UnitSize);
    blocks_.push_back({std::move(block), units * UnitSize});
    end_ = capacity_;  // what was left of the last block stays unused
    capacity_ += units * UnitSize;
}

void TextArena::Reserve(std::size_t bytes)
{
    if (bytes <= capacity_ - end_)
        return;
    const std::uint64_t units = (std::uint64_t(bytes) + UnitMask) >> UnitShift;
    if (capacity_ + units * UnitSize <= Limit)
        Grow(units);
}

bool TextArena::Append(std::string_view text, std::uint32_t& position)
{
    const std::uint64_t needed = std::uint64_t(text.size()) + 1;
    if (needed > capacity_ - end_) {
        const std::uint64_t units = (needed + UnitMask) >> UnitShift;
        if (units > (Limit - capacity_) >> UnitShift)
            return false;
        Grow(units);
    }
    position = static_cast<std::uint32_t>(end_);
    char* target = units_[end_ >> UnitShift] + (end_ & UnitMask);
    std::memcpy(target, text.data(), text.size());
    target[text.size()] = '\0';
    end_ += needed;
    textBytes_ += text.size();
    return true;
}

void TextArena::Clear(const std::function<void()>& between)
{
    // Give the memory back: a list that held a million titles may hold ten next.
    if (between) {
        PageReturner returner(between);
        for (const Block& block : blocks_)
            returner.Return(block.data.get(), block.bytes);
    }
    std::vector<Block>().swap(blocks_);
    std::vector<char*>().swap(units_);
    end_ = capacity_ = 0;
    textBytes_ = 0;
}

int SortedTextList::Compare(std::string_view a, std::string_view b)
{
    return CompareFrom(a, b, 0);
}

bool SortedTextList::Less(const Entry& a, const Entry& b) const
{
    if (a.offset == b.offset)
        return false;
    const int order = Compare(TextOf(a), TextOf(b));
    if (order != 0)
        return order < 0;
    return a.offset < b.offset;  // equal texts stay in the order they were added
}

void SortedTextList::Reserve(std::size_t entries, std::size_t textBytes)
{
    // Every entry takes at least its zero byte of the arena: more never fit.
    entries = std::min<std::size_t>(entries, TextArena::Limit);
    entries_.reserve(entries_.size() + entries);
    if (textBytes > 0)
        arena_.Reserve(textBytes + entries);  // each text ends with a zero byte
}

bool SortedTextList::Add(std::string_view text)
{
    std::uint32_t offset = 0;
    if (text.size() > std::numeric_limits<std::uint32_t>::max() || !arena_.Append(text, offset))
        return false;
    entries_.push_back({offset, static_cast<std::uint32_t>(text.size())});
    unsettledSorted_ = false;
    if (!sorted_)
        settled_ = entries_.size();  // an unsorted list keeps the order of adding
    return true;
}

void SortedTextList::Clear(const std::function<void()>& between)
{
    // Only a long list takes long enough to give back to be worth the pieces.
    const bool inPieces = between && arena_.Capacity() + entries_.capacity() * sizeof(Entry) >= PageReturner::Piece;
    arena_.Clear(inPieces ? between : std::function<void()>());
    if (inPieces)
        PageReturner(between).Return(entries_.data(), entries_.capacity() * sizeof(Entry));
    std::vector<Entry>().swap(entries_);
    settled_ = 0;
    unsettledSorted_ = false;
}

// Sorts by the texts' folded prefixes, eight bytes at a time: the entries that tie on
// eight bytes are sorted by the next eight, and so on, so that titles with long shared
// beginnings ("A Beginner's Guide to ...") are never compared from their first byte
// again. Only where a text ends, or is not ASCII, within a tie does the full comparison
// take over, from the first byte the tie leaves open.
void SortedTextList::SortByPrefixes(Sortable* first, Sortable* last) const
{
    constexpr std::ptrdiff_t PrefetchAhead = 8;
    // Ranges whose entries agree, but for case, on their first `from` bytes, all ASCII.
    struct Range {
        Sortable* first;
        Sortable* last;
        std::size_t from;
    };
    std::vector<Range> pending = {{first, last, 0}};
    bool whole = false;
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        std::sort(range.first, range.last, [](const Sortable& a, const Sortable& b) { return a.prefix < b.prefix; });

        for (Sortable* run = range.first; run != range.last;) {
            Sortable* runEnd = run + 1;
            while (runEnd != range.last && runEnd->prefix == run->prefix)
                ++runEnd;
            if (runEnd - run > 1) {
                // A tie: go on eight bytes further where every text allows it.
                bool allWhole = true;
                for (Sortable* s = run; s != runEnd && allWhole; ++s) {
                    // The texts lie all over the arena: ask for those a few ahead now.
                    if (runEnd - s > PrefetchAhead)
                        __builtin_prefetch(arena_.At(s[PrefetchAhead].entry.offset) + range.from);
                    const std::string_view text = TextOf(s->entry);
                    PrefixAt(text, range.from, allWhole);
                    if (allWhole)
                        s->prefix = PrefixAt(text, range.from + 8, whole);
                }
                if (allWhole) {
                    pending.push_back({run, runEnd, range.from + 8});
                } else {
                    const std::size_t from = range.from;
                    std::sort(run, runEnd, [this, from](const Sortable& a, const Sortable& b) {
                        const int order = CompareFrom(TextOf(a.entry), TextOf(b.entry), from);
                        return order != 0 ? order < 0 : a.entry.offset < b.entry.offset;
                    });
                }
            }
            run = runEnd;
        }
    }
}

// Sorts the unsettled tail. A large one is first split by ranges of prefixes into one
// part for each thread, so that ties never cross parts, and the parts sort at once.
unsigned SortedTextList::SortParts() const
{
    constexpr std::size_t perThread = 50'000;
    const std::size_t threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<unsigned>(std::clamp<std::size_t>((entries_.size() - settled_) / perThread, 1, threads));
}

void SortedTextList::PrepareSort()
{
    const std::size_t count = entries_.size() - settled_;
    work_.reserve(count);
    if (SortParts() > 1)
        split_.reserve(count);
}

void SortedTextList::SortUnsettled()
{
    if (unsettledSorted_)
        return;
    const std::size_t count = entries_.size() - settled_;
    Entry* const tail = entries_.data() + settled_;
    const unsigned parts = SortParts();
    const auto chunk = [&](unsigned part, std::size_t n) { return std::pair(n * part / parts, n * (part + 1) / parts); };

    std::vector<Sortable>& work = work_;
    work.resize(count);
    InParallel(parts, [&](unsigned part) {
        bool whole = false;
        const auto [begin, end] = chunk(part, count);
        for (std::size_t i = begin; i < end; ++i)
            work[i] = {PrefixAt(TextOf(tail[i]), 0, whole), tail[i]};
    });

    if (parts == 1) {
        SortByPrefixes(work.data(), work.data() + count);
    } else {
        // Splitters from a sample of the prefixes; a part takes the prefixes up to its splitter.
        std::vector<std::uint64_t> sample;
        for (std::size_t i = 0; i < 64 * parts; ++i)
            sample.push_back(work[count * i / (64 * parts)].prefix);
        std::sort(sample.begin(), sample.end());
        std::vector<std::uint64_t> splitters;
        for (unsigned part = 1; part < parts; ++part)
            splitters.push_back(sample[sample.size() * part / parts]);
        const auto partOf = [&](std::uint64_t prefix) {
            return static_cast<std::size_t>(std::upper_bound(splitters.begin(), splitters.end(), prefix) -
                                            splitters.begin());
        };

        // Each thread counts its chunk's entries per part, then moves them to their part.
        std::vector<std::size_t> counts(std::size_t(parts) * parts, 0);  // [chunk][part]
        InParallel(parts, [&](unsigned part) {
            const auto [begin, end] = chunk(part, count);
            for (std::size_t i = begin; i < end; ++i)
                ++counts[part * parts + partOf(work[i].prefix)];
        });
        std::vector<std::size_t> next(counts.size());
        std::vector<std::size_t> partStart(parts + 1, 0);
        std::size_t position = 0;
        for (unsigned target = 0; target < parts; ++target) {
            partStart[target] = position;
            for (unsigned source = 0; source < parts; ++source) {
                next[source * parts + target] = position;
                position += counts[source * parts + target];
            }
        }
        partStart[parts] = position;
        std::vector<Sortable>& split = split_;
        split.resize(count);
        InParallel(parts, [&](unsigned part) {
            const auto [begin, end] = chunk(part, count);
            for (std::size_t i = begin; i < end; ++i)
                split[next[part * parts + partOf(work[i].prefix)]++] = work[i];
        });
        InParallel(parts, [&](unsigned part) {
            SortByPrefixes(split.data() + partStart[part], split.data() + partStart[part + 1]);
        });
        work.swap(split);
    }

    for (std::size_t i = 0; i < count; ++i)
        tail[i] = work[i].entry;
    std::vector<Sortable>().swap(work_);
    std::vector<Sortable>().swap(split_);
    unsettledSorted_ = true;
}

void SortedTextList::Settle()
{
    if (!HasUnsettled())
        return;
    SortUnsettled();
    const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    if (settled_ > 0) {
        std::inplace_merge(entries_.begin(), middle, entries_.end(),
                           [this](const Entry& a, const Entry& b) { return Less(a, b); });
    }
    settled_ = entries_.size();
    unsettledSorted_ = false;
}

std::size_t SortedTextList::IndexOf(Key key) const
{
    const auto settledEnd = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    if (!sorted_) {
        const auto found = std::find_if(entries_.begin(), settledEnd,
                                        [&](const Entry& e) { return e.offset == key.offset; });
        return found == settledEnd ? npos : static_cast<std::size_t>(found - entries_.begin());
    }
    if (!arena_.Holds(key.offset, key.length))
        return npos;
    const Entry wanted = {key.offset, key.length};
    const auto found = std::lower_bound(entries_.begin(), settledEnd, wanted,
                                        [this](const Entry& a, const Entry& b) { return Less(a, b); });
    if (found == settledEnd || found->offset != key.offset || found->length != key.length)
        return npos;
    return static_cast<std::size_t>(found - entries_.begin());
}
