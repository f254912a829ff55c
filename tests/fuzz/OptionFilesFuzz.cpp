// SPDX-License-Identifier: GPL-3.0-or-later

// Random option files through the program's reading of a setting: it gives the value
// that the client library, having read the same file, gives it. The setting is
// default-auth, a text setting like restricted-auth that the library does tell once
// read. The file is the .my.cnf of a HOME of the target's own, made when it starts
// and removed when it ends, so that no real user's file is ever written.

#include "FuzzSupport.h"
#include "catalog/OptionFiles.h"

#include <mysql.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string g_home;

void RemoveHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

std::string Shown(const std::optional<std::string>& value)
{
    return value ? "\"" + *value + "\"" : "(not set)";
}

std::optional<std::string> WhatTheLibraryRead()
{
    MYSQL* mysql = mysql_init(nullptr);
    mysql_options(mysql, MYSQL_READ_DEFAULT_GROUP, "tomaret");
    const bool read = ReadOptionFiles(mysql);
    const char* value = nullptr;
    mysql_get_optionv(mysql, MYSQL_DEFAULT_AUTH, &value);
    const std::optional<std::string> result = value ? std::optional<std::string>(value) : std::nullopt;
    mysql_close(mysql);
    Expect(read, "the library reads the option files on an attempt that reaches no server");
    return result;
}

// Files that no reader can be held to. One that includes files could have both read
// for ever (each of 64 levels reading itself twice over, or a device that never
// ends a line); the unit test covers including. And the client library itself
// breaks on a line that is the bare name "connection": it takes the missing value
// for text.
bool Unreadable(std::string_view text)
{
    if (text.find("include") != std::string_view::npos)
        return true;
    // The pieces that the library reads one at a time: a line, or 4094 bytes of it.
    constexpr std::size_t PieceBytes = 4094;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::size_t length = std::min(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1, PieceBytes);
        std::string_view piece = text.substr(0, length);
        text.remove_prefix(length);
        piece = piece.substr(0, piece.find('\0'));
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front())))
            piece.remove_prefix(1);
        if (piece == "connection")
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Before the library's first handle, which takes the folders it reads from the
    // environment once.
    char folder[] = "/tmp/tomaret-option-files-fuzz-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_home = folder;
    setenv("HOME", folder, 1);
    setenv("MYSQL_HOME", folder, 1);
    unsetenv("MARIADB_HOME");
    std::atexit(RemoveHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Unreadable(text))
        return 0;
    std::ofstream(g_home + "/.my.cnf", std::ios::binary | std::ios::trunc) << text;

    const std::string expected = Shown(WhatTheLibraryRead());
    const std::string actual = Shown(OptionFileValue("default-auth"));
    Expect(actual == expected, "a setting is read as the client library reads it", expected, actual);
    return 0;
}
