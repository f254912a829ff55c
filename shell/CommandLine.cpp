// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include "res/Version.h"
#include "shell/platform/UserText.h"

#include <string_view>

namespace {

constexpr const char* HelpText = UserText::Mark(
    "Usage: tomaret [--help | --version]\n"
    "\n"
    "Tomaret keeps a catalog of books in a MySQL or MariaDB database, on this\n"
    "computer or on a shared server. Log in with your database account, list and\n"
    "search the titles, open a book to see its eleven fields, and add, change or\n"
    "delete books.\n"
    "Help > Contents (F1) opens the user guide.\n"
    "\n"
    "Tomaret works on the table tomaret_info in the database MyData. Unless an\n"
    "option file names another server, that is the server on \"localhost\", which\n"
    "it reaches through a Unix socket: the client library's default one, or the\n"
    "one that the environment variable MYSQL_UNIX_PORT names:\n"
    "\n"
    "    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret\n"
    "\n"
    "Another server, here or across the network, is named in the standard MariaDB\n"
    "option files (host, port, socket, ssl-* and connect-timeout in the groups\n"
    "[client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,\n"
    "/etc/mysql/my.cnf, $MYSQL_HOME/my.cnf and ~/.my.cnf); MYSQL_UNIX_PORT wins\n"
    "over a socket that a system-wide file names. An ssl-* setting there makes TLS\n"
    "a must, with the server's certificate checked.\n"
    "\n"
    "Options:\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n");

// What --version says below the version line, as GNU programs say it: who holds the
// copyright (the About box's line), then the licence, the freedoms it gives and the
// warranty there is none of.
constexpr const char* CopyrightLine = UserText::Mark("Copyright (C) the Tomaret developers");
constexpr const char* LicenceNotice = UserText::Mark(
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

}  // namespace

std::optional<std::string> InformationAnswer(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return UserText::Translated(HelpText);
        // The version line is never translated: scripts read the version from it.
        if (argument == "--version")
            return std::string(Version::ProductName) + " " + Version::Dotted + "\n" +
                   UserText::Translated(CopyrightLine) + "\n" + UserText::Translated(LicenceNotice);
    }
    return std::nullopt;
}
