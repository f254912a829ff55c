// SPDX-License-Identifier: GPL-3.0-or-later

// Sending statements with bound values on a real connection: what is stored and
// read back is byte for byte what the form held, whatever the session's sql_mode
// and however it got it, and no value changes which rows a statement touches.

#include "catalog/CatalogDatabase.h"
#include "Payloads.h"
#include "ServerSettings.h"
#include "TestServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The hexadecimal form of a value, as the server's HEX() writes it.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned: a signed 0xE9 would be negative and the shift would give an
    // index outside the digits. As it is, 0xE9 gives 'E' and then '9'.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

// Every payload, typed or not.
std::vector<std::string> AllPayloads()
{
    std::vector<std::string> all = TypedPayloads;
    all.insert(all.end(), BytePayloads.begin(), BytePayloads.end());
    return all;
}

// The value as a book, each field made distinct so that a mix-up shows.
std::vector<CString> BookOf(const std::string& value)
{
    // Each field is the first two letters of its column's name and then the value: "Long" becomes
    // "TiLong" in Title and "AuLong" in Author. No field is empty, even for an empty value, and
    // books of different values have different titles.
    std::vector<CString> fields;
    for (const char* column : BookColumns)
        fields.emplace_back(std::string(column).substr(0, 2) + value);
    return fields;
}

// The ground of all tests here: a reset catalog, the test account's login and helpers that run the
// program's own statements on a connection. GoogleTest makes a new object for each test, so
// nothing in its members carries over.
class StatementBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        login = TestServer::TestUser;
        password = TestServer::TestPassword;
    }

    // Opens a new connection at each call, with the login as it is then. Callers test the result
    // before use, since connecting can fail.
    CatalogConnection Connect() { return CatalogConnection(owner, login, password, CursorAfterConnecting::Arrow); }

    // Takes the eleven fields in the order of BookColumns and hands over their addresses, so the
    // vector must hold all eleven and outlive the call. The result tells only whether the
    // statement ran.
    static bool Insert(const CatalogConnection& connection, const std::vector<CString>& f)
    {
        return bool(connection.Execute(InsertRecord, {&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8],
                                                      &f[9], &f[10]}));
    }

    // The fields of the first row FetchRecord gives for the title, by column name.
    static std::vector<std::string> Fetch(const CatalogConnection& connection, const CString& title)
    {
        BoundStatement rows = connection.Execute(FetchRecord, {&title});
        std::vector<std::string> fields;
        // A failed statement and a title without a row both give an empty list, so a caller must
        // check the size before it reads a field.
        if (!rows || !rows.FetchRow())
            return fields;
        // Columns are found by name, so their order in the table does not matter; a name the
        // result lacks makes value() throw. A NULL is turned into a text that cannot pass for an
        // empty field.
        for (const char* column : BookColumns)
            fields.emplace_back(rows.Column(rows.ColumnNamed(column).value()).value_or("<NULL>"));
        return fields;
    }

    TestServer server;
    CWnd owner;  // message boxes would belong to it; none is expected here
    CString login;
    CString password;
};

TEST_F(StatementBinding, EveryValueTravelsExactlyAndTouchesOnlyItsRowInEveryMode)
{
    for (const SessionMode& mode : SessionModes()) {
        SCOPED_TRACE(mode.name);
        server.ResetCatalog();
        ServerSettings settings(server);
        // The mode is put in place before connecting, so the connection below is opened with it
        // already set.
        settings.Use(mode);

        CatalogConnection connection = Connect();
        ASSERT_TRUE(connection);
        const std::vector<std::string> payloads = AllPayloads();
        // All books go in before the first is touched. Each later statement then has the other
        // payloads' rows as neighbours, and one that reaches too far shows in a count.
        for (const std::string& value : payloads)
            ASSERT_TRUE(Insert(connection, BookOf(value))) << Hex(value);

        // The number of books that must remain, lowered by one with each delete.
        long left = static_cast<long>(payloads.size());
        for (const std::string& value : payloads) {
            SCOPED_TRACE(Hex(value));
            const std::vector<CString> book = BookOf(value);
            std::vector<std::string> expected;
            for (const CString& field : book)
                expected.push_back(field.str());
            EXPECT_EQ(Fetch(connection, book[0]), expected);

            // Field 3 is the ISBN, whose value must find its own row and no other.
            EXPECT_EQ(connection.Execute(FindIsbn, {&book[3]}).RowCount(), 1u);
            // The added mark makes the author differ from what is stored, so the query below can
            // tell that the update arrived.
            const CString changed(book[1].str() + "!");
            // The statement sets ten fields and takes the title last, to find the row, so book[0]
            // stands behind book[10].
            BoundStatement update = connection.Execute(
                UpdateRecord, {&changed, &book[2], &book[3], &book[4], &book[5], &book[6], &book[7], &book[8],
                               &book[9], &book[10], &book[0]});
            ASSERT_TRUE(update);
            EXPECT_EQ(update.AffectedRows(), 1u);
            // Asked of the test server directly and in hexadecimal, so the check does not lean on
            // the bound statements that it is judging.
            EXPECT_EQ(server.Query("SELECT HEX(Author) FROM MyData.tomaret_info WHERE Title=" +
                                   server.Literal(book[0].str())),
                      (Rows{{Hex(changed.str())}}));

            BoundStatement deleted = connection.Execute(DeleteRecord, {&book[0]});
            ASSERT_TRUE(deleted);
            EXPECT_EQ(deleted.AffectedRows(), 1u);
            EXPECT_EQ(server.CountBooks(), --left);
        }
    }
}

TEST_F(StatementBinding, BytesThatAreNotUtf8ReachTheirOwnRowOfABinaryColumn)
{
    // The usual table gives way to one of binary columns, which take bytes that are no valid text
    // and compare them one by one.
    server.DropTable();
    server.Execute("CREATE TABLE MyData.tomaret_info (Title VARBINARY(80), Author VARBINARY(80), "
                   "Publisher VARBINARY(80), ISBN VARBINARY(80), CatalogNo BLOB, Price BLOB, DatePurchased BLOB, "
                   "StoreID VARBINARY(40), CategoryID VARBINARY(40), LocationID VARBINARY(40), Remarks BLOB)");
    // The titles are near neighbours: the first two differ in their last byte, and the fourth
    // begins with the whole first, so a value cut at its zero byte would hit the wrong row. The s
    // suffix keeps that zero and the X behind it. The literal with B is split because B would
    // otherwise be read as a hexadecimal digit.
    const std::vector<std::string> titles = {"\xE9\xFF", "\xE9\xFE", "A\xFF" "B", "\xE9\xFF\0X"s};
    for (const SessionMode& mode : SessionModes()) {
        SCOPED_TRACE(mode.name);
        ServerSettings settings(server);
        settings.Use(mode);
        CatalogConnection connection = Connect();
        ASSERT_TRUE(connection);
        for (const std::string& title : titles)
            ASSERT_TRUE(Insert(connection, BookOf(title)));

        for (const std::string& title : titles) {
            SCOPED_TRACE(Hex(title));
            const std::vector<CString> book = BookOf(title);
            const std::vector<std::string> fetched = Fetch(connection, book[0]);
            // The size is settled first, because the loop reads BookColumns and book by the same
            // index.
            ASSERT_EQ(fetched.size(), 11u);
            for (size_t i = 0; i < fetched.size(); ++i)
                EXPECT_EQ(Hex(fetched[i]), Hex(book[i].str())) << BookColumns[i];
        }
        // The table is emptied again row by row, which the next mode relies on: it inserts the
        // same titles and expects one row for each.
        long left = static_cast<long>(titles.size());
        for (const std::string& title : titles) {
            // The book is a temporary that lives until the whole expression is done, so the
            // address of its title holds through the call.
            EXPECT_EQ(connection.Execute(DeleteRecord, {&BookOf(title)[0]}).AffectedRows(), 1u) << Hex(title);
            EXPECT_EQ(server.CountBooks(), --left);
        }
    }
}

TEST_F(StatementBinding, LongValuesAreStoredAndReadWhole)
{
    // Far past any buffer the client starts with, quotes and backslashes included.
    std::string catalogNo;
    // Six bytes are added each time: a quote, a backslash, a double quote, a backslash, the digit
    // 0 and a space. The loop ends at exactly 60000 bytes after 10000 rounds.
    while (catalogNo.size() < 60000)
        catalogNo += "'\\\"\\0 ";
    const std::string remarks(1024, '\'');
    std::vector<CString> book = BookOf("Long");
    // Places 4 and 10 are CatalogNo and Remarks; the other fields stay short, and the title is
    // checked at the end to show that its long neighbours did not disturb it.
    book[4] = catalogNo;
    book[10] = remarks;

    CatalogConnection connection = Connect();
    ASSERT_TRUE(connection);
    ASSERT_TRUE(Insert(connection, book));
    const std::vector<std::string> fetched = Fetch(connection, book[0]);
    ASSERT_EQ(fetched.size(), 11u);
    // The length is compared by itself first, so a cut value shows as two numbers. The next line
    // compares with == inside EXPECT_TRUE, which keeps a failure from printing 60000 bytes.
    EXPECT_EQ(fetched[4].size(), catalogNo.size());
    EXPECT_TRUE(fetched[4] == catalogNo);
    EXPECT_EQ(fetched[10], remarks);
    EXPECT_EQ(fetched[0], book[0].str());
}

TEST_F(StatementBinding, AnUpdateCountsTheRowsItMatchedInAnyLanguageOfTheServer)
{
    // Without keys the same title can be stored twice, which is what lets one update match two
    // rows.
    server.CreateTableWithoutKeys();
    const CString shared("Shared"), alone("Alone"), missing("Missing"), value("v");
    {
        // The block closes this connection once the rows are in; each case below opens its own.
        CatalogConnection connection = Connect();
        ASSERT_TRUE(connection);
        for (const CString* title : {&shared, &shared, &alone})
            ASSERT_TRUE(connection.Execute(InsertRecord, {title, &value, &value, &value, &value, &value, &value,
                                                          &value, &value, &value, &value}));
    }

    // A title and the number of rows that carry it: 1 for "Alone", 2 for "Shared" and 0 for
    // "Missing".
    struct Case {
        const CString* title;
        unsigned long long matched;
    };
    for (const char* language : {"en_US", "de_DE"}) {
        ServerSettings settings(server);
        // The language of the server's messages is changed before connecting, so a count that
        // depended on their wording would differ between the two rounds.
        settings.Set("lc_messages", language);
        for (Case testCase : {Case{&alone, 1}, Case{&shared, 2}, Case{&missing, 0}}) {
            SCOPED_TRACE(std::string(language) + " " + testCase.title->str());
            CatalogConnection connection = Connect();
            ASSERT_TRUE(connection);
            // The same values again: the server changes no row, yet it matched them.
            BoundStatement update = connection.Execute(
                UpdateRecord, {&value, &value, &value, &value, &value, &value, &value, &value, &value, &value,
                               testCase.title});
            ASSERT_TRUE(update);
            // Counting changed rows would give 0 in every case, and an existing book saved again
            // unchanged would look like a missing one.
            EXPECT_EQ(update.AffectedRows(), testCase.matched);
        }
    }
}

TEST_F(StatementBinding, EveryPathReleasesTheConnectionTheResultAndTheLock)
{
    {
        CatalogConnection connection = Connect();
        ASSERT_TRUE(connection);
        // While this result lives, g_result must point to something; after the block it must be
        // null again without any call from here.
        StoredResult titles = connection.Query(ListTitles);
        EXPECT_TRUE(titles);
        EXPECT_NE(g_result, nullptr);
        NewBookLock lock(connection, true);
        EXPECT_FALSE(lock.Busy());
        // IS_USED_LOCK gives the id of the connection that holds the lock and NULL when nobody
        // does, so anything but NULL shows that it is held.
        EXPECT_NE(server.Query(std::string("SELECT IS_USED_LOCK('") + NewBookLockName + "')"), (Rows{{std::nullopt}}));
        // The release goes without waiting for its answer, which the next statement
        // reads first: by then the server has let the lock go.
        lock.Release();
        EXPECT_TRUE(connection.Run("DO 1"));
        EXPECT_EQ(server.Query(std::string("SELECT IS_USED_LOCK('") + NewBookLockName + "')"), (Rows{{std::nullopt}}));
    }
    // The result and the connection went with their objects at the end of the block. Both global
    // pointers must be null by now, or later code could take them for live ones.
    EXPECT_EQ(g_mysql, nullptr);
    EXPECT_EQ(g_result, nullptr);
    EXPECT_EQ(server.Query(std::string("SELECT IS_USED_LOCK('") + NewBookLockName + "')"), (Rows{{std::nullopt}}));

    // A statement the server rejects stores nothing.
    CatalogConnection connection = Connect();
    ASSERT_TRUE(connection);
    // The table does not exist, so the statement fails on the server; the Login ID only fills the
    // placeholder.
    BoundStatement nothing = connection.Execute("SELECT * FROM no_such_table WHERE Title=?", {&login});
    EXPECT_FALSE(nothing);
    // The failed statement can still be asked: it has no rows and no columns, and fetching reports
    // that there is nothing instead of needing a check beforehand.
    EXPECT_EQ(nothing.RowCount(), 0u);
    EXPECT_EQ(nothing.ColumnCount(), 0u);
    EXPECT_FALSE(nothing.FetchRow());
}

}  // namespace

// The tests need their own main because the application object must exist before any of them
// connects and must last until all have run. It keeps a reference to argc, which lives here as
// long as it does.
int main(int argc, char** argv)
{
    // The connection shows the wait and arrow cursors, which needs an application.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
