// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes through the import's CSV reader: either a refusal that names a line of
// the input, or records that, written out again as CSV (with the separator the
// reader found, and with a comma), read back as the same values, record for record.

#include "FuzzSupport.h"
#include "catalog/CsvReader.h"
#include "catalog/CsvWriter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::vector<std::string>> records;
    std::optional<CsvFailure> failure;
    char separator = ',';
};

// Hands the bytes out a few at a time, so that records and quotes span reads.
Read ReadAll(std::string_view bytes, std::size_t piece)
{
    std::size_t at = 0;
    CsvReader reader([&](char* buffer, std::size_t size) -> long {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    });
    Read read;
    CsvRecord record;
    while (reader.Next(record))
        read.records.push_back(record.fields);
    read.failure = reader.Failure();
    read.separator = reader.Separator();
    return read;
}

std::string Written(const Read& read, char separator)
{
    CsvWriter writer(separator);
    for (const auto& record : read.records) {
        for (const auto& field : record)
            writer.Field(field);
        writer.EndRecord();
    }
    return writer.Take();
}

unsigned long LinesIn(std::string_view bytes)
{
    unsigned long lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        lines += bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'));
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Read read = ReadAll(bytes, 1 + size % 7);
    const Read whole = ReadAll(bytes, 1 << 16);
    Expect(read.records == whole.records && read.failure.has_value() == whole.failure.has_value(),
           "the reads' sizes change nothing");
    if (read.failure) {
        Expect(read.failure->line >= 1 && read.failure->line <= LinesIn(bytes), "a refusal names a line of the input",
               std::to_string(LinesIn(bytes)), std::to_string(read.failure->line));
        return 0;
    }
    for (char separator : {read.separator, ','}) {
        const std::string again = Written(read, separator);
        const Read reread = ReadAll(again, 1 << 16);
        Expect(!reread.failure && reread.records == read.records, "the records written out read back the same",
               bytes, again);
    }
    return 0;
}
