// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

// Refuses to go on unless HOME and MYSQL_HOME are set and equal; the empty string returned then
// leaves path_ empty, so nothing is written or removed.
std::string TestHome()
{
    const char* home = std::getenv("HOME");
    const char* mysqlHome = std::getenv("MYSQL_HOME");
    if (!home || !mysqlHome || std::string(home) != mysqlHome) {
        ADD_FAILURE() << "HOME and MYSQL_HOME must name the test's own folder: run the test through ctest";
        return {};
    }
    std::filesystem::create_directories(home);
    return home;
}

OptionFile::OptionFile(const std::string& text)
{
    const std::string home = TestHome();
    if (home.empty())
        return;
    path_ = home + "/.my.cnf";
    // The temporary stream closes at the semicolon, so the text is written out before the
    // constructor returns.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
}

OptionFile::~OptionFile()
{
    if (!path_.empty()) {
        // With an error_code, remove reports failure without throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}
