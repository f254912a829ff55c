// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The MariaDB option file of the test program's user: $HOME/.my.cnf, where HOME is a
// folder of the test's own (the test's properties set it, and MYSQL_HOME with it), so
// that no test reads or writes the real user's files.
//
//   OptionFile file("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(port) + "\n");
//   ...every connection of the program reads it...
//
// The file goes when the object goes; without one the program connects as it does
// when no option file sets anything.

#include <string>

class OptionFile {
public:
    explicit OptionFile(const std::string& text);
    ~OptionFile();
    OptionFile(const OptionFile&) = delete;
    OptionFile& operator=(const OptionFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The test's HOME, which holds the option file.
std::string TestHome();
