// Composing and sending statements on a real connection: every value is escaped
// on the operation's own connection, nothing is cut short however long the
// statement grows, and what is stored is byte for byte what the form held.

#include "catalog/CatalogDatabase.h"
#include "TestServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The hexadecimal form of a value, as the server's HEX() writes it.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

// A text of quotes and backslashes as the server wants it inside a literal.
std::string BackslashBefore(const std::string& quotesAndBackslashes)
{
    std::string escaped;
    for (char c : quotesAndBackslashes) {
        escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The length of a template with its placeholders taken out.
size_t FixedLength(const char* statementTemplate, size_t placeholders)
{
    return std::strlen(statementTemplate) - 2 * placeholders;
}

class StatementComposing : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        login = TestServer::TestUser;
        password = TestServer::TestPassword;
    }

    // The column of the one row with this title, as hexadecimal text.
    std::string StoredHex(const char* column, const std::string& title)
    {
        auto rows = server.Query(std::string("SELECT HEX(") + column + ") FROM MyData.tomaret_info WHERE HEX(Title)='" +
                                 Hex(title) + "'");
        if (rows.size() != 1 || !rows[0][0])
            return "<" + std::to_string(rows.size()) + " rows>";
        return *rows[0][0];
    }

    TestServer server;
    CWnd owner;  // message boxes would belong to it; none is expected here
    CString login;
    CString password;
};

TEST_F(StatementComposing, EscapesEachValueAndKeepsTheLikeWildcards)
{
    CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
    ASSERT_TRUE(connection);

    const CString awkward(std::string("O'Brien \"quoted\" back\\slash nul\0 cr\r lf\n ctrlz\x1A", 47));
    EXPECT_EQ(connection.Compose(FetchRecord, {&awkward}),
              "SELECT * FROM tomaret_info WHERE Title='O\\'Brien \\\"quoted\\\" back\\\\slash nul\\0 cr\\r lf\\n "
              "ctrlz\\Z';");

    // "%" and "_" keep their LIKE meaning, and the trailing "%" of the pattern stays.
    const CString wildcards("50%_off");
    EXPECT_EQ(connection.Compose(SearchTitles, {&wildcards}),
              "SELECT Title FROM tomaret_info WHERE Title LIKE '50%_off%';");

    // Values take the placeholders in the order given.
    const CString first("a'"), second("b\\");
    EXPECT_EQ(connection.Compose("%s-%s|%s", {&first, &second, &first}), "a\\'-b\\\\|a\\'");
}

TEST_F(StatementComposing, AwkwardValuesAreStoredFetchedAndDeletedExactly)
{
    const std::string values[] = {
        "O'Brien's \"Guide\"",
        "C:\\Books\\new",
        "\\'; DROP TABLE tomaret_info; -- ",
        std::string("nul\0inside", 10),
        "caf\xC3\xA9 \xE2\x82\xAC 5",
        "100%_sure",
        "line\r\nbreak",
        "\\",
        "'",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(Hex(value));
        const CString text(value);
        {
            CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
            ASSERT_TRUE(connection);
            ASSERT_TRUE(connection.Run(connection.Compose(
                InsertRecord, {&text, &text, &text, &text, &text, &text, &text, &text, &text, &text, &text})));
        }
        for (const char* column : {"Title", "Author", "Publisher", "ISBN", "CatalogNo", "Price", "DatePurchased",
                                   "StoreID", "CategoryID", "LocationID", "Remarks"})
            EXPECT_EQ(StoredHex(column, value), Hex(value)) << column;

        CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
        ASSERT_TRUE(connection);
        {
            StoredResult rows = connection.Query(connection.Compose(FetchRecord, {&text}));
            ASSERT_TRUE(rows);
            EXPECT_EQ(rows.RowCount(), 1u);
            EXPECT_EQ(rows.ColumnCount(), 11u);
        }
        EXPECT_TRUE(connection.Run(connection.Compose(DeleteRecord, {&text})));
        EXPECT_EQ(StoredHex("Title", value), "<0 rows>");
    }
    EXPECT_TRUE(server.Query("SELECT Title FROM MyData.tomaret_info").empty());
}

TEST_F(StatementComposing, StatementsFarOverTheOldBuffersAreSentWhole)
{
    // 1024 bytes of quotes and backslashes escape to 2048; with a 5000-byte
    // catalog number the insert is some 7 KiB long.
    std::string remarks;
    for (int i = 0; i < 512; ++i)
        remarks += (i % 3 == 0) ? "\\'" : "'\\";
    ASSERT_EQ(remarks.size(), 1024u);
    const CString title("Long"), author("A'uthor"), publisher("P\\ub"), isbn("978-1"),
        catalogNo(std::string(5000, '7')), price("1.5"), date("2004-12-31"), store("S"), category("C"),
        location("L"), remarksText(remarks);

    CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
    ASSERT_TRUE(connection);
    const std::string insert = connection.Compose(
        InsertRecord, {&title, &author, &publisher, &isbn, &catalogNo, &price, &date, &store, &category, &location,
                       &remarksText});
    // Escaped, only the author's quote, the publisher's backslash and the remarks grow.
    EXPECT_EQ(insert.size(), FixedLength(InsertRecord, 11) + 4 + 8 + 5 + 5 + 5000 + 3 + 10 + 1 + 1 + 1 + 2048);
    EXPECT_TRUE(insert.ends_with("'" + BackslashBefore(remarks) + "');"));
    ASSERT_TRUE(connection.Run(insert));
    EXPECT_EQ(StoredHex("Remarks", "Long"), Hex(remarks));
    EXPECT_EQ(StoredHex("CatalogNo", "Long"), Hex(std::string(5000, '7')));

    // The update and the duplicate check grow just as far.
    const CString longerRemarks(remarks.substr(0, 1000) + "\r\n\"\"");
    const std::string update =
        connection.Compose(UpdateRecord, {&author, &publisher, &isbn, &catalogNo, &price, &date, &store, &category,
                                          &location, &longerRemarks, &title});
    EXPECT_GT(update.size(), 7000u);
    ASSERT_TRUE(connection.Run(update));
    EXPECT_EQ(connection.RowsMatched(), 1u);
    EXPECT_EQ(StoredHex("Remarks", "Long"), Hex(longerRemarks.str()));

    const CString longIsbn(std::string(700, '\''));
    ASSERT_TRUE(connection.Run(connection.Compose(UpdateRecord, {&author, &publisher, &longIsbn, &catalogNo, &price,
                                                                 &date, &store, &category, &location, &longerRemarks,
                                                                 &title})));
    const std::string findIsbn = connection.Compose(FindIsbn, {&longIsbn});
    EXPECT_EQ(findIsbn.size(), FixedLength(FindIsbn, 1) + 1400);
    StoredResult sameIsbn = connection.Query(findIsbn);
    EXPECT_EQ(sameIsbn.RowCount(), 1u);
}

TEST_F(StatementComposing, AnUpdateCountsTheRowsItMatchedEvenWhenNothingChanged)
{
    server.CreateTableWithoutKeys();
    const CString shared("Shared"), alone("Alone"), missing("Missing"), value("v");
    {
        CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
        ASSERT_TRUE(connection);
        for (const CString* title : {&shared, &shared, &alone})
            ASSERT_TRUE(connection.Run(connection.Compose(
                InsertRecord, {title, &value, &value, &value, &value, &value, &value, &value, &value, &value,
                               &value})));
    }

    struct Case {
        const CString* title;
        unsigned long long matched;
    };
    for (Case testCase : {Case{&alone, 1}, Case{&shared, 2}, Case{&missing, 0}}) {
        SCOPED_TRACE(testCase.title->str());
        CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
        ASSERT_TRUE(connection);
        // The same values again: the server changes no row, yet it matched them.
        ASSERT_TRUE(connection.Run(connection.Compose(UpdateRecord, {&value, &value, &value, &value, &value, &value,
                                                                     &value, &value, &value, &value,
                                                                     testCase.title})));
        EXPECT_EQ(connection.RowsMatched(), testCase.matched);
    }
}

TEST_F(StatementComposing, EveryPathReleasesTheConnectionAndTheResult)
{
    {
        CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
        ASSERT_TRUE(connection);
        StoredResult titles = connection.Query(ListTitles);
        EXPECT_TRUE(titles);
        EXPECT_NE(g_result, nullptr);
    }
    EXPECT_EQ(g_mysql, nullptr);
    EXPECT_EQ(g_result, nullptr);

    // A statement the server rejects stores nothing.
    CatalogConnection connection(owner, login, password, CursorAfterConnecting::Arrow);
    ASSERT_TRUE(connection);
    StoredResult nothing = connection.Query("SELECT * FROM no_such_table");
    EXPECT_FALSE(nothing);
    EXPECT_EQ(nothing.RowCount(), 0u);
    EXPECT_FALSE(nothing.FetchRow());
}

}  // namespace

int main(int argc, char** argv)
{
    // The connection shows the wait and arrow cursors, which needs an application.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
