// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test server as its administrator sees it: a connection as the current OS
// user (unix_socket authentication, no password) through the socket that
// MYSQL_UNIX_PORT names, which the test fixture sets. Tests use it to put the
// catalog into the state a case needs and to read back what the program wrote.
//
// Every failure throws std::runtime_error with the statement and the server's
// message, so a broken set-up fails the test that needed it, loudly.

#include <mysql.h>
#include <sys/types.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Value = std::optional<std::string>;  // nullopt is SQL NULL
using Row = std::vector<Value>;
using Rows = std::vector<Row>;

// One row of tomaret_info, fields in column order. Unset fields are NULL.
struct Book {
    Value Title, Author, Publisher, ISBN, CatalogNo, Price, DatePurchased, StoreID, CategoryID, LocationID, Remarks;

    bool operator==(const Book&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Book& book);

// A book with every field filled with values that pass the save checks.
Book CompleteBook(const std::string& title, const std::string& isbn);

// What an account created by a test may do.
enum class Grants { CatalogTable, None };

class TestServer {
public:
    // The standard account of the tests: SELECT, INSERT, UPDATE and DELETE on
    // MyData.tomaret_info. A fixture account on a private socket, not a secret.
    static constexpr const char* TestUser = "tomaret_test";
    static constexpr const char* TestPassword = "tomaret-test-password";

    // The shared test server, through the socket that MYSQL_UNIX_PORT names.
    TestServer() = default;
    // Another server of a test's own, through its socket.
    explicit TestServer(std::string socket) : socket_(std::move(socket)) {}
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer();

    // Runs one or more statements; results are read and dropped.
    void Execute(const std::string& sql);
    // Runs one statement and returns its rows, every column as text.
    Rows Query(const std::string& sql);
    // value as a quoted SQL literal, escaped on the administrator's connection;
    // NULL for nullopt.
    std::string Literal(const Value& value);

    // An empty MyData.tomaret_info made anew from db/schema.sql, and the
    // standard account in place.
    void ResetCatalog();
    // The same columns without the primary and unique keys, so that rows may
    // share a title or an ISBN. Empty, with the standard account in place.
    void CreateTableWithoutKeys();
    void DropTable();
    void RenameTable(const std::string& from, const std::string& to);
    void DropDatabase();

    void InsertBook(const Book& book);
    void InsertBooks(const std::vector<Book>& books);  // one statement for all
    std::vector<Book> AllBooks();                      // ordered by title
    std::vector<Book> BooksTitled(const std::string& title);
    long CountBooks();

    // An account 'name'@'localhost' with that password, made anew.
    void CreateAccount(const std::string& name, const std::string& password, Grants grants);
    void DropAccount(const std::string& name);

    // Stops and starts the shared server (scripts/catalog-server on the
    // directory TOMARET_TEST_SERVER_DIR names), for cases that need it down.
    // A test that stops it must start it again before it ends.
    void StopServer();
    void StartServer();

private:
    MYSQL* Connection();
    void Run(const std::string& sql, const std::string& description);
    void Fail(const std::string& what);
    std::vector<Book> SelectBooks(const std::string& where);

    std::string socket_;
    MYSQL* mysql_ = nullptr;
};

// Runs a program, found on PATH, with these arguments (no shell in between) and
// returns its exit status. Its output goes to outputFile when one is named.
int RunProgram(const std::vector<std::string>& command, const std::string& outputFile = {});

// Starts a program, a path or a name found on PATH, with these arguments and the
// program's environment, in which each setting given ("NAME=value") takes the place
// of the one of its name; the pid, for waitpid. Throws std::runtime_error when it
// cannot start.
pid_t StartProgram(const std::vector<std::string>& command, const std::vector<std::string>& settings);

// Runs scripts/catalog-server with these arguments and returns its exit status. Its
// output goes to outputFile when one is named.
int RunCatalogServerScript(const std::vector<std::string>& arguments, const std::string& outputFile = {});

// A server of the test program's own on dir, started by scripts/catalog-server with
// these options. It stops when the object goes; should the program end first, however
// it ends (an exception out of a set-up, a crash, a kill, a ctest timeout), it stops
// when the program ends, since the program is its owner (--owner).
class OwnCatalogServer {
public:
    // Throws std::runtime_error when the server does not start, and stops what started.
    OwnCatalogServer(std::string dir, const std::vector<std::string>& options);
    ~OwnCatalogServer();
    OwnCatalogServer(const OwnCatalogServer&) = delete;
    OwnCatalogServer& operator=(const OwnCatalogServer&) = delete;

    std::string Socket() const { return dir_ + "/mysqld.sock"; }

private:
    std::string dir_;
};

// The directory of the shared test server, from TOMARET_TEST_SERVER_DIR.
std::string TestServerDir();
