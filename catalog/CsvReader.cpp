// SPDX-License-Identifier: GPL-3.0-or-later

// Reading CSV over libcsv. The file goes to the parser one line at a time (each
// piece ends with a CR or an LF), so that a record's first line is known: a record
// ends only at a line break, and one begins with the first piece after the last
// record that holds more than the line break itself.

#include "catalog/CsvReader.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t ReadBytes = 64 * 1024;
constexpr std::array<char, 3> Separators = {',', ';', '\t'};
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Spaces belong to the values: none is ever trimmed.
int NoSpaces(unsigned char)
{
    return 0;
}

// libcsv grows a value's buffer with this; past the limit it fails, and the parser
// reports that it ran out of memory.
void* LimitedRealloc(void* old, std::size_t size)
{
    if (size > CsvReader::MaxRecordBytes)
        return nullptr;
    return std::realloc(old, size);
}

// Whether the bytes are UTF-8 text without control characters other than tab:
// what a first line of names holds, and what no binary file's first line does.
bool IsText(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        std::size_t length;
        unsigned lowest;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        unsigned code = c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The separator of the first line: the candidate it holds most often outside quotes.
char SeparatorOf(std::string_view firstLine)
{
    std::array<std::size_t, Separators.size()> counts{};
    bool quoted = false;
    for (char c : firstLine) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            for (std::size_t i = 0; i < Separators.size(); ++i)
                counts[i] += c == Separators[i];
    }
    const auto most = std::max_element(counts.begin(), counts.end());  // the first of equals
    return Separators[static_cast<std::size_t>(most - counts.begin())];
}

}  // namespace

struct CsvReader::Parser {
    csv_parser csv{};
    CsvRecord record;
    std::size_t recordBytes = 0;
    bool inRecord = false;  // a piece of the current record has been fed
    bool recordDone = false;
    bool tooLong = false;
    unsigned long line = 1;       // the line of the next piece
    bool lastWasCr = false;       // an LF right after a CR ends no further line
    unsigned long quoteLine = 0;  // where the open quoted value began, 0 when none is open

    Parser()
    {
        csv_init(&csv, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_space_func(&csv, NoSpaces);  // a record ends at CR or LF, libcsv's own choice
        csv_set_realloc_func(&csv, LimitedRealloc);
        csv_set_blk_size(&csv, 4096);
    }
    ~Parser() { csv_free(&csv); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    static void OnField(void* bytes, std::size_t size, void* self)
    {
        auto& parser = *static_cast<Parser*>(self);
        // Each value costs its bytes and a string's bookkeeping, so that a line of
        // nothing but separators is bounded too.
        parser.recordBytes += size + sizeof(std::string);
        if (parser.recordBytes > MaxRecordBytes) {
            parser.tooLong = true;
            return;
        }
        parser.record.fields.emplace_back(static_cast<const char*>(bytes), size);
    }

    static void OnRecordEnd(int, void* self)
    {
        auto& parser = *static_cast<Parser*>(self);
        parser.recordDone = true;
        parser.inRecord = false;
    }

    // Feeds one piece; false when the parser refused it.
    bool Feed(const char* bytes, std::size_t size)
    {
        return csv_parse(&csv, bytes, size, OnField, OnRecordEnd, this) == size && !tooLong;
    }

    bool Finish() { return csv_fini(&csv, OnField, OnRecordEnd, this) == 0 && csv_error(&csv) == CSV_SUCCESS; }

    // After a piece: where an open quote began, and the line the next piece is on.
    void NoteOpenQuote()
    {
        if (!csv.quoted)
            quoteLine = 0;
        else if (quoteLine == 0)
            quoteLine = line;
    }

    void PieceDone(char last)
    {
        NoteOpenQuote();
        if (last == '\r' || (last == '\n' && !lastWasCr))
            ++line;
        lastWasCr = last == '\r';
    }
};

CsvReader::CsvReader(Source source) : source_(std::move(source)), parser_(std::make_unique<Parser>()) {}

CsvReader::~CsvReader() = default;

void CsvReader::Fail(CsvFailure::Kind kind, unsigned long line)
{
    failure_ = CsvFailure{kind, line};
    finished_ = true;
}

// Reads more of the file after the bytes not yet fed, which move to the front.
bool CsvReader::Refill()
{
    if (sourceEnded_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < ReadBytes)
        buffer_.resize(end_ + ReadBytes);
    const long read = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (read < 0) {
        Fail(CsvFailure::ReadError, parser_->line);
        return false;
    }
    if (read == 0) {
        sourceEnded_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(read);
    bytesRead_ += static_cast<std::uint64_t>(read);
    return true;
}

// Reads the first record's first line whole: it is checked for being text, and it
// names the separator. A byte order mark before it is dropped, and empty lines
// before it are skipped, as the parser skips them.
bool CsvReader::ReadFirstLine()
{
    while (end_ < ByteOrderMark.size() && Refill()) {
    }
    if (std::string_view(buffer_.data(), end_).starts_with(ByteOrderMark))
        begin_ = ByteOrderMark.size();
    std::size_t start = begin_;
    std::size_t scanned = begin_;
    bool quoted = false;
    for (;;) {
        for (; scanned < end_; ++scanned) {
            const char c = buffer_[scanned];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && IsLineBreak(c) && scanned == start)
                ++start;
            else if (!quoted && IsLineBreak(c))
                break;
        }
        if (scanned < end_)
            break;
        // Refill moves the bytes not yet fed to the front of the buffer.
        const std::size_t fed = begin_;
        const bool more = Refill();
        start -= fed;
        scanned -= fed;
        if (!more)
            break;
        if (scanned - start > MaxRecordBytes) {
            Fail(CsvFailure::TooLong, parser_->line);
            return false;
        }
    }
    if (failure_)
        return false;
    const std::string_view firstLine(buffer_.data() + start, scanned - start);
    // Outside quotes the line breaks end it; inside them they are the names' own.
    std::string withoutBreaks;
    for (char c : firstLine)
        if (!IsLineBreak(c))
            withoutBreaks += c;
    if (!IsText(withoutBreaks)) {
        Fail(CsvFailure::NotText, LineOf(start));
        return false;
    }
    separator_ = SeparatorOf(firstLine);
    csv_set_delim(&parser_->csv, static_cast<unsigned char>(separator_));
    return true;
}

// The line on which a byte of the buffer is, before any of it has been fed.
unsigned long CsvReader::LineOf(std::size_t position) const
{
    unsigned long line = 1;
    for (std::size_t i = begin_; i < position; ++i)
        line += buffer_[i] == '\r' || (buffer_[i] == '\n' && (i == begin_ || buffer_[i - 1] != '\r'));
    return line;
}

// Feeds one piece of the file, which ends with a line break unless it is the last
// one read so far; false, with the failure noted, when the parser refused it.
bool CsvReader::Feed(const char* bytes, std::size_t size)
{
    Parser& parser = *parser_;
    if (!parser.inRecord && !(size == 1 && IsLineBreak(bytes[0]))) {
        parser.inRecord = true;
        parser.record.line = parser.line;
    }
    if (parser.Feed(bytes, size))
        return true;
    if (parser.tooLong || csv_error(&parser.csv) == CSV_ENOMEM)
        Fail(CsvFailure::TooLong, parser.record.line);
    else
        Fail(CsvFailure::StrayQuote, parser.line);
    return false;
}

// Feeds the bytes up to and including the next line break, reading more of the
// file as needed; false when the file has ended or the reading failed.
bool CsvReader::FeedNextLine()
{
    for (;;) {
        const char* first = buffer_.data() + begin_;
        const char* last = buffer_.data() + end_;
        const char* lineBreak = std::find_if(first, last, IsLineBreak);
        if (lineBreak != last) {
            const std::size_t size = static_cast<std::size_t>(lineBreak - first) + 1;
            if (!Feed(first, size))
                return false;
            begin_ += size;
            parser_->PieceDone(*lineBreak);
            return true;
        }
        // No line break in what was read: feed what there is and read on.
        if (first != last) {
            if (!Feed(first, static_cast<std::size_t>(last - first)))
                return false;
            parser_->NoteOpenQuote();
            begin_ = end_;
        }
        if (!Refill())
            return false;
    }
}

bool CsvReader::Next(CsvRecord& record)
{
    if (finished_)
        return false;
    Parser& parser = *parser_;
    if (!started_) {
        started_ = true;
        Refill();
        if (failure_ || !ReadFirstLine())
            return false;
    }
    parser.record.fields.clear();
    parser.recordBytes = 0;
    parser.recordDone = false;
    while (!parser.recordDone) {
        if (FeedNextLine())
            continue;
        if (failure_)
            return false;
        // The end of the file ends the last record, unless a quote is still open.
        const unsigned long quoteLine = parser.quoteLine ? parser.quoteLine : parser.line;
        const bool finished = parser.Finish();
        finished_ = true;
        if (!finished) {
            Fail(parser.tooLong ? CsvFailure::TooLong : CsvFailure::UnclosedQuote,
                 parser.tooLong ? parser.record.line : quoteLine);
            return false;
        }
        if (!parser.recordDone)
            return false;
    }
    record.line = parser.record.line;
    record.fields.swap(parser.record.fields);
    return true;
}
