#include "shell/CommandLine.h"

#include "res/Version.h"

#include <string_view>

namespace {

constexpr std::string_view HelpText =
    "Usage: tomaret [--help | --version]\n"
    "\n"
    "Tomaret keeps a catalog of books in a MySQL or MariaDB database on this\n"
    "computer. Log in with your database account, list and search the titles,\n"
    "open a book to see its eleven fields, and add, change or delete books.\n"
    "Help > Contents (F1) opens the user guide.\n"
    "\n"
    "Tomaret works on the table tomaret_info in the database MyData of the server\n"
    "on \"localhost\", which it reaches through a Unix socket: the client library's\n"
    "default one, or the one that the environment variable MYSQL_UNIX_PORT names:\n"
    "\n"
    "    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret\n"
    "\n"
    "Options:\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

std::optional<std::string> InformationAnswer(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return std::string(HelpText);
        if (argument == "--version")
            return std::string(Version::ProductName) + " " + Version::Dotted + "\n";
    }
    return std::nullopt;
}
