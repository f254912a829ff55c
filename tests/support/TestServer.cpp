// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

// Carries out a test's administrative work on a MariaDB or MySQL server in two ways: SQL through
// the client library, and the server's start and stop through child processes. Every SQL step
// reaches the server through Connection(), which opens one connection on first use and keeps it
// until the object goes or StopServer() closes it. Statements run for their effect pass through
// Run(), those with rows to read through Query(), and both turn a server error into an exception
// in Fail(). Values enter the SQL text through Literal(). The script calls are built on
// RunProgram(), which waits for the child, while StartProgram() returns while it still runs.
extern char** environ;

namespace {

// The order matters: InsertBooks() lists its values, and ToBook() reads a row by position, in this
// same order. A column added or moved here must change in both, and in Book.
constexpr const char* CatalogColumns =
    "Title, Author, Publisher, ISBN, CatalogNo, Price, DatePurchased, StoreID, CategoryID, LocationID, Remarks";

// Long enough to show which statement failed, short enough for a test log.
std::string Shortened(const std::string& sql)
{
    constexpr std::size_t limit = 300;
    // The limit counts bytes: 300 pass unchanged, 301 become the first 300 and three dots.
    return sql.size() <= limit ? sql : sql.substr(0, limit) + "...";
}

std::string RequiredEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable counts as missing, so it cannot pass for a socket path or a directory.
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(name) + " is not set: run the test through ctest");
    return value;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CurrentOsUser()
{
    // The effective user is the one that the server sees at the other end of the socket. The entry
    // lies in storage that the C library reuses, so the name is returned as a copy.
    const passwd* entry = getpwuid(geteuid());
    if (entry == nullptr)
        throw std::runtime_error("the current user has no name, so unix_socket cannot name it");
    return entry->pw_name;
}

// The result goes into a statement unquoted, for instance 'tomaret_test'@'localhost'.
std::string AccountName(TestServer& server, const std::string& name)
{
    return server.Literal(name) + "@'localhost'";
}

Book ToBook(const Row& row)
{
    return Book{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5),
                row.at(6), row.at(7), row.at(8), row.at(9), row.at(10)};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Book& book)
{
    // A null field prints as NULL without quotes, so it differs from a field that holds the text
    // "NULL".
    const Value* fields[] = {&book.Title,         &book.Author,  &book.Publisher,  &book.ISBN,
                             &book.CatalogNo,     &book.Price,   &book.DatePurchased, &book.StoreID,
                             &book.CategoryID,    &book.LocationID, &book.Remarks};
    out << '{';
    const char* separator = "";
    for (const Value* field : fields) {
        out << separator << (*field ? '"' + **field + '"' : std::string("NULL"));
        separator = ", ";
    }
    return out << '}';
}

Book CompleteBook(const std::string& title, const std::string& isbn)
{
    return Book{title,        "Test Author", "Test Press", isbn,       "CAT-00001", "12.50",
                "2004-12-31", "Test Store",  "Fiction",    "Shelf A1", "Test remarks."};
}

TestServer::~TestServer()
{
    if (mysql_ != nullptr)
        mysql_close(mysql_);
}

MYSQL* TestServer::Connection()
{
    // A handle that is set is always a connected one: a failed connect sets it back to null below,
    // as does StopServer().
    if (mysql_ != nullptr)
        return mysql_;
    const std::string socket = socket_.empty() ? RequiredEnvironment("MYSQL_UNIX_PORT") : socket_;
    mysql_ = mysql_init(nullptr);
    if (mysql_ == nullptr)
        throw std::runtime_error("mysql_init failed");
    mysql_options(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // unix_socket authentication: the server takes the peer's OS user from the
    // socket, so no password is sent.
    const std::string user = CurrentOsUser();
    // CLIENT_MULTI_STATEMENTS lets one call send several statements, which ResetCatalog() and
    // CreateAccount() do.
    if (mysql_real_connect(mysql_, "localhost", user.c_str(), nullptr, nullptr, 0, socket.c_str(),
                           CLIENT_MULTI_STATEMENTS) == nullptr) {
        // The message belongs to the handle, so it is copied before the handle is closed. With the
        // pointer null again, the next call makes a new attempt and the destructor does not close
        // the handle twice.
        const std::string error = mysql_error(mysql_);
        mysql_close(mysql_);
        mysql_ = nullptr;
        throw std::runtime_error("cannot connect to the test server on " + socket + " as " + user + ": " + error);
    }
    return mysql_;
}

// Never returns. It reads the handle's latest error, so call it straight after the client call
// that failed, before another one replaces the message.
void TestServer::Fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + mysql_error(mysql_));
}

void TestServer::Execute(const std::string& sql)
{
    Run(sql, Shortened(sql));
}

void TestServer::Run(const std::string& sql, const std::string& description)
{
    MYSQL* mysql = Connection();
    if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
        Fail(description);
    // Every statement's result must be read before the connection takes the next.
    for (;;) {
        // A null result has two meanings: the statement returns no rows, as an INSERT does, or
        // reading its rows failed. A field count other than zero tells the failure apart.
        if (MYSQL_RES* result = mysql_store_result(mysql))
            mysql_free_result(result);
        else if (mysql_field_count(mysql) != 0)
            Fail(description);
        // Zero means that another result follows, -1 that there are no more, and a positive number
        // that a later statement failed. mysql_real_query() reports on the first statement only,
        // so an error in the second of two shows up here.
        const int next = mysql_next_result(mysql);
        if (next > 0)
            Fail(description);
        if (next < 0)
            break;
    }
}

Rows TestServer::Query(const std::string& sql)
{
    MYSQL* mysql = Connection();
    if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
        Fail(Shortened(sql));
    MYSQL_RES* result = mysql_store_result(mysql);
    if (result == nullptr) {
        if (mysql_field_count(mysql) != 0)
            Fail(Shortened(sql));
        return {};
    }
    Rows rows;
    const unsigned columns = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        // The lengths keep values with NUL bytes whole, where a plain C string would end at the
        // first. A null column pointer is SQL NULL, while an empty string has a pointer and length
        // 0.
        const unsigned long* lengths = mysql_fetch_lengths(result);
        Row values;
        for (unsigned i = 0; i < columns; ++i)
            values.push_back(row[i] ? Value(std::string(row[i], lengths[i])) : std::nullopt);
        rows.push_back(std::move(values));
    }
    mysql_free_result(result);
    return rows;
}

std::string TestServer::Literal(const Value& value)
{
    if (!value)
        return "NULL";
    // In the worst case every byte gains a backslash, and the call also writes a final NUL.
    // O'Brien has 7 bytes, so the buffer has 15; 8 are used, and the resize cuts the rest.
    std::string escaped(value->size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(Connection(), escaped.data(), value->data(), value->size()));
    return "'" + escaped + "'";
}

void TestServer::ResetCatalog()
{
    // Dropping the whole database also removes tables that a test renamed.
    Execute("DROP DATABASE IF EXISTS MyData;"
            "CREATE DATABASE MyData CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
            "USE MyData;" +
            ReadFile(TOMARET_SCHEMA_FILE));
    // Comes after the schema, since the grant on a table needs that table to exist.
    CreateAccount(TestUser, TestPassword, Grants::CatalogTable);
}

void TestServer::CreateTableWithoutKeys()
{
    // The fresh table has both keys; the ALTER would fail on a table that has already lost them.
    ResetCatalog();
    Execute("ALTER TABLE MyData.tomaret_info DROP PRIMARY KEY, DROP INDEX ISBN");
}

void TestServer::DropTable()
{
    Execute("DROP TABLE IF EXISTS MyData.tomaret_info");
}

void TestServer::RenameTable(const std::string& from, const std::string& to)
{
    Execute("RENAME TABLE MyData.`" + from + "` TO MyData.`" + to + "`");
}

void TestServer::DropDatabase()
{
    Execute("DROP DATABASE IF EXISTS MyData");
}

void TestServer::InsertBook(const Book& book)
{
    InsertBooks({book});
}

void TestServer::InsertBooks(const std::vector<Book>& books)
{
    // In batches, so that a large catalog stays within the server's packet size.
    constexpr std::size_t batch = 1000;
    // 2500 books go out as three statements of 1000, 1000 and 500 rows; an empty list sends none.
    for (std::size_t start = 0; start < books.size(); start += batch) {
        std::string sql = std::string("INSERT INTO MyData.tomaret_info (") + CatalogColumns + ") VALUES ";
        for (std::size_t i = start; i < books.size() && i < start + batch; ++i) {
            const Book& b = books[i];
            sql += (i == start ? "(" : ",(");
            for (const Value* field : {&b.Title, &b.Author, &b.Publisher, &b.ISBN, &b.CatalogNo, &b.Price,
                                       &b.DatePurchased, &b.StoreID, &b.CategoryID, &b.LocationID, &b.Remarks}) {
                sql += Literal(*field);
                sql += ',';
            }
            // Overwrites the comma left after the last field, which closes the row.
            sql.back() = ')';
        }
        Execute(sql);
    }
}

// The condition is a whole WHERE clause or empty, and goes into the statement as it stands.
// Ordering by ISBN as well settles the order of books that share a title.
std::vector<Book> TestServer::SelectBooks(const std::string& where)
{
    std::vector<Book> books;
    for (const Row& row :
         Query(std::string("SELECT ") + CatalogColumns + " FROM MyData.tomaret_info " + where + " ORDER BY Title, ISBN"))
        books.push_back(ToBook(row));
    return books;
}

std::vector<Book> TestServer::AllBooks()
{
    return SelectBooks("");
}

std::vector<Book> TestServer::BooksTitled(const std::string& title)
{
    // Byte for byte: the table's own collation would also match other case and
    // trailing spaces.
    return SelectBooks("WHERE BINARY Title = " + Literal(title));
}

long TestServer::CountBooks()
{
    // COUNT(*) gives one row with a number even for an empty table, so both lookups hold.
    return std::stol(Query("SELECT COUNT(*) FROM MyData.tomaret_info").at(0).at(0).value());
}

void TestServer::CreateAccount(const std::string& name, const std::string& password, Grants grants)
{
    const std::string account = AccountName(*this, name);
    std::string sql = "DROP USER IF EXISTS " + account + "; CREATE USER " + account + " IDENTIFIED BY " +
                      Literal(password) + ";";
    // With Grants::None the account can still log in, but gets no right to the catalog table here.
    if (grants == Grants::CatalogTable)
        sql += "GRANT SELECT, INSERT, UPDATE, DELETE ON MyData.tomaret_info TO " + account + ";";
    // The statement holds the password, so a failure names the account only.
    Run(sql, "creating the account " + account);
}

void TestServer::DropAccount(const std::string& name)
{
    Execute("DROP USER IF EXISTS " + AccountName(*this, name));
}

void TestServer::StopServer()
{
    // The connection would not outlive the server. Clearing it makes the first statement after
    // StartServer() connect anew.
    if (mysql_ != nullptr) {
        mysql_close(mysql_);
        mysql_ = nullptr;
    }
    if (RunCatalogServerScript({"stop", TestServerDir()}) != 0)
        throw std::runtime_error("scripts/catalog-server stop failed");
}

void TestServer::StartServer()
{
    if (RunCatalogServerScript({"start", TestServerDir()}) != 0)
        throw std::runtime_error("scripts/catalog-server start failed");
}

int RunProgram(const std::vector<std::string>& command, const std::string& outputFile)
{
    // posix_spawnp() wants pointers to writable characters, so they point into this copy, which
    // must stay unchanged until the call. The first word is the program, so the command must not
    // be empty.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        // Standard output is opened first and standard error then duplicated from it; the other
        // way round, errors would go to the caller's old output. Appending keeps what earlier runs
        // wrote.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error(std::string("cannot run ") + argv[0]);
    int status = 0;
    // A signal may interrupt the wait while the child still runs, so only other errors give up.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal has no exit status; -1 lies outside the range 0 to 255 and so
    // cannot be taken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t StartProgram(const std::vector<std::string>& command, const std::vector<std::string>& settings)
{
    std::vector<std::string> words = command;
    std::vector<std::string> variables = settings;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        bool replaced = false;
        // Names are compared with their equals sign: a setting "HOME=/tmp" replaces "HOME=/root"
        // but leaves "HOMEPAGE=x" alone.
        for (const std::string& given : settings)
            replaced = replaced || entry.substr(0, entry.find('=') + 1) == given.substr(0, given.find('=') + 1);
        if (!replaced)
            variables.emplace_back(entry);
    }
    // The pointers are taken only now that both lists are complete, since a growing vector moves
    // its strings and would leave them dangling.
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error(std::string("cannot run ") + argv[0]);
    return pid;
}

int RunCatalogServerScript(const std::vector<std::string>& arguments, const std::string& outputFile)
{
    std::vector<std::string> command{TOMARET_CATALOG_SERVER_SCRIPT};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, outputFile);
}

OwnCatalogServer::OwnCatalogServer(std::string dir, const std::vector<std::string>& options) : dir_(std::move(dir))
{
    std::vector<std::string> arguments{"start", dir_, "--owner", std::to_string(getpid())};
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (RunCatalogServerScript(arguments) != 0) {
        // A constructor that throws gets no destructor call, so whatever did start is stopped
        // here.
        RunCatalogServerScript({"stop", dir_});
        throw std::runtime_error("the catalog server on " + dir_ + " did not start");
    }
}

OwnCatalogServer::~OwnCatalogServer()
{
    RunCatalogServerScript({"stop", dir_});
}

// StopServer() and StartServer() both ask here, so they act on the same directory.
std::string TestServerDir()
{
    return RequiredEnvironment("TOMARET_TEST_SERVER_DIR");
}
