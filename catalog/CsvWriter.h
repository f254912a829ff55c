// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing CSV as RFC 4180 has it: values between separators, CR LF after each
// record, and a value between quotes, with its quotes doubled, when it holds the
// separator, a quote, a CR or an LF (in the first record also a comma, semicolon
// or tab, from which a reader tells the separator; and first in the file one that
// begins with a UTF-8 byte order mark, which readers drop there). Every other byte goes out as it is: NUL
// bytes, bytes that are not UTF-8, spaces at either end. No byte order mark is
// written. CsvReader reads back the same values.
//
// The text collects in the writer until the caller takes it or writes it to a
// file, so a file is written in large pieces however short its values are.

#include <cstdio>
#include <string>
#include <string_view>

class CsvWriter {
public:
    explicit CsvWriter(char separator = ',') : separator_(separator) {}

    // The next value of the current record.
    void Field(std::string_view bytes);
    // Ends the current record.
    void EndRecord();

    // How many bytes wait to be taken.
    std::size_t Pending() const { return text_.size(); }
    // The text written since the last Take or WriteTo.
    std::string Take();
    // Writes the waiting text to the file; false when the file took less.
    bool WriteTo(std::FILE* file);

private:
    char separator_;
    std::string text_;
    bool firstField_ = true;
    bool onlyEmptyField_ = false;  // the record so far is one empty value
    bool atStart_ = true;          // nothing written yet
    bool firstRecord_ = true;
};
