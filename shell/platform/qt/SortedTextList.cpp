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

// How far text b agrees with text a from byte `from` on (the bytes before agree so):
// bytes that are ASCII in both and equal but for case, whether that settles their
// order, which it does where a text ends or both hold ASCII that differs, and b's
// next bytes from there. A merge that knows how far each of two texts agrees with a
// third that goes before both may often order them without reading them
// (MergeInOneThread).
constexpr std::uint8_t Settles = 0x80;
constexpr std::size_t MostAgreement = 127;

constexpr unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// A text's next bytes, each one of: past its end, an ASCII byte folded (+ 1, so that
// the end orders first), or a byte that begins a character whose folding only a
// reading tells, which ends what is known.
constexpr std::uint8_t EndsHere = 0;
constexpr std::uint8_t NotAscii = 0xFF;

template <class Agreement>
void NoteNextBytes(Agreement& agreement, std::string_view text, std::size_t from)
{
    std::size_t i = 0;
    for (; i < agreement.next.size() && from + i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[from + i]);
        if (c >= 0x80)
            break;
        agreement.next[i] = static_cast<std::uint8_t>(FoldAscii(c) + 1);
    }
    const std::uint8_t rest = from + i < text.size() ? NotAscii : EndsHere;
    for (; i < agreement.next.size(); ++i)
        agreement.next[i] = rest;
}

template <class Agreement>
Agreement AgreementOf(std::string_view a, std::string_view b, std::size_t from)
{
    const std::size_t common = std::min({a.size(), b.size(), MostAgreement});
    std::size_t i = from;
    while (i < common) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) & 0x80)
            return {static_cast<std::uint8_t>(i), {}};  // a character that may fold like another
        if (FoldAscii(ca) != FoldAscii(cb))
            break;
        ++i;
    }
    if (i == MostAgreement && i < a.size() && i < b.size())
        return {static_cast<std::uint8_t>(i), {}};  // as far as a byte counts, and both go on
    Agreement agreement{static_cast<std::uint8_t>(i | Settles), {}};
    NoteNextBytes(agreement, b, i);
    return agreement;
}

constexpr std::size_t AgreedBytes(std::uint8_t extent)
{
    return extent & ~Settles;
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
    const std::uint64_t first = capacity_ >> UnitShift;
    for (std::uint64_t i = 0; i < units; ++i) {
        const std::uint64_t unit = first + i;
        std::unique_ptr<char*[]>& group = units_[unit >> GroupShift];
        if (!group)
            group = std::make_unique_for_overwrite<char*[]>(std::size_t(1) << GroupShift);
        group[unit & GroupMask] = block.get() + i * UnitSize;
    }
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
    char* target = Address(end_);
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
    for (std::unique_ptr<char*[]>& group : units_)
        group.reset();
    end_ = capacity_ = 0;
    textBytes_ = 0;
}

SortedTextList::SortedTextList(SortedTextList&& other) noexcept : sorted_(other.sorted_)
{
    *this = std::move(other);
}

SortedTextList& SortedTextList::operator=(SortedTextList&& other) noexcept
{
    if (this == &other)
        return *this;
    FinishBackgroundSorts();
    other.FinishBackgroundSorts();
    sorted_ = other.sorted_;
    arena_ = std::move(other.arena_);
    other.arena_.Clear();
    entries_ = std::exchange(other.entries_, {});
    settled_ = std::exchange(other.settled_, 0);
    runs_ = std::exchange(other.runs_, {});
    unsettled_ = std::exchange(other.unsettled_, 0);
    unsettledSorted_ = std::exchange(other.unsettledSorted_, false);
    work_ = std::exchange(other.work_, {});
    merged_ = std::exchange(other.merged_, {});
    return *this;
}

SortedTextList::~SortedTextList()
{
    FinishBackgroundSorts();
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
    if (!sorted_) {
        entries_.reserve(entries_.size() + entries);
    } else {
        if (unsettledSorted_)
            Settle();
        if (runs_.empty() || runs_.back().entries.size() == RunLength)
            runs_.emplace_back();
        std::vector<Entry>& run = runs_.back().entries;
        run.reserve(std::min(RunLength, run.size() + entries));
    }
    if (textBytes > 0)
        arena_.Reserve(textBytes + entries);  // each text ends with a zero byte
}

std::size_t SortedTextList::Capacity() const
{
    if (!sorted_)
        return entries_.capacity();
    const std::size_t room = runs_.empty() ? 0 : runs_.back().entries.capacity() - runs_.back().entries.size();
    return Count() + room;
}

bool SortedTextList::Add(std::string_view text)
{
    if (unsettledSorted_)
        Settle();  // what was sorted settles first, so that nothing is sorted twice
    std::uint32_t offset = 0;
    if (text.size() > std::numeric_limits<std::uint32_t>::max() || !arena_.Append(text, offset))
        return false;
    const Entry entry = {offset, static_cast<std::uint32_t>(text.size())};
    if (!sorted_) {
        entries_.push_back(entry);
        settled_ = entries_.size();  // an unsorted list keeps the order of adding
        return true;
    }
    if (runs_.empty() || runs_.back().entries.size() == RunLength) {
        runs_.emplace_back();
        // Past the first run the batch is a long one: whole runs from now on.
        if (runs_.size() > 1)
            runs_.back().entries.reserve(RunLength);
    }
    std::vector<Entry>& run = runs_.back().entries;
    run.push_back(entry);
    ++unsettled_;
    if (run.size() == RunLength)
        SortInBackground(runs_.size() - 1);
    return true;
}

void SortedTextList::Clear(const std::function<void()>& between)
{
    FinishBackgroundSorts();
    // Only a long list takes long enough to give back to be worth the pieces.
    const bool inPieces = between && arena_.Capacity() + entries_.capacity() * sizeof(Entry) >= PageReturner::Piece;
    arena_.Clear(inPieces ? between : std::function<void()>());
    if (inPieces)
        PageReturner(between).Return(entries_.data(), entries_.capacity() * sizeof(Entry));
    std::vector<Entry>().swap(entries_);
    std::vector<Run>().swap(runs_);
    std::vector<Entry>().swap(merged_);
    std::vector<std::vector<Sortable>>().swap(work_);
    settled_ = 0;
    unsettled_ = 0;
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

// Sorts one run in place, with room for its entries and their prefixes, and notes
// how far each entry agrees with the one before it, where `agreements` has room.
void SortedTextList::SortRun(Entry* first, std::size_t count, Sortable* work, Agreement* agreements) const
{
    bool whole = false;
    for (std::size_t i = 0; i < count; ++i)
        work[i] = {PrefixAt(TextOf(first[i]), 0, whole), first[i]};
    SortByPrefixes(work, work + count);
    for (std::size_t i = 0; i < count; ++i)
        first[i] = work[i].entry;
    if (!agreements || count == 0)
        return;
    agreements[0] = {};
    for (std::size_t i = 1; i < count; ++i)
        agreements[i] = AgreementOf<Agreement>(TextOf(first[i - 1]), TextOf(first[i]), 0);
}

// The run reads texts that are already stored, which appending never moves, and
// writes only its own entries; its room comes from this thread, and goes back to the
// next run once it is done.
void SortedTextList::SortInBackground(std::size_t run)
{
    std::vector<Sortable> work;
    if (backgroundSorts_.size() == MostBackgroundSorts) {
        BackgroundSort& oldest = backgroundSorts_.front();
        oldest.thread.join();
        runs_[oldest.run].sorted = true;
        work = std::move(oldest.work);
        backgroundSorts_.pop_front();
    }
    work.resize(RunLength);
    Run& sorted = runs_[run];
    sorted.agreements.resize(sorted.entries.size());
    Entry* const first = sorted.entries.data();
    const std::size_t count = sorted.entries.size();
    Sortable* const room = work.data();
    Agreement* const agreements = sorted.agreements.data();
    try {
        std::thread sorter([this, first, count, room, agreements] { SortRun(first, count, room, agreements); });
        backgroundSorts_.push_back({std::move(sorter), run, std::move(work)});
    } catch (const std::system_error&) {
        SortRun(first, count, room, agreements);  // no thread to be had: here, then
        sorted.sorted = true;
    }
}

void SortedTextList::FinishBackgroundSorts()
{
    for (BackgroundSort& sort : backgroundSorts_) {
        sort.thread.join();
        runs_[sort.run].sorted = true;
    }
    backgroundSorts_.clear();
}

unsigned SortedTextList::Parts(std::size_t count)
{
    constexpr std::size_t perThread = 50'000;
    // The system is asked once: it reads a file each time it is.
    static const std::size_t threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<unsigned>(std::clamp<std::size_t>(count / perThread, 1, threads));
}

void SortedTextList::PrepareSort()
{
    if (unsettledSorted_ || !HasUnsettled())
        return;
    // Room to sort the runs that no thread has taken: one for each thread that will.
    std::size_t waiting = 0;
    std::size_t longest = 0;
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        const bool taken = runs_[run].sorted ||
                           std::any_of(backgroundSorts_.begin(), backgroundSorts_.end(),
                                       [run](const BackgroundSort& sort) { return sort.run == run; });
        if (!taken) {
            ++waiting;
            longest = std::max(longest, runs_[run].entries.size());
        }
    }
    work_.resize(std::min<std::size_t>(waiting, Parts(std::numeric_limits<std::size_t>::max())));
    for (std::vector<Sortable>& room : work_)
        room.resize(longest);
    if (settled_ > 0 || runs_.size() > 1)
        merged_.resize(Count());
}

// The runs that no thread has sorted, typically the last one alone, each on a
// thread of its own.
void SortedTextList::SortRemainingRuns()
{
    std::vector<Run*> waiting;
    std::size_t longest = 0;
    for (Run& run : runs_) {
        if (!run.sorted) {
            waiting.push_back(&run);
            longest = std::max(longest, run.entries.size());
        }
    }
    if (waiting.empty())
        return;
    const auto threads = static_cast<unsigned>(
        std::min<std::size_t>(waiting.size(), Parts(std::numeric_limits<std::size_t>::max())));
    work_.resize(std::max<std::size_t>(work_.size(), threads));
    for (std::vector<Sortable>& room : work_)
        room.resize(std::max(room.size(), longest));
    // A run that merges with nothing needs no agreements.
    const bool merging = settled_ > 0 || runs_.size() > 1;
    for (Run* run : waiting)
        run->agreements.resize(merging ? run->entries.size() : 0);
    InParallel(threads, [&](unsigned thread) {
        for (std::size_t i = thread; i < waiting.size(); i += threads) {
            Run& run = *waiting[i];
            SortRun(run.entries.data(), run.entries.size(), work_[thread].data(),
                    merging ? run.agreements.data() : nullptr);
        }
    });
    for (Run* run : waiting)
        run->sorted = true;
    std::vector<std::vector<Sortable>>().swap(work_);
}

// Merges sorted sources into `out` in one pass: a tournament of the sources' first
// entries, in which each node keeps the loser of its match and how far the loser
// agrees with the winner. When the winner's source moves on, its next entry plays
// its way up against the losers along its path, each of which, like it, is known to
// agree with the entry just written so far: the one that agrees further goes first,
// where that settles it, and the texts are read, from where both agree, only where
// it does not.
void SortedTextList::MergeInOneThread(const std::vector<Source>& sources, Entry* out) const
{
    struct Head {
        const Entry* at = nullptr;
        const Entry* end = nullptr;
        const Agreement* agreements = nullptr;  // with the one before, for `at`
    };
    std::size_t leaves = 1;
    while (leaves < sources.size())
        leaves *= 2;
    std::vector<Head> heads(leaves);
    for (std::size_t i = 0; i < sources.size(); ++i)
        heads[i] = {sources[i].first, sources[i].last, sources[i].agreements};
    const auto ended = [&](std::size_t source) { return heads[source].at == heads[source].end; };
    // Whether a's entry goes before b's, read from byte `from` on, where both agree;
    // `later` gets how far the one that goes after agrees with the other.
    const auto play = [&](std::size_t a, std::size_t b, std::size_t from, Agreement& later) {
        const Entry& x = *heads[a].at;
        const Entry& y = *heads[b].at;
        const std::string_view textX = TextOf(x);
        const std::string_view textY = TextOf(y);
        const auto agreed = AgreementOf<Agreement>(textX, textY, from);
        const int order = CompareFrom(textX, textY, AgreedBytes(agreed.extent));
        const bool aFirst = order != 0 ? order < 0 : x.offset < y.offset;
        later = aFirst ? agreed : AgreementOf<Agreement>(textY, textX, AgreedBytes(agreed.extent));
        return aFirst;
    };

    // losers[n] is the source that lost the match at node n, losers[0] the winner of all;
    // the sources are the leaves below node 1, leaf i at node leaves + i. A source that
    // has ended loses every match.
    std::vector<std::size_t> losers(leaves);
    std::vector<Agreement> agreements(leaves);  // of each loser with the winner of its match
    std::vector<std::size_t> winners(2 * leaves);
    for (std::size_t i = 0; i < leaves; ++i)
        winners[leaves + i] = i;
    for (std::size_t node = leaves - 1; node >= 1; --node) {
        const std::size_t a = winners[2 * node];
        const std::size_t b = winners[2 * node + 1];
        Agreement agreement;
        const bool aWins = ended(b) || (!ended(a) && play(a, b, 0, agreement));
        winners[node] = aWins ? a : b;
        losers[node] = aWins ? b : a;
        agreements[node] = agreement;
    }
    losers[0] = winners[1];

    for (;;) {
        std::size_t winner = losers[0];
        Head& head = heads[winner];
        if (ended(winner))
            break;
        *out++ = *head.at++;
        if (head.agreements)
            ++head.agreements;
        // How far the winner's next entry agrees with the one just written.
        Agreement agreement = !ended(winner) && head.agreements ? *head.agreements : Agreement{};
        for (std::size_t node = (leaves + winner) / 2; node >= 1; node /= 2) {
            const std::size_t loser = losers[node];
            const Agreement theirs = agreements[node];
            bool loserFirst = false;
            Agreement later = theirs;  // how far the one that goes after agrees with the other
            if (ended(loser)) {
                later = {};
            } else if (ended(winner)) {
                loserFirst = true;
                later = {};
            } else {
                const std::size_t mine = AgreedBytes(agreement.extent);
                const std::size_t their = AgreedBytes(theirs.extent);
                const bool mineSettles = agreement.extent & Settles;
                const bool theirsSettles = theirs.extent & Settles;
                if (their > mine && mineSettles) {
                    loserFirst = true;
                    later = agreement;
                } else if (their < mine && theirsSettles) {
                    // the loser stays, as far from the winner as from the entry written
                } else {
                    // Both part from the entry written at the same byte, or how far one
                    // does is not known. Their next bytes may tell: past those they hold
                    // alike, the lower goes first. Else the texts are read, from there.
                    std::size_t alike = 0;
                    bool told = false;
                    if (their == mine && mineSettles && theirsSettles) {
                        const auto& a = agreement.next;
                        const auto& b = theirs.next;
                        while (alike < a.size() && a[alike] == b[alike] && a[alike] != EndsHere && a[alike] != NotAscii)
                            ++alike;
                        told = alike < a.size() && a[alike] != b[alike] && a[alike] != NotAscii &&
                               b[alike] != NotAscii && mine + alike <= MostAgreement;
                    }
                    if (told) {
                        loserFirst = theirs.next[alike] < agreement.next[alike];
                        const Agreement& after = loserFirst ? agreement : theirs;
                        later.extent = static_cast<std::uint8_t>((mine + alike) | Settles);
                        for (std::size_t i = 0; i < later.next.size(); ++i)
                            later.next[i] = alike + i < after.next.size() ? after.next[alike + i] : NotAscii;
                    } else {
                        loserFirst = play(loser, winner, std::min(mine, their) + alike, later);
                    }
                }
            }
            agreements[node] = later;
            if (loserFirst) {
                losers[node] = winner;
                winner = loser;
                agreement = theirs;
            }
        }
        losers[0] = winner;
    }
}

// A large merge is split by ranges of the order into one part for each thread: the
// splitters come from a sample of every source, and each source is cut where they
// fall in it, so that every part merges its own pieces into its own stretch of `out`.
void SortedTextList::Merge(const std::vector<Source>& sources, Entry* out) const
{
    std::size_t total = 0;
    for (const Source& source : sources)
        total += static_cast<std::size_t>(source.last - source.first);
    const unsigned parts = Parts(total);
    if (parts == 1 || total == 0) {
        MergeInOneThread(sources, out);
        return;
    }
    const auto less = [this](const Entry& a, const Entry& b) { return Less(a, b); };
    std::vector<Entry> sample;
    for (const Source& source : sources) {
        const auto length = static_cast<std::size_t>(source.last - source.first);
        const std::size_t taken = length == 0 ? 0 : std::max<std::size_t>(1, 64 * parts * length / total);
        for (std::size_t i = 0; i < taken; ++i)
            sample.push_back(source.first[length * i / taken]);
    }
    std::sort(sample.begin(), sample.end(), less);
    const std::size_t count = sources.size();
    // cuts[part * count + source]: where the part begins in the source.
    std::vector<const Entry*> cuts((parts + 1) * count);
    for (std::size_t s = 0; s < count; ++s) {
        cuts[s] = sources[s].first;
        cuts[parts * count + s] = sources[s].last;
        for (unsigned part = 1; part < parts; ++part) {
            const Entry& splitter = sample[sample.size() * part / parts];
            cuts[part * count + s] = std::lower_bound(sources[s].first, sources[s].last, splitter, less);
        }
    }
    std::vector<std::size_t> starts(parts, 0);
    for (unsigned part = 0; part < parts; ++part) {
        for (std::size_t s = 0; s < count; ++s)
            starts[part] += static_cast<std::size_t>(cuts[part * count + s] - sources[s].first);
    }
    InParallel(parts, [&](unsigned part) {
        std::vector<Source> pieces;
        for (std::size_t s = 0; s < count; ++s) {
            const Entry* const first = cuts[part * count + s];
            const Agreement* const agreements =
                sources[s].agreements ? sources[s].agreements + (first - sources[s].first) : nullptr;
            pieces.push_back({first, cuts[(part + 1) * count + s], agreements});
        }
        MergeInOneThread(pieces, out + starts[part]);
    });
}

void SortedTextList::MergeRuns()
{
    if (settled_ == 0 && runs_.size() == 1) {
        merged_ = std::move(runs_.front().entries);  // one run is its own order
    } else {
        std::vector<Source> sources;
        if (settled_ > 0)
            sources.push_back({entries_.data(), entries_.data() + settled_, nullptr});
        for (const Run& run : runs_) {
            const Agreement* const agreements = run.agreements.empty() ? nullptr : run.agreements.data();
            sources.push_back({run.entries.data(), run.entries.data() + run.entries.size(), agreements});
        }
        merged_.resize(Count());
        Merge(sources, merged_.data());
    }
    std::vector<Run>().swap(runs_);
}

void SortedTextList::SortUnsettled()
{
    if (unsettledSorted_ || !HasUnsettled())
        return;
    FinishBackgroundSorts();
    SortRemainingRuns();
    MergeRuns();
    unsettledSorted_ = true;
}

void SortedTextList::Settle()
{
    if (!HasUnsettled())
        return;
    SortUnsettled();
    entries_.swap(merged_);
    std::vector<Entry>().swap(merged_);
    settled_ = entries_.size();
    unsettled_ = 0;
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
