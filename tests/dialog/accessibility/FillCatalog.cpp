// SPDX-License-Identifier: GPL-3.0-or-later

// Puts a catalog of books on the shared test server for the accessibility test to
// log in to, and prints the standard test account it may log in with: its Login ID
// on the first line, its password on the second.
//
//   a11y_fill_catalog COUNT

#include "TestServer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return 2;
    }
    try {
        TestServer server;
        server.ResetCatalog();
        std::vector<Book> books;
        for (int i = 1; i <= std::atoi(argv[1]); ++i) {
            char title[32];
            std::snprintf(title, sizeof title, "Book %03d", i);
            books.push_back(CompleteBook(title, std::string("isbn-") + title));
        }
        server.InsertBooks(books);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
    std::printf("%s\n%s\n", TestServer::TestUser, TestServer::TestPassword);
    return 0;
}
