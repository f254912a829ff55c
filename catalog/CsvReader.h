// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a CSV file one record at a time, every value byte for byte as the file
// holds it: nothing is trimmed, a line break inside quotes stays as it was (CR LF,
// LF or CR), and NUL bytes and bytes that are not UTF-8 are bytes like any other.
// The file is read in pieces as the records are taken, never held whole.
//
// The reading follows RFC 4180, with what spreadsheets write besides: a UTF-8 byte
// order mark before the first record is dropped; a record may end with CR LF, LF
// or CR; empty lines between records are skipped; the last record needs no line
// break. The separator is the one of comma, semicolon and tab that the first line
// holds most often outside quotes (a comma when it holds none).
//
// A file that breaks the format is refused at the first fault, with the line it is
// on: a first line that is not text (a binary file), a quote inside a value that
// did not begin with one or a closing quote followed by more than a separator or
// a line break, a quote that is never closed, or a record longer than any catalog
// can take.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One record: its values, and the line of the file on which it begins, counted as
// a text editor counts lines (the first is 1; CR LF, LF and CR each end one).
struct CsvRecord {
    unsigned long line = 0;
    std::vector<std::string> fields;
};

// Why a file is not read to its end.
struct CsvFailure {
    enum Kind {
        NotText,        // the first line holds bytes that no text holds (a binary file)
        StrayQuote,     // a quote where a value cannot have one
        UnclosedQuote,  // a quote opens a value and the file ends inside it
        TooLong,        // a record longer than MaxRecordBytes
        ReadError,      // the file itself could not be read
    };
    Kind kind;
    unsigned long line;  // where: for UnclosedQuote the line on which the quote opened
};

class CsvReader {
public:
    // Reads up to `size` bytes into `buffer`: how many it read, 0 at the end of the
    // file, or -1 when the file cannot be read.
    using Source = std::function<long(char* buffer, std::size_t size)>;

    // A record may hold this many bytes (its values and their bookkeeping); the
    // longest a catalog column takes is far less.
    static constexpr std::size_t MaxRecordBytes = 16u << 20;

    explicit CsvReader(Source source);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record into `record`; false after the last one or at a failure.
    bool Next(CsvRecord& record);
    // Why the reading stopped early, once Next has given false; nothing at the end.
    const std::optional<CsvFailure>& Failure() const { return failure_; }

    // The separator found in the first line (known once the first record is read).
    char Separator() const { return separator_; }
    // How many bytes of the file have been read, for a progress bar.
    std::uint64_t BytesRead() const { return bytesRead_; }

    // What libcsv calls back with, defined beside the reader.
    struct Parser;

private:
    bool Refill();
    bool ReadFirstLine();
    unsigned long LineOf(std::size_t position) const;
    bool Feed(const char* bytes, std::size_t size);
    bool FeedNextLine();
    void Fail(CsvFailure::Kind kind, unsigned long line);

    Source source_;
    std::unique_ptr<Parser> parser_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the bytes of buffer_ not yet given to the parser
    std::size_t end_ = 0;
    bool sourceEnded_ = false;
    bool finished_ = false;
    bool started_ = false;
    char separator_ = ',';
    std::uint64_t bytesRead_ = 0;
    std::optional<CsvFailure> failure_;
};
