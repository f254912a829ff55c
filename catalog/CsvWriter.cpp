// SPDX-License-Identifier: GPL-3.0-or-later

// Writing CSV; libcsv quotes the values that need it.

#include "catalog/CsvWriter.h"

#include <csv.h>

void CsvWriter::Field(std::string_view bytes)
{
    if (!firstField_)
        text_ += separator_;
    onlyEmptyField_ = firstField_ && bytes.empty();
    firstField_ = false;

    // A byte order mark that begins the file would be dropped by a reader. The first
    // record names the separator to a reader, which counts the separators it finds
    // there outside quotes: there every one of them is quoted.
    const bool beginsWithMark = atStart_ && bytes.starts_with("\xEF\xBB\xBF");
    atStart_ = false;
    const std::string_view quoted = firstRecord_ ? std::string_view("\",;\t\r\n") : std::string_view("\"\r\n");
    if (!beginsWithMark && bytes.find(separator_) == std::string_view::npos &&
        bytes.find_first_of(quoted) == std::string_view::npos) {
        text_ += bytes;
        return;
    }
    const std::size_t start = text_.size();
    const std::size_t size = csv_write2(nullptr, 0, bytes.data(), bytes.size(), '"');
    text_.resize(start + size);
    csv_write2(text_.data() + start, size, bytes.data(), bytes.size(), '"');
}

void CsvWriter::EndRecord()
{
    // A record of one empty value would be an empty line, which readers skip.
    if (onlyEmptyField_)
        text_ += "\"\"";
    text_ += "\r\n";
    firstField_ = true;
    firstRecord_ = false;
    onlyEmptyField_ = false;
}

std::string CsvWriter::Take()
{
    std::string taken;
    taken.swap(text_);
    return taken;
}

bool CsvWriter::WriteTo(std::FILE* file)
{
    const bool written = std::fwrite(text_.data(), 1, text_.size(), file) == text_.size();
    text_.clear();
    return written;
}
