// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an import file must be before any of it goes to the catalog: a first line
// that names every book column, and rows that pass the checks Save runs, in the
// same order and with the same messages, then the duplicate ISBN rule against the
// rows before them. (The rule against the catalog itself needs the server; the
// import runs it on the rows that pass these.)

#include "catalog/CatalogForm.h"
#include "catalog/CsvReader.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where each book column is among a row's values, found by name in the first line
// without regard to case or to spaces around the name, in any order.
struct ImportColumns {
    std::array<std::size_t, BookRecord.size()> place{};
    std::size_t count = 0;             // the values a row must have
    std::vector<std::string> ignored;  // the first line's other names, in its order
};

// The first line read: the columns, or why it cannot serve.
struct ImportHeader {
    ImportColumns columns;
    const char* missing = nullptr;  // the first book column it does not name
    const char* namedTwice = nullptr;  // a book column it names more than once
};
ImportHeader ReadImportHeader(const std::vector<std::string>& names);

// The checks of one file's rows, in the file's order.
class ImportRowChecks {
public:
    // The rows go to the catalog with this account, which Save's checks look at too.
    ImportRowChecks(const ImportColumns& columns, const CString& loginId);
    ImportRowChecks(const ImportRowChecks&) = delete;
    ImportRowChecks& operator=(const ImportRowChecks&) = delete;

    // Why the row cannot be imported, or the empty text when it can; the book is then
    // in `book`, its fields in the form's places. A row that passes takes its ISBN.
    std::string Check(const CsvRecord& row, CatalogForm& book);

    // The row's title, for a list of refused rows; empty when the row has none.
    std::string_view TitleOf(const CsvRecord& row) const;

private:
    const ImportColumns& columns_;
    CString loginId_;
    // The ISBNs taken by the rows that passed, and the line of each: compared as the
    // catalog table compares them, ASCII letters without case and with trailing
    // spaces dropped (what ISBNs hold), so that the table's unique key refuses none.
    // A million of them are kept in shards, so that growing one moves few ISBNs at a
    // time, and every byte of them (the shards too) in memory taken in large blocks,
    // which the object lets go of at once, without taking them apart ISBN by ISBN:
    // neither keeps the window from painting for long.
    using IsbnShard = std::pmr::unordered_map<std::pmr::string, unsigned long>;
    static constexpr std::size_t IsbnShards = 256;
    std::pmr::monotonic_buffer_resource isbnMemory_;
    IsbnShard* isbnLines_;  // IsbnShards of them, in isbnMemory_
};

// An ISBN as the duplicate rule compares it.
std::string IsbnKey(std::string_view isbn);
