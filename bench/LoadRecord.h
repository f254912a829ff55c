// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One catalog operation of a client of the load benchmark, as the client writes it
// and the benchmark reads it back: one line of tab-separated fields,
//
//   operation  start  duration  outcome  title  isbn  remarks
//
// start and duration in microseconds, start from the moment every client began.
// The outcome says what the dialog showed: "ok" for no box, else the meaning of the
// first box ("added", "duplicate", ...), and the later boxes' after a "+". The
// values are the ones the client made, which hold no tab and no line break.

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct LoadRecord {
    std::string operation;  // one of LoadOperations
    std::int64_t startUs = 0;
    std::int64_t durationUs = 0;
    std::string outcome;
    std::string title, isbn, remarks;
};

// The operations, in the order of the benchmark's table.
inline const std::vector<std::string> LoadOperations = {"login", "search", "open", "save-new", "save-opened",
                                                        "delete"};

inline std::string ToLine(const LoadRecord& record)
{
    return record.operation + '\t' + std::to_string(record.startUs) + '\t' + std::to_string(record.durationUs) +
           '\t' + record.outcome + '\t' + record.title + '\t' + record.isbn + '\t' + record.remarks + '\n';
}

inline std::optional<LoadRecord> FromLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (line.ends_with('\t'))
        fields.emplace_back();
    if (fields.size() != 7)
        return std::nullopt;
    LoadRecord record{fields[0], 0, 0, fields[3], fields[4], fields[5], fields[6]};
    std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), record.startUs);
    std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), record.durationUs);
    return record;
}
