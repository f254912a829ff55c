// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exporting the catalog: every book of the table, not only the titles listed, ordered
// by title, to a CSV file with a first line of the eleven column names (see
// CsvWriter.h for the format). Every value goes out byte for byte as stored; NULL
// becomes an empty value. The rows stream from the server to the file, one at a
// time, and the file is written beside its target and put in its place only when
// it is complete (ReplacingFile.h).

#include "catalog/CatalogConnection.h"
#include "catalog/LongWork.h"

#include <cstdint>
#include <string>

struct BookExport {
    enum Outcome { Exported, Failed, Cancelled };
    Outcome outcome = Failed;
    std::string reason;  // why no file was written
    std::uint64_t books = 0;
};

// Exports on the connection of the running operation.
BookExport ExportBooks(const CatalogConnection& connection, const std::string& target, LongWork& work);
