#include "shell/platform/SortedTextList.h"

#include <QChar>

#include <algorithm>
#include <limits>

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

}  // namespace

int SortedTextList::Compare(std::string_view a, std::string_view b)
{
    auto pa = reinterpret_cast<const unsigned char*>(a.data());
    auto pb = reinterpret_cast<const unsigned char*>(b.data());
    const auto endA = pa + a.size();
    const auto endB = pb + b.size();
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

bool SortedTextList::Less(const Entry& a, const Entry& b) const
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    const int order = Compare(TextOf(a), TextOf(b));
    if (order != 0)
        return order < 0;
    return a.offset < b.offset;  // equal texts stay in the order they were added
}

bool SortedTextList::Add(std::string_view text)
{
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    if (text.size() > limit - arena_.size())
        return false;
    const Entry entry = {sorted_ ? FoldedPrefix(text) : 0, static_cast<std::uint32_t>(arena_.size()),
                         static_cast<std::uint32_t>(text.size())};
    arena_.append(text);
    entries_.push_back(entry);
    if (!sorted_)
        settled_ = entries_.size();  // an unsorted list keeps the order of adding
    return true;
}

void SortedTextList::Clear()
{
    // Give the memory back: a list that held a million titles may hold ten next.
    std::string().swap(arena_);
    std::vector<Entry>().swap(entries_);
    settled_ = 0;
}

void SortedTextList::Settle()
{
    if (!HasUnsettled())
        return;
    const auto less = [this](const Entry& a, const Entry& b) { return Less(a, b); };
    const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    std::sort(middle, entries_.end(), less);
    std::inplace_merge(entries_.begin(), middle, entries_.end(), less);
    settled_ = entries_.size();
}

std::size_t SortedTextList::IndexOf(Key key) const
{
    const auto settledEnd = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    if (!sorted_) {
        const auto found = std::find_if(entries_.begin(), settledEnd,
                                        [&](const Entry& e) { return e.offset == key.offset; });
        return found == settledEnd ? npos : static_cast<std::size_t>(found - entries_.begin());
    }
    if (std::size_t(key.offset) + key.length > arena_.size())
        return npos;
    const Entry wanted = {FoldedPrefix({arena_.data() + key.offset, key.length}), key.offset, key.length};
    const auto found = std::lower_bound(entries_.begin(), settledEnd, wanted,
                                        [this](const Entry& a, const Entry& b) { return Less(a, b); });
    if (found == settledEnd || found->offset != key.offset)
        return npos;
    return static_cast<std::size_t>(found - entries_.begin());
}
