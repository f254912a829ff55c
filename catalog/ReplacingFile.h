// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file written beside its target under another name and renamed over the target
// once it is complete, so that a file already there is never left half-written: it
// stays as it was until the new one replaces it whole. Whatever does not complete
// (a failure, a Cancel, the object let go first) removes the partial file.

#include <cstdio>
#include <string>

class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Null when the file beside the target could not be made (Failure says why).
    std::FILE* File() const { return file_; }
    // Writes what is left, makes sure it is on the disk and puts it in the target's
    // place; false when any of that failed.
    bool Complete();
    // Why it failed, as the end of a sentence: "there is no room left on the disk".
    std::string Failure() const;
    // Notes a failure of the caller's writing (the errno of a short fwrite).
    void NoteFailure(int error) { error_ = error; }

private:
    std::string target_;
    std::string partial_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};
