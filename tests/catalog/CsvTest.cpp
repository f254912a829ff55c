// SPDX-License-Identifier: GPL-3.0-or-later

// CSV read and written byte for byte: what the writer writes the reader gives back,
// whatever the values hold; what spreadsheets write besides reads as they meant it;
// and a file that is not CSV is refused at the line of its fault.

#include "catalog/CsvReader.h"
#include "catalog/CsvWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Records = std::vector<std::vector<std::string>>;

// A reader over bytes in memory, handing them out `piece` bytes at a time, so that
// a record split between two reads is read as one.
struct Bytes {
    std::string text;
    std::size_t piece;
    // Where the next read starts. Once it reaches the end of the text, each call hands out 0
    // bytes, which stands for the end of the input.
    std::size_t at = 0;

    long operator()(char* buffer, std::size_t size)
    {
        // The smallest of the reader's room, the piece and what is left: 7 bytes in pieces of 3 go
        // out as 3, 3, 1 and then 0.
        const std::size_t n = std::min({size, piece, text.size() - at});
        std::copy_n(text.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    }
};

// All that one reader gave: records and lines run in parallel, so lines[i] is the line on which
// records[i] begins. Records read before a failure stay here beside it.
struct Read {
    Records records;
    std::vector<unsigned long> lines;
    std::optional<CsvFailure> failure;
    char separator = 0;
};

Read ReadAll(const std::string& text, std::size_t piece = 1 << 16)
{
    CsvReader reader(Bytes{text, piece});
    Read read;
    CsvRecord record;
    while (reader.Next(record)) {
        read.records.push_back(record.fields);
        read.lines.push_back(record.line);
    }
    // Asked only once Next has returned false, which it does both at a proper end and at a fault;
    // the failure alone tells the two apart.
    read.failure = reader.Failure();
    read.separator = reader.Separator();
    return read;
}

std::string Written(const Records& records, char separator = ',')
{
    CsvWriter writer(separator);
    for (const auto& record : records) {
        for (const auto& field : record)
            writer.Field(field);
        writer.EndRecord();
    }
    return writer.Take();
}

TEST(CsvWriter, QuotesOnlyTheValuesThatNeedItAndEndsEveryRecordWithCrLf)
{
    // A space at the end of a value needs no quotes, but a lone CR or LF does, since a reader
    // takes either for the end of a record. Quotes inside a value are doubled, and an empty value
    // beside others is written as nothing at all.
    EXPECT_EQ(Written({{"Title", "Author"}, {"plain", "with space "}, {"a,b", "say \"hi\""}, {"one\r\ntwo", "cr\r"},
                       {"lf\n", ""}, {"semi;colon", "tab\there"}}),
              "Title,Author\r\nplain,with space \r\n\"a,b\",\"say \"\"hi\"\"\"\r\n\"one\r\ntwo\",\"cr\r\"\r\n"
              "\"lf\n\",\r\nsemi;colon,tab\there\r\n");
    // With another separator, that one is quoted and the comma is not, but in the
    // first record, from which a reader tells the separator, all three are.
    EXPECT_EQ(Written({{"h1", "h2"}, {"a,b", "c;d"}}, ';'), "h1;h2\r\na,b;\"c;d\"\r\n");
    EXPECT_EQ(Written({{"a,b", "c;d", "e\tf"}}, ';'), "\"a,b\";\"c;d\";\"e\tf\"\r\n");
    // So is a byte order mark at the start, which a reader would drop.
    EXPECT_EQ(Written({{"\xEF\xBB\xBFx", "\xEF\xBB\xBFy"}}), "\"\xEF\xBB\xBFx\",\xEF\xBB\xBFy\r\n");
    // A record of one empty value is no empty line, which readers skip.
    EXPECT_EQ(Written({{""}}), "\"\"\r\n");
}

TEST(CsvWriter, WritesNulAndBytesThatAreNotUtf8AsTheyAre)
{
    // The s suffix keeps the whole length on both sides; a plain literal turned into a string
    // would stop at the NUL, and the test would compare only the bytes before it.
    EXPECT_EQ(Written({{"nul\0in"s, "\xE9\xFF"}}), "nul\0in,\xE9\xFF\r\n"s);
}

// Each value alone, and all of them in one record, in every size of read.
TEST(Csv, WhatTheWriterWritesTheReaderGivesBack)
{
    // The last value doubles to 80000 quotes plus the two around it, more than the largest piece
    // of 65536, so even that size splits a record. The byte order mark stands in a literal of its
    // own because the b after it would otherwise be read as another hex digit.
    const std::vector<std::string> values = {
        "", " ", "  spaces around  ", "\t", ",", ";", "\"", "\"\"", "\"quoted\"", "a\"b", "\r\n", "\n", "\r",
        "\n\r", "a\r\n\r\nb", "\0"s, "nul\0inside"s, "\xE9\xFF", "caf\xC3", "\xEF\xBB\xBF" "bom inside",
        "\xE2\x80\xA8 line separator", std::string(40000, 'x'), std::string(40000, '"'),
    };
    // The plain header has to come first: the reader refuses a first line that holds a NUL or is
    // not UTF-8, and some of the values are just that.
    Records records = {{"Title", "Remarks"}};
    for (const auto& value : values)
        records.push_back({"t", value});
    records.push_back(values);
    const std::string text = Written(records);
    // In pieces of one byte, every CR LF and every doubled quote falls into two reads.
    for (std::size_t piece : {1ul, 2ul, 3ul, 7ul, 4096ul, 1ul << 16}) {
        const Read read = ReadAll(text, piece);
        EXPECT_FALSE(read.failure) << "piece " << piece;
        EXPECT_EQ(read.records, records) << "piece " << piece;
    }
}

TEST(CsvReader, ReadsWhatSpreadsheetsWrite)
{
    struct Case {
        const char* name;
        std::string text;
        Records expected;
        char separator;
    };
    // The separator is told from the first record alone. After "Title", which has none, the comma
    // is taken, so the semicolon in "Dune;1" stays part of the value. The last record needs no
    // line end, as "e,f" shows.
    const Case cases[] = {
        {"a byte order mark is dropped", "\xEF\xBB\xBFTitle,ISBN\r\nDune,1\r\n", {{"Title", "ISBN"}, {"Dune", "1"}}, ','},
        {"semicolons", "Title;ISBN\nDune, 2nd;1\n", {{"Title", "ISBN"}, {"Dune, 2nd", "1"}}, ';'},
        {"tabs", "Title\tISBN\r\n\"a\tb\"\t1\r\n", {{"Title", "ISBN"}, {"a\tb", "1"}}, '\t'},
        {"the most frequent separator wins", "Title;ISBN;\"a,b\"\n", {{"Title", "ISBN", "a,b"}}, ';'},
        {"a separator inside quotes does not count", "\"a;b;c\",d\n", {{"a;b;c", "d"}}, ','},
        {"one name: a comma", "Title\nDune;1\n", {{"Title"}, {"Dune;1"}}, ','},
        {"LF and CR end records too", "a,b\nc,d\re,f", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, ','},
        {"empty lines are skipped", "a,b\r\n\r\n\nc,d\r\n\r\n", {{"a", "b"}, {"c", "d"}}, ','},
        {"an empty value at the end", "a,\r\n", {{"a", ""}}, ','},
        {"spaces are kept", " a , b \n", {{" a ", " b "}}, ','},
        {"quoted empty values", "\"\",\"\"\n", {{"", ""}}, ','},
        {"a quoted value may hold every line break", "a,\"1\r\n2\n3\r4\"\n", {{"a", "1\r\n2\n3\r4"}}, ','},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.text);
        EXPECT_FALSE(read.failure) << c.name;
        EXPECT_EQ(read.records, c.expected) << c.name;
        EXPECT_EQ(read.separator, c.separator) << c.name;
    }
}

TEST(CsvReader, NumbersRecordsByTheLineTheyBeginOn)
{
    const Read read = ReadAll("h1,h2\r\nr1,\"two\r\nlines\"\r\n\r\nr3,x\nr4,\"a\rb\"\rr5,y");
    EXPECT_FALSE(read.failure);
    // The parentheses keep the macro from taking the commas in the braces for its own.
    EXPECT_EQ(read.lines, (std::vector<unsigned long>{1, 2, 5, 6, 8}));
}

TEST(CsvReader, RefusesAFileThatIsNotCsvAtTheLineOfItsFault)
{
    struct Case {
        const char* name;
        std::string text;
        CsvFailure::Kind kind;
        unsigned long line;
        std::size_t recordsBefore;
    };
    const Case cases[] = {
        {"a quote that is never closed", "h1,h2\r\na,b\r\nc,\"open\r\nand on\r\n", CsvFailure::UnclosedQuote, 3, 2},
        {"a quote inside a plain value", "h1,h2\na,b\nc,d\"e\n", CsvFailure::StrayQuote, 3, 2},
        {"text after a closing quote", "h1,h2\na,\"b\"c\n", CsvFailure::StrayQuote, 2, 1},
        {"a space after a closing quote", "h1,h2\na,\"b\" \n", CsvFailure::StrayQuote, 2, 1},
        {"a binary file", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, CsvFailure::NotText, 1, 0},
        {"a first line with a NUL", "Title,\0ISBN\nx,y\n"s, CsvFailure::NotText, 1, 0},
        {"a first line that is not UTF-8", "Title,\xE9\nx,y\n", CsvFailure::NotText, 1, 0},
        {"UTF-16", "\xFF\xFET\0i\0t\0l\0e\0"s, CsvFailure::NotText, 1, 0},
        {"a record past the limit", "h\n\"" + std::string(CsvReader::MaxRecordBytes + 1, 'x') + "\"\n",
         CsvFailure::TooLong, 2, 1},
        {"a line of nothing but separators", "h\n" + std::string(CsvReader::MaxRecordBytes / 16, ','),
         CsvFailure::TooLong, 2, 1},
    };
    for (const Case& c : cases) {
        // Small pieces make the overlong records arrive over many reads, so the limit must hold
        // across them.
        const Read read = ReadAll(c.text, 4096);
        // An assertion that ends the test here, because the lines below look into the failure.
        ASSERT_TRUE(read.failure) << c.name;
        EXPECT_EQ(read.failure->kind, c.kind) << c.name;
        EXPECT_EQ(read.failure->line, c.line) << c.name;
        EXPECT_EQ(read.records.size(), c.recordsBefore) << c.name;
    }
}

TEST(CsvReader, AnEmptyFileHasNoRecordAndNoFault)
{
    // Nothing at all, a mark that is dropped, and empty lines that are skipped: none of them may
    // turn into a record of one empty value.
    for (const std::string text : {"", "\xEF\xBB\xBF", "\r\n\r\n"}) {
        const Read read = ReadAll(text);
        EXPECT_FALSE(read.failure);
        EXPECT_TRUE(read.records.empty());
    }
}

TEST(CsvReader, AFileThatCannotBeReadIsRefused)
{
    int calls = 0;
    CsvReader reader([&](char* buffer, std::size_t) -> long {
        // The first read stops inside the second record: "a,b" is complete, "c" only begun.
        if (calls++ == 0) {
            std::copy_n("a,b\r\nc", 6, buffer);
            return 6;
        }
        // A negative count is an error, where 0 would be the end. The begun "c" must then not be
        // given as a last record, as it would be at a proper end.
        return -1;
    });
    CsvRecord record;
    EXPECT_TRUE(reader.Next(record));
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failure());
    EXPECT_EQ(reader.Failure()->kind, CsvFailure::ReadError);
}

}  // namespace
