// SPDX-License-Identifier: GPL-3.0-or-later

// A book opened and saved keeps every byte the user did not change: values of any
// length, NUL bytes, bytes that are not UTF-8 and every kind of line break in Remarks.

#include "BookFormSupport.h"
#include "ServerSettings.h"
#include "TextCases.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

// 1,000 bytes of Remarks in 33 lines, 32 lone LFs between them: as CR LF it would
// pass the 1,024 bytes that Save allows.
std::string RemarksOfLoneLineFeeds()
{
    std::string remarks;
    for (int line = 0; line < 32; ++line)
        remarks += Unbroken(30) + "\n";
    return remarks + Unbroken(8);
}

Book Stored(void (*change)(Book&))
{
    Book book = CompleteBook("Round Trip", "978-0-00-000020-0");
    change(book);
    return book;
}

struct RoundTripCase {
    const char* name;
    Book stored;
    std::function<void(DialogDriver&)> edit;  // what the user changes after opening
    std::function<void(Book&)> expectChange;  // what that changes in the stored row
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

void Unchanged(DialogDriver&) {}
void NoChange(Book&) {}

void NewAuthor(DialogDriver& dlg)
{
    dlg.Type(IDC_AUTHOR, "New Author");
}

void AuthorIsNew(Book& book)
{
    book.Author = "New Author";
}

// A mark typed at the end of Remarks, after every line break it holds.
void MarkAtTheEndOfRemarks(DialogDriver& dlg)
{
    dlg.Focus(IDC_REMARKS);
    dlg.PressKey(Qt::Key_End, Qt::ControlModifier);
    dlg.PressKey(Qt::Key_Exclam, Qt::NoModifier);
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override
    {
        // CatalogNo in a binary column, which holds bytes that are not UTF-8.
        server.ResetCatalog();
        server.DropTable();
        server.Execute("CREATE TABLE MyData.tomaret_info (Title VARCHAR(80) PRIMARY KEY, Author VARCHAR(80), "
                       "Publisher VARCHAR(80), ISBN VARCHAR(768) UNIQUE, CatalogNo BLOB, Price TEXT, "
                       "DatePurchased TEXT, StoreID VARCHAR(40), CategoryID VARCHAR(40), LocationID VARCHAR(40), "
                       "Remarks TEXT)");
        server.InsertBook(GetParam().stored);
    }

    TestServer server;
};

TEST_P(RoundTrip, OpeningAndSavingKeepsWhatTheUserDidNotChange)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, *GetParam().stored.Title);
    ASSERT_TRUE(dlg.TakeBoxes().empty());
    GetParam().edit(dlg);

    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    Book expected = GetParam().stored;
    GetParam().expectChange(expected);
    const std::vector<Book> rows = server.AllBooks();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front() == expected) << "stored " << rows.front() << "\nexpected " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Books, RoundTrip,
    testing::Values(
        RoundTripCase{"CatalogNoOf40000CharactersWithAuthorChanged",
                      Stored([](Book& b) { b.CatalogNo = Unbroken(40000); }), NewAuthor, AuthorIsNew},
        RoundTripCase{"RemarksOf1000BytesWith32LoneLineFeeds",
                      Stored([](Book& b) { b.Remarks = RemarksOfLoneLineFeeds(); }), Unchanged, NoChange},
        RoundTripCase{"RemarksWithNulAndCatalogNoNotUtf8",
                      Stored([](Book& b) { b.Remarks = "line1\0hidden"s, b.CatalogNo = "A\xFF" "B"; }), Unchanged,
                      NoChange},
        RoundTripCase{"RemarksWithNulAndCatalogNoNotUtf8WithAuthorChanged",
                      Stored([](Book& b) { b.Remarks = "line1\0hidden"s, b.CatalogNo = "A\xFF" "B"; }), NewAuthor,
                      AuthorIsNew},
        RoundTripCase{"RemarksWithEveryBreakEditedAtTheEnd",
                      Stored([](Book& b) { b.Remarks = "one\ntwo\rthree\r\nfour\xE2\x80\xA9" "five"; }),
                      MarkAtTheEndOfRemarks,
                      [](Book& b) { b.Remarks = "one\ntwo\rthree\r\nfour\xE2\x80\xA9" "five!"; }}),
    [](const testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.name); });

// A server whose init_connect names another character set for the session, after
// the handshake agreed on utf8mb4: the book still comes and goes as utf8mb4, so
// characters that latin1 or three-byte utf8 cannot hold are not lost on a save.
TEST(RoundTripUnderInitConnect, ACharacterSetOfInitConnectLosesNoCharacter)
{
    TestServer server;
    Book stored = CompleteBook("\xC5\x81ukasz \xF0\x9F\x93\x9A", "978-0-00-000021-1");
    stored.Author = "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC";
    stored.Remarks = "\xF0\x9F\x93\x96 \xE2\x82\xAC 5";
    for (const char* initConnect : {"SET NAMES latin1", "SET NAMES utf8mb3", "SET character_set_results = latin1"}) {
        SCOPED_TRACE(initConnect);
        server.ResetCatalog();
        server.InsertBook(stored);
        ServerSettings settings(server);
        settings.Set("init_connect", initConnect);

        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        EXPECT_EQ(dlg.Entries(), std::vector<std::string>{*stored.Title});
        OpenTitle(dlg, *stored.Title);
        ASSERT_TRUE(dlg.TakeBoxes().empty());
        EXPECT_EQ(ShownBook(dlg), stored);
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
        EXPECT_EQ(server.AllBooks(), std::vector<Book>{stored});
    }
}

}  // namespace
