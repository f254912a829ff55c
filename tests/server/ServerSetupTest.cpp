// SPDX-License-Identifier: GPL-3.0-or-later

// The test and demo servers as the program and the other tests rely on them.

#include "TestServer.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using Connection = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

// Connects as the program does where no option file names a server: to "localhost"
// with no socket name, so the client library takes the socket from MYSQL_UNIX_PORT.
Connection ConnectAsClient(const char* user, const char* password, const char* socket = nullptr)
{
    // The handle owns the connection from here on, so each return path closes it; an empty handle,
    // as after a failed mysql_init, never calls mysql_close.
    Connection mysql(mysql_init(nullptr), &mysql_close);
    // With "localhost" the client library uses the Unix socket, so port 3306 has no effect. No
    // database is named, which lets an account without rights log in and be refused only when it
    // selects one.
    if (mysql && !mysql_real_connect(mysql.get(), "localhost", user, password, nullptr, 3306, socket, 0))
        mysql.reset();
    return mysql;
}

std::string Repeated(char c, std::size_t count)
{
    // The parentheses matter: braces would pick the constructor that takes a list of characters.
    return std::string(count, c);
}

// GoogleTest builds a new fixture for each test and calls SetUp before its body, so the tests can
// check exact row counts whatever ran before them.
class ServerSetup : public ::testing::Test {
protected:
    void SetUp() override { server.ResetCatalog(); }

    TestServer server;
};

TEST_F(ServerSetup, TakesConnectionsOnItsSocketOnly)
{
    const Rows rows = server.Query("SELECT @@skip_networking, @@socket");
    EXPECT_EQ(rows.at(0).at(0), "1") << "the server listens on TCP";
    EXPECT_EQ(rows.at(0).at(1), std::getenv("MYSQL_UNIX_PORT"));
}

// The query's defaults lean towards reporting: a missing plugin counts as mysql_native_password, a
// missing authentication string as empty and a missing lock as not locked.
TEST_F(ServerSetup, NoAccountLogsInWithAnEmptyPassword)
{
    // Administrators authenticate by their OS user over the socket; an empty
    // password is only left on accounts that are locked.
    const Rows open = server.Query(
        "SELECT CONCAT(User, '@', Host) FROM mysql.global_priv "
        "WHERE IFNULL(JSON_VALUE(Priv, '$.plugin'), 'mysql_native_password') "
        "      IN ('mysql_native_password', 'mysql_old_password') "
        "  AND IFNULL(JSON_VALUE(Priv, '$.authentication_string'), '') = '' "
        "  AND IFNULL(JSON_EXTRACT(Priv, '$.account_locked'), 'false') <> 'true'");
    // The message is evaluated only when the expectation fails, so at(0) is not reached while the
    // result is empty.
    EXPECT_TRUE(open.empty()) << "open account: " << *open.at(0).at(0);
}

TEST_F(ServerSetup, TestAccountReachesTheCatalogAsTheProgramDoes)
{
    const Connection client = ConnectAsClient(TestServer::TestUser, TestServer::TestPassword);
    ASSERT_TRUE(client) << "the test account cannot connect through MYSQL_UNIX_PORT";
    EXPECT_EQ(mysql_select_db(client.get(), "MyData"), 0);
    EXPECT_EQ(mysql_query(client.get(), "SELECT Title FROM tomaret_info"), 0) << mysql_error(client.get());
    // The result has to be taken before the next command on this connection. Left pending, it
    // would make the CREATE TABLE below fail as out of sync, and that check would pass without
    // testing any rights.
    mysql_free_result(mysql_store_result(client.get()));
    // Its rights end at the catalog table.
    EXPECT_NE(mysql_query(client.get(), "CREATE TABLE MyData.other (a INT)"), 0);

    EXPECT_FALSE(ConnectAsClient(TestServer::TestUser, "wrong password"));
}

TEST_F(ServerSetup, AccountWithoutGrantsCannotSelectTheDatabase)
{
    server.CreateAccount("tomaret_no_rights", "no-rights", Grants::None);
    const Connection client = ConnectAsClient("tomaret_no_rights", "no-rights");
    ASSERT_TRUE(client);
    // The login has succeeded by now, so this refusal is about rights on the database and not
    // about the password.
    EXPECT_NE(mysql_select_db(client.get(), "MyData"), 0);
    server.DropAccount("tomaret_no_rights");
}

TEST_F(ServerSetup, TableHasTheElevenColumnsInOrder)
{
    const Rows columns = server.Query(
        "SELECT COLUMN_NAME FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = 'MyData' AND TABLE_NAME = 'tomaret_info' ORDER BY ORDINAL_POSITION");
    const Rows expected = {{"Title"},   {"Author"},  {"Publisher"},  {"ISBN"},       {"CatalogNo"}, {"Price"},
                           {"DatePurchased"}, {"StoreID"}, {"CategoryID"}, {"LocationID"}, {"Remarks"}};
    EXPECT_EQ(columns, expected);
    // The table's default collation ignores case, which is what makes "DUNE" collide with "Dune"
    // in the duplicate key test.
    EXPECT_EQ(server.Query("SELECT TABLE_COLLATION FROM information_schema.TABLES "
                           "WHERE TABLE_SCHEMA = 'MyData' AND TABLE_NAME = 'tomaret_info'"),
              (Rows{{"utf8mb4_unicode_ci"}}));
}

TEST_F(ServerSetup, ServerRefusesASecondBookWithTheSameKey)
{
    server.InsertBook(CompleteBook("Dune", "978-0-441-17271-9"));

    struct Case {
        const char* what;
        Book book;
    };
    // Each case shares just one value with the stored book, the ISBN or the title, so each refusal
    // can be traced to one key.
    const Case cases[] = {
        {"the same ISBN", CompleteBook("Children of Dune", "978-0-441-17271-9")},
        {"the same title in other case", CompleteBook("DUNE", "978-0-441-10402-4")},
    };
    // The inserts go through a plain client connection because the check needs the server's error
    // number from mysql_errno.
    const Connection client = ConnectAsClient(TestServer::TestUser, TestServer::TestPassword);
    ASSERT_TRUE(client);
    ASSERT_EQ(mysql_select_db(client.get(), "MyData"), 0);
    for (const Case& c : cases) {
        const std::string insert = "INSERT INTO tomaret_info (Title, ISBN) VALUES (" + server.Literal(c.book.Title) +
                                   ", " + server.Literal(c.book.ISBN) + ")";
        EXPECT_NE(mysql_query(client.get(), insert.c_str()), 0) << c.what;
        // A missing right or a syntax error would also make mysql_query return nonzero; only this
        // number shows that a key refused the row.
        EXPECT_EQ(mysql_errno(client.get()), static_cast<unsigned>(ER_DUP_ENTRY)) << c.what;
    }
    EXPECT_EQ(server.CountBooks(), 1);
}

TEST_F(ServerSetup, ValuesThatDoNotFitAreRefusedNeverCut)
{
    struct Case {
        const char* what;
        Book book;
        bool fits;
    };
    // Titles and ISBNs differ between all five books, so a book that should fit is not refused as
    // a duplicate.
    Book longTitle = CompleteBook(Repeated('T', 81), "1");
    Book longestTitle = CompleteBook(Repeated('T', 80), "2");
    Book longIsbn = CompleteBook("Long ISBN", Repeated('9', 769));
    Book longestIsbn = CompleteBook("Longest ISBN", Repeated('9', 768));
    Book longCatalogNo = CompleteBook("Long catalog number", "3");
    longCatalogNo.CatalogNo = Repeated('C', 5000);
    const Case cases[] = {
        {"an 80-character title", longestTitle, true},
        {"an 81-character title", longTitle, false},
        {"a 768-character ISBN", longestIsbn, true},
        {"a 769-character ISBN", longIsbn, false},
        {"a 5000-character catalog number", longCatalogNo, true},
    };
    for (const Case& c : cases) {
        if (c.fits) {
            EXPECT_NO_THROW(server.InsertBook(c.book)) << c.what;
            // Reading the book back and comparing it whole shows that a value at the limit was
            // stored unchanged, not merely accepted.
            EXPECT_EQ(server.BooksTitled(*c.book.Title), std::vector<Book>{c.book}) << c.what;
        } else {
            EXPECT_THROW(server.InsertBook(c.book), std::runtime_error) << c.what;
        }
    }
    // The three are the 80-character title, the 768-character ISBN and the 5000-character catalog
    // number.
    EXPECT_EQ(server.CountBooks(), 3);
}

TEST_F(ServerSetup, TableWithoutKeysHoldsSharedTitles)
{
    server.CreateTableWithoutKeys();
    // Both title and ISBN repeat, so either key, had it remained, would refuse the second row.
    server.InsertBooks({CompleteBook("Twice", "1"), CompleteBook("Twice", "1")});
    EXPECT_EQ(server.BooksTitled("Twice").size(), 2u);
}

// The demo's server: the sample catalog and the demo account, loaded once.
TEST(SampleCatalog, LoadsOnceWithTheDemoAccount)
{
    const std::string dir = TestServerDir() + "-sample";
    const std::string socket = dir + "/mysqld.sock";
    // Set before the server object is made, since a child process gets its environment when it is
    // launched. The lambda below logs in with the same pair.
    setenv("TOMARET_DEMO_USER", "demo_check", 1);
    setenv("TOMARET_DEMO_PASSWORD", "sample-check", 1);
    const OwnCatalogServer sample(dir, {"--sample", "--fresh"});

    // Opens a new connection for each count, so it also works after the second start. A failure
    // gives -1, which no COUNT can return; it is written -1L because all returns of the lambda
    // must have the same type.
    auto countRows = [&](const char* sql) {
        const Connection demo = ConnectAsClient("demo_check", "sample-check", socket.c_str());
        if (!demo || mysql_select_db(demo.get(), "MyData") != 0 || mysql_query(demo.get(), sql) != 0)
            return -1L;
        MYSQL_RES* result = mysql_store_result(demo.get());
        MYSQL_ROW row = mysql_fetch_row(result);
        const long count = std::atol(row[0]);
        mysql_free_result(result);
        return count;
    };
    const long books = countRows("SELECT COUNT(*) FROM tomaret_info");
    EXPECT_GE(books, 200);
    // COUNT(DISTINCT) skips NULL, so equality rules out missing ISBNs as well as repeated ones.
    EXPECT_EQ(countRows("SELECT COUNT(DISTINCT ISBN) FROM tomaret_info"), books);
    // Every field filled, as the save checks ask of a book that is saved again.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tomaret_info WHERE CONCAT(Title, Author, Publisher, ISBN, "
                        "CatalogNo, Price, DatePurchased, StoreID, CategoryID, LocationID, Remarks) IS NULL "
                        "OR '' IN (Title, Author, Publisher, ISBN, CatalogNo, Price, DatePurchased, StoreID, "
                        "CategoryID, LocationID, Remarks)"),
              0);
    // The doubled quote is one apostrophe inside an SQL string: some title must contain one.
    EXPECT_GT(countRows("SELECT COUNT(*) FROM tomaret_info WHERE Title LIKE '%''%'"), 0);
    EXPECT_GT(countRows("SELECT COUNT(*) FROM tomaret_info WHERE Remarks LIKE '%\\r\\n%'"), 0);

    // A second start finds the catalog filled and loads nothing more.
    ASSERT_EQ(RunCatalogServerScript({"start", dir, "--sample"}), 0);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM tomaret_info"), books);

    EXPECT_EQ(RunCatalogServerScript({"stop", dir}), 0);
    std::filesystem::remove_all(dir);
}

// A process that waits until it is killed: the owner of a server that a test ties to it.
class OwnerProcess {
public:
    OwnerProcess() : pid_(fork())
    {
        // The child never leaves this constructor, so it cannot run on into the tests. _exit skips
        // the exit handlers and buffered output it copied from the parent.
        if (pid_ == 0) {
            pause();
            _exit(0);
        }
    }
    ~OwnerProcess() { End(); }
    // A copy would hold the same process id and signal it a second time, when it may already
    // belong to another process.
    OwnerProcess(const OwnerProcess&) = delete;
    OwnerProcess& operator=(const OwnerProcess&) = delete;

    std::string Pid() const { return std::to_string(pid_); }

    void End()
    {
        // The test keeps out -1, which is both a failed fork and an owner already ended; kill(-1)
        // would signal every process the user may signal. It also makes the destructor harmless
        // after an explicit End.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            // Until it is waited for, a killed child remains as a zombie and its process id still
            // exists, so a watcher could take the owner for alive.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_;
};

// ctest owns the shared server: should ctest end without stopping it (killed, say),
// the server stops all the same, also after a test has stopped and started it again
// without naming the owner.
TEST(OwnedServer, StopsWhenItsOwnerEndsAlsoAfterItWasStartedAgain)
{
    const std::string dir = TestServerDir() + "-owned";
    OwnerProcess owner;
    ASSERT_EQ(RunCatalogServerScript({"start", dir, "--fresh", "--owner", owner.Pid()}), 0);
    // Neither this start nor the one after the stop names an owner, so the tie must outlast both.
    ASSERT_EQ(RunCatalogServerScript({"start", dir}), 0);  // while it runs
    ASSERT_EQ(RunCatalogServerScript({"stop", dir}), 0);
    ASSERT_EQ(RunCatalogServerScript({"start", dir}), 0);

    owner.End();

    int status = 0;
    // Polls up to 600 times with 100 ms pauses, about a minute, and leaves at the first nonzero
    // status. A status other than 3 ends the loop too but fails the check below.
    for (int waited = 0; waited < 600 && (status = RunCatalogServerScript({"status", dir}, "/dev/null")) == 0;
         ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(status, 3) << "the server still runs a minute after its owner ended";
    // The result is ignored because the server has normally stopped by now; the call matters when
    // the check above failed, before the folder is removed.
    RunCatalogServerScript({"stop", dir});
    std::filesystem::remove_all(dir);
}

}  // namespace
