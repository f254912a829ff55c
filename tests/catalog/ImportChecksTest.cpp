// SPDX-License-Identifier: GPL-3.0-or-later

// The first line of an import file and the checks of its rows: the columns found
// by name in any order and case, every Save check with Save's own message, the
// duplicate ISBN rule against earlier rows, and rows of the wrong length.

#include "catalog/ImportChecks.h"

#include "catalog/BookColumns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The book columns' names as a vector, in the catalog's own order. The tests pass it as a first
// line or change a copy of it, so value i of PassingValues falls under column i.
const std::vector<std::string> Names(BookColumns.begin(), BookColumns.end());

// A row that passes all checks, in the order of Names. The cases change values by their place: 0
// is the title, 1 the author, 2 the publisher, 4 the catalog number, 5 the price, 6 the date, 9
// the location and 10 the remarks. Title and ISBN are parameters so that a test can make rows that
// agree or differ in ISBN.
std::vector<std::string> PassingValues(const std::string& title, const std::string& isbn)
{
    return {title, "Ursula K. Le Guin", "Ace Books", isbn, "LG-0042", "12.50", "2004-12-31",
            "S1", "SF", "Shelf 3", "First edition."};
}

TEST(ImportHeader, FindsTheBookColumnsByNameInAnyOrderAndCase)
{
    const ImportHeader header = ReadImportHeader({"remarks", " Shelf mark ", "ISBN ", "TITLE", "author", "Publisher",
                                                  "catalogno", "PRICE", "datepurchased", "StoreId", "categoryID",
                                                  "LocationID", "Notes"});
    EXPECT_EQ(header.missing, nullptr);
    EXPECT_EQ(header.namedTwice, nullptr);
    // Columns that are no book columns count too: eleven found and two ignored give 13. A row's
    // length is held to this count.
    EXPECT_EQ(header.columns.count, 13u);
    // Place i tells where in the line book column i stands. Title, the first book column, is the
    // fourth name, so place[0] is 3; Remarks, the last, opens the line, so place[10] is 0. "ISBN "
    // is found although a space follows it.
    EXPECT_EQ(header.columns.place, (std::array<std::size_t, 11>{3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 0}));
    // Ignored names are kept as they were written, spaces included.
    EXPECT_EQ(header.columns.ignored, (std::vector<std::string>{" Shelf mark ", "Notes"}));
}

TEST(ImportHeader, NamesTheFirstMissingColumnAndOneNamedTwice)
{
    std::vector<std::string> withoutPrice = Names;
    // Place 5 of the book columns is Price.
    withoutPrice.erase(withoutPrice.begin() + 5);
    EXPECT_STREQ(ReadImportHeader(withoutPrice).missing, "Price");
    // With no names at all every column is missing, and the first in catalog order is the one
    // reported.
    EXPECT_STREQ(ReadImportHeader({}).missing, "Title");

    std::vector<std::string> isbnTwice = Names;
    // The second ISBN is in lower case, yet it counts as the same column. The message uses the
    // program's spelling, and nothing is missing, so the two findings stay apart.
    isbnTwice.push_back("isbn");
    EXPECT_EQ(ReadImportHeader(isbnTwice).missing, nullptr);
    EXPECT_STREQ(ReadImportHeader(isbnTwice).namedTwice, "ISBN");
}

// One change to a row that otherwise passes, and the reason it must be refused for.
struct RowCase {
    std::string name;
    std::function<void(std::vector<std::string>&)> change;
    std::string reason;  // empty: the row passes
};

TEST(ImportRowChecks, GiveSavesMessagesInSavesOrder)
{
    const std::vector<RowCase> cases = {
        {"a complete row", [](auto&) {}, ""},
        {"an empty author", [](auto& v) { v[1] = ""; }, "All input fields cannot be blank!"},
        {"an empty remark", [](auto& v) { v[10] = ""; }, "All input fields cannot be blank!"},
        {"blank beats long", [](auto& v) { v[0] = std::string(81, 'x'); v[9] = ""; }, "All input fields cannot be blank!"},
        {"an 81-byte title", [](auto& v) { v[0] = std::string(81, 'x'); },
         "Title, Author and Publisher maximum length 80 only!"},
        {"an 80-byte publisher", [](auto& v) { v[2] = std::string(80, 'x'); }, ""},
        {"a 41-byte location", [](auto& v) { v[9] = std::string(41, 'x'); },
         "Store, Category and Location maximum length 40 only!"},
        {"1025 bytes of remarks", [](auto& v) { v[10] = std::string(1025, 'x'); }, "Notes maximum length 1024 only!"},
        {"a price with a comma", [](auto& v) { v[5] = "12,50"; }, "Price must be numeric!"},
        {"a price with a space", [](auto& v) { v[5] = " 12"; }, "Price must be numeric!"},
        {"a date with slashes", [](auto& v) { v[6] = "2004/12/31"; }, "Date format is YYYY:MM:DD!"},
        {"price before date", [](auto& v) { v[5] = "x"; v[6] = "y"; }, "Price must be numeric!"},
        {"a 40,000-byte catalog number", [](auto& v) { v[4] = std::string(40000, 'n'); }, ""},
        {"a short row", [](auto& v) { v.pop_back(); }, "This row has 10 values, but the first line names 11 columns."},
        {"a long row", [](auto& v) { v.push_back(""); }, "This row has 12 values, but the first line names 11 columns."},
        {"one value", [](auto& v) { v.resize(1); }, "This row has 1 value, but the first line names 11 columns."},
    };
    const ImportHeader header = ReadImportHeader(Names);
    for (const RowCase& c : cases) {
        // Each case needs its own checks. They remember the ISBNs of rows that passed, and the
        // cases share one ISBN, so a shared object would refuse the second passing row as a
        // duplicate.
        ImportRowChecks checks(header.columns, "reader");
        // The change comes after the row is built and may alter its length: pop_back leaves 10
        // values for 11 columns.
        CsvRecord row{2, PassingValues("A Wizard of Earthsea", "978-0-553-38304-6")};
        c.change(row.fields);
        CatalogForm book;
        EXPECT_EQ(checks.Check(row, book), c.reason) << c.name;
        // Only a row that passes is expected to have filled the form, so the author is compared
        // for those cases alone.
        if (c.reason.empty()) {
            EXPECT_EQ(book.Author.str(), row.fields[1]) << c.name;
        }
    }
}

TEST(ImportRowChecks, RefuseAnIsbnThatAnEarlierPassingRowTook)
{
    const ImportHeader header = ReadImportHeader(Names);
    // One object serves the whole test, because the duplicate rule depends on the rows it has seen
    // before.
    ImportRowChecks checks(header.columns, "reader");
    CatalogForm book;
    const auto check = [&](unsigned long line, const std::string& title, const std::string& isbn) {
        return checks.Check(CsvRecord{line, PassingValues(title, isbn)}, book);
    };
    EXPECT_EQ(check(2, "One", "978-0-00-000001-x"), "");
    EXPECT_EQ(check(3, "Two", "978-0-00-000001-x"), "The row on line 2 has the same ISBN.");
    // The catalog's collation holds case and trailing spaces equal.
    EXPECT_EQ(check(4, "Three", "978-0-00-000001-X  "), "The row on line 2 has the same ISBN.");
    // A row refused for another reason takes no ISBN.
    CsvRecord refused{5, PassingValues("Four", "978-0-00-000002-0")};
    refused.fields[5] = "free";
    EXPECT_EQ(checks.Check(refused, book), "Price must be numeric!");
    EXPECT_EQ(check(6, "Five", "978-0-00-000002-0"), "");
    EXPECT_EQ(check(7, "Six", " 978-0-00-000002-0"), "");
}

TEST(ImportRowChecks, TheAccountIsChecked)
{
    const ImportHeader header = ReadImportHeader(Names);
    // The Login ID is given once for all rows, yet its absence is reported by the check of a row
    // that is otherwise complete.
    ImportRowChecks checks(header.columns, "");
    CatalogForm book;
    EXPECT_EQ(checks.Check(CsvRecord{2, PassingValues("One", "1")}, book), "Please enter Login ID!");
}

}  // namespace
