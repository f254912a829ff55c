// SPDX-License-Identifier: GPL-3.0-or-later

// The first line of an import file, and the checks of its rows.

#include "catalog/ImportChecks.h"

#include "catalog/BookColumns.h"
#include "catalog/SaveValidation.h"
#include "shell/platform/UserText.h"

#include <new>

namespace {

// Turns the first line of a CSV file into a map from book fields to value positions, then tests
// rows one by one through that map. ImportRowChecks keeps a reference to the map, so the map must
// outlive it. Rows have to arrive in file order, because each one that passes leaves its ISBN
// behind for later rows to be compared with.
std::string_view WithoutSpacesAround(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

}  // namespace

ImportHeader ReadImportHeader(const std::vector<std::string>& names)
{
    ImportHeader header;
    header.columns.count = names.size();
    // A place of 0 is both the default and a real position, so this array is what tells a named
    // column from an absent one.
    std::array<bool, BookRecord.size()> found{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = WithoutSpacesAround(names[i]);
        bool bookColumn = false;
        for (std::size_t field = 0; field < BookColumns.size(); ++field) {
            if (!SameNameIgnoringCase(name, BookColumns[field]))
                continue;
            bookColumn = true;
            // A name at positions 0 and 2 is reported here, and its place ends as 2.
            if (found[field] && !header.namedTwice)
                header.namedTwice = BookColumns[field];
            found[field] = true;
            header.columns.place[field] = i;
        }
        if (!bookColumn)
            header.columns.ignored.push_back(names[i]);
    }
    for (std::size_t field = 0; field < BookColumns.size(); ++field) {
        if (!found[field]) {
            header.missing = BookColumns[field];
            break;
        }
    }
    return header;
}

std::string IsbnKey(std::string_view isbn)
{
    // For an empty or all-space ISBN the search gives npos, and npos + 1 wraps to 0, so the key is
    // empty.
    std::string key(isbn.substr(0, isbn.find_last_not_of(' ') + 1));
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

// The shards are never destroyed: what they hold needs no more than its memory,
// which isbnMemory_ frees whole when it goes.
ImportRowChecks::ImportRowChecks(const ImportColumns& columns, const CString& loginId)
    : columns_(columns), loginId_(loginId),
      isbnLines_(std::pmr::polymorphic_allocator<IsbnShard>(&isbnMemory_).allocate(IsbnShards))
{
    // The allocation gave raw memory, so each map is constructed in place.
    for (std::size_t i = 0; i < IsbnShards; ++i)
        new (&isbnLines_[i]) IsbnShard(&isbnMemory_);
}

std::string ImportRowChecks::Check(const CsvRecord& row, CatalogForm& book)
{
    // This must come first: the places index the row's values below, and a shorter row would be
    // read past its end.
    if (row.fields.size() != columns_.count) {
        // The first line names every book column, so it names eleven or more.
        //: %1 is eleven or more.
        return UserText::Format(UserText::Plural("This row has %n values, but the first line names %1 columns.",
                                                 "This row has %n value, but the first line names %1 columns.",
                                                 row.fields.size()),
                                {std::to_string(columns_.count)});
    }
    book.LoginID = loginId_;
    for (std::size_t field = 0; field < BookRecord.size(); ++field)
        book.*BookRecord[field] = row.fields[columns_.place[field]];
    if (const char* failure = FirstFailedCheck(book))
        return UserText::Translated(failure);

    // The ISBN is taken only after the other checks, so a refused row does not block a later one.
    const std::string key = IsbnKey(book.ISBN.str());
    IsbnShard& shard = isbnLines_[std::hash<std::string_view>{}(key) % IsbnShards];
    const auto [earlier, isNew] = shard.try_emplace(std::pmr::string(key, &isbnMemory_), row.line);
    if (!isNew)
        return UserText::Format(UserText::Tr("The row on line %1 has the same ISBN."), {std::to_string(earlier->second)});
    return {};
}

std::string_view ImportRowChecks::TitleOf(const CsvRecord& row) const
{
    // A row refused for having too few values may end before its title.
    const std::size_t place = columns_.place[0];
    return place < row.fields.size() ? std::string_view(row.fields[place]) : std::string_view();
}
