// SPDX-License-Identifier: GPL-3.0-or-later

// The fault proxy of the test support, which the dialog's fault tests rely on: each
// fault strikes the statement it was armed for, whether the client sends it as text
// or executes it prepared, and everything else passes unchanged.

#include "FaultProxy.h"
#include "TestServer.h"

#include <errmsg.h>
#include <gtest/gtest.h>
#include <mysql.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Connection = std::unique_ptr<MYSQL, decltype(&mysql_close)>;
using Titles = std::vector<std::string>;

// Chooses how Run sends a statement. The suite at the end is instantiated with both values, so
// each TEST_P below runs once as text and once prepared.
enum class Protocol { Text, Prepared };

// What a client learns from one statement. A default Outcome means success without rows, which is
// what a completed INSERT gives; the defaulted comparison lets a test check error and rows
// together.
struct Outcome {
    unsigned error = 0;  // 0: the statement succeeded and its rows were all read
    Titles rows;         // the first column of each row

    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print an Outcome when a
// comparison fails.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "{error " << outcome.error << ", " << testing::PrintToString(outcome.rows) << "}";
}

// Stores the complete result before the first row is taken, so a connection that breaks partway
// gives an error with no rows, never a partial list.
Outcome RunAsText(MYSQL* mysql, const std::string& sql)
{
    Outcome outcome;
    if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
        return {mysql_errno(mysql), {}};
    // No columns means a statement such as INSERT that has no result set. Checking this first
    // leaves a null from mysql_store_result to mean only that reading the result failed.
    if (mysql_field_count(mysql) == 0)
        return outcome;
    MYSQL_RES* result = mysql_store_result(mysql);
    if (!result)
        return {mysql_errno(mysql), {}};
    while (MYSQL_ROW row = mysql_fetch_row(result))
        outcome.rows.emplace_back(row[0] ? row[0] : "NULL");
    mysql_free_result(result);
    return outcome;
}

// Gives the same Outcome as RunAsText through the prepared protocol. The binds hold pointers into
// values, not copies, so the strings must stay alive and unchanged until the execute is done.
Outcome RunPrepared(MYSQL* mysql, const std::string& sql, const std::vector<std::string>& values)
{
    std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)> statement(mysql_stmt_init(mysql), &mysql_stmt_close);
    MYSQL_STMT* stmt = statement.get();
    std::vector<MYSQL_BIND> parameters(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        parameters[i].buffer_type = MYSQL_TYPE_STRING;
        parameters[i].buffer = const_cast<char*>(values[i].data());
        parameters[i].buffer_length = values[i].size();
    }
    // The short-circuit keeps the order prepare, bind, execute and stops at the first failure,
    // whose code is read from the statement handle. Binding is skipped when there are no values.
    if (mysql_stmt_prepare(stmt, sql.data(), sql.size()) != 0 ||
        (!values.empty() && mysql_stmt_bind_param(stmt, parameters.data()) != 0) || mysql_stmt_execute(stmt) != 0)
        return {mysql_stmt_errno(stmt), {}};
    Outcome outcome;
    if (mysql_stmt_field_count(stmt) == 0)
        return outcome;
    char text[256];
    unsigned long length = 0;
    my_bool isNull = 0;
    MYSQL_BIND column{};
    column.buffer_type = MYSQL_TYPE_STRING;
    column.buffer = text;
    column.buffer_length = sizeof text;
    column.length = &length;
    column.is_null = &isNull;
    // Storing the result brings all rows to the client here, so a fault in the middle of the rows
    // shows as an error at this point and not in the fetch loop.
    if (mysql_stmt_bind_result(stmt, &column) != 0 || mysql_stmt_store_result(stmt) != 0)
        return {mysql_stmt_errno(stmt), {}};
    // Each fetch overwrites text, length and isNull, so the row is copied out before the next one.
    // The text is taken by its length, not by a terminating zero.
    while (mysql_stmt_fetch(stmt) == 0)
        outcome.rows.emplace_back(isNull ? "NULL" : std::string(text, length));
    return outcome;
}

class FaultProxyTest : public testing::TestWithParam<Protocol> {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        InsertRows({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"});
    }

    void InsertRows(const Titles& titles)
    {
        std::vector<Book> books;
        for (const std::string& title : titles)
            books.push_back(CompleteBook(title, "isbn-" + title));
        server.InsertBooks(books);
    }

    // A connection through the proxy, as the program's account.
    Connection Connect()
    {
        // A failed connection is recorded without ending the test, since ADD_FAILURE is not fatal
        // and can be used in a function that returns a value. The handle is returned either way
        // and closes itself.
        Connection mysql(mysql_init(nullptr), &mysql_close);
        if (!mysql_real_connect(mysql.get(), "localhost", TestServer::TestUser, TestServer::TestPassword, "MyData",
                                0, proxy.Socket().c_str(), 0))
            ADD_FAILURE() << "cannot connect through the proxy: " << mysql_error(mysql.get());
        return mysql;
    }

    // Runs the statement as text, each "?" replaced by its value quoted, or prepared
    // with the values bound.
    Outcome Run(MYSQL* mysql, const std::string& sql, const std::vector<std::string>& values = {})
    {
        if (GetParam() == Protocol::Prepared)
            return RunPrepared(mysql, sql, values);
        std::string text;
        auto value = values.begin();
        // With Zeta, "VALUES (?, ?)" becomes "VALUES ('Zeta', 'isbn-Zeta')". The values are not
        // escaped, so they must hold no quotes or backslashes; a "?" left over once the values run
        // out stays as it is.
        for (char c : sql)
            text += (c == '?' && value != values.end()) ? "'" + *value++ + "'" : std::string(1, c);
        return RunAsText(mysql, text);
    }

    static bool LostConnection(const Outcome& outcome)
    {
        // The client library reports a broken connection with either code, depending on when it
        // notices the break, so both count.
        return outcome.error == CR_SERVER_LOST || outcome.error == CR_SERVER_GONE_ERROR;
    }

    TestServer server;
    // Declared after server, so it is constructed after it and destroyed before it. GoogleTest
    // makes a new fixture for each test, so no armed fault carries over to the next.
    FaultProxy proxy{std::getenv("MYSQL_UNIX_PORT")};
};

const std::string AllTitles = "SELECT Title FROM tomaret_info ORDER BY Title";
// As text the placeholders are replaced before sending, so the tests arm their faults with the
// beginning, "INSERT INTO tomaret_info", which both protocols send unchanged.
const std::string InsertTitle = "INSERT INTO tomaret_info (Title, ISBN) VALUES (?, ?)";
const std::vector<std::string> Zeta = {"Zeta", "isbn-Zeta"};
// The titles that SetUp inserts, in the order that AllTitles returns them.
const Titles Sorted = {"Alpha", "Beta", "Delta", "Epsilon", "Gamma"};

TEST_P(FaultProxyTest, PassesEverythingWhileNoFaultIsArmed)
{
    Connection mysql = Connect();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Run(mysql.get(), AllTitles), (Outcome{0, Sorted}));
    EXPECT_EQ(Run(mysql.get(), InsertTitle, Zeta), Outcome{});
    EXPECT_EQ(server.CountBooks(), 6);
    EXPECT_FALSE(proxy.Struck());
}

TEST_P(FaultProxyTest, DroppingBeforeTheStatementLeavesItUnrun)
{
    Connection mysql = Connect();
    EXPECT_EQ(Run(mysql.get(), AllTitles), (Outcome{0, Sorted}));  // other statements pass

    proxy.DropBeforeStatement("INSERT INTO tomaret_info");
    const Outcome outcome = Run(mysql.get(), InsertTitle, Zeta);
    EXPECT_TRUE(LostConnection(outcome)) << outcome.error;
    EXPECT_TRUE(proxy.Struck());
    // The client sees the same lost connection when only the reply is dropped; the missing row is
    // what tells the two faults apart.
    EXPECT_TRUE(server.BooksTitled("Zeta").empty());
}

TEST_P(FaultProxyTest, AFaultToldToPassOverStatementsStrikesTheNextOne)
{
    Connection mysql = Connect();
    proxy.DropBeforeStatement("INSERT INTO tomaret_info");
    proxy.PassOver(1);
    // The first matching INSERT uses up the one pass, so Zeta is stored and the fault is still
    // waiting for Eta.
    EXPECT_EQ(Run(mysql.get(), InsertTitle, Zeta), Outcome{});
    EXPECT_FALSE(proxy.Struck());
    const Outcome outcome = Run(mysql.get(), InsertTitle, {"Eta", "isbn-Eta"});
    EXPECT_TRUE(LostConnection(outcome)) << outcome.error;
    EXPECT_TRUE(proxy.Struck());
    EXPECT_EQ(server.BooksTitled("Zeta").size(), 1u);
    EXPECT_TRUE(server.BooksTitled("Eta").empty());
}

TEST_P(FaultProxyTest, DroppingBeforeTheReplyLeavesTheStatementRunAndTheClientUninformed)
{
    Connection mysql = Connect();
    proxy.DropBeforeReply("INSERT INTO tomaret_info");
    const Outcome outcome = Run(mysql.get(), InsertTitle, Zeta);
    EXPECT_TRUE(LostConnection(outcome)) << outcome.error;
    EXPECT_TRUE(proxy.Struck());
    EXPECT_EQ(server.BooksTitled("Zeta").size(), 1u);
}

TEST_P(FaultProxyTest, DroppingAfterSomeRowsBreaksTheConnectionInTheMiddleOfTheResult)
{
    Connection mysql = Connect();
    proxy.DropAfterRows(AllTitles, 2);
    const Outcome outcome = Run(mysql.get(), AllTitles);
    EXPECT_TRUE(LostConnection(outcome)) << outcome.error;
    // Two rows were let through, but Run hands out none unless the whole result arrived.
    EXPECT_TRUE(outcome.rows.empty());
    EXPECT_TRUE(proxy.Struck());
}

TEST_P(FaultProxyTest, AnInjectedErrorEndsTheResultAndTheConnectionGoesOn)
{
    Connection mysql = Connect();
    proxy.InjectErrorAfterRows(AllTitles, 2);
    EXPECT_EQ(Run(mysql.get(), AllTitles), (Outcome{ER_QUERY_INTERRUPTED, {}}));
    EXPECT_TRUE(proxy.Struck());

    // The rest of the server's answer was kept from the client, which may go on.
    EXPECT_EQ(Run(mysql.get(), AllTitles), (Outcome{0, Sorted}));
    // A different statement with a value must get its own single row, which would fail if
    // leftovers of the interrupted result were still in the stream.
    EXPECT_EQ(Run(mysql.get(), "SELECT Title FROM tomaret_info WHERE Title = ?", {"Beta"}), (Outcome{0, {"Beta"}}));
}

TEST_P(FaultProxyTest, AStalledResultWaitsForTheRelease)
{
    Connection mysql = Connect();
    proxy.StallAfterRows(AllTitles, 3);
    Outcome outcome;
    std::atomic<bool> finished = false;
    // Run blocks while the proxy stalls, so it needs its own thread. The flag is atomic because it
    // is read while that thread runs; outcome is read only after the join.
    std::thread client([&] {
        outcome = Run(mysql.get(), AllTitles);
        finished = true;
    });
    ASSERT_TRUE(proxy.WaitUntilStruck(10s));
    EXPECT_EQ(proxy.StruckConnectionId(), mysql_thread_id(mysql.get()));
    // Gives a client that was not really held back time to finish, so that the check below can
    // catch it.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(finished);
    proxy.Release();
    client.join();
    EXPECT_EQ(outcome, (Outcome{0, Sorted}));
}

TEST_P(FaultProxyTest, AStalledReplyWaitsForTheReleaseAfterTheStatementRan)
{
    Connection mysql = Connect();
    proxy.StallBeforeReply("INSERT INTO tomaret_info");
    // Starts with an error, so the final comparison with an empty Outcome holds only if the thread
    // stored a success.
    Outcome outcome{1, {}};
    std::atomic<bool> finished = false;
    std::thread client([&] {
        outcome = Run(mysql.get(), InsertTitle, Zeta);
        finished = true;
    });
    ASSERT_TRUE(proxy.WaitUntilStruck(10s));
    // The row is already there while the client still waits, so the stall comes after the
    // statement ran.
    EXPECT_EQ(server.BooksTitled("Zeta").size(), 1u);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(finished);
    proxy.Release();
    client.join();
    EXPECT_EQ(outcome, Outcome{});
}

TEST_P(FaultProxyTest, RefusesNewConnectionsOnceStruckWhenAsked)
{
    Connection mysql = Connect();
    proxy.RefuseConnectionsOnceStruck();
    proxy.DropBeforeReply("INSERT INTO tomaret_info");
    // The outcome is not checked here; the statement only serves to trigger the fault, after which
    // new connections are refused.
    Run(mysql.get(), InsertTitle, Zeta);
    ASSERT_TRUE(proxy.Struck());

    Connection again(mysql_init(nullptr), &mysql_close);
    EXPECT_EQ(mysql_real_connect(again.get(), "localhost", TestServer::TestUser, TestServer::TestPassword,
                                 "MyData", 0, proxy.Socket().c_str(), 0),
              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Protocols, FaultProxyTest, testing::Values(Protocol::Text, Protocol::Prepared),
                         [](const testing::TestParamInfo<Protocol>& test) {
                             return test.param == Protocol::Text ? "Text" : "Prepared";
                         });

}  // namespace
