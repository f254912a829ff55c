// SPDX-License-Identifier: GPL-3.0-or-later

// Deleting: every row with the selected title goes at once, the fields are emptied
// and the list shows the first titles again.

#include "BookFormSupport.h"
#include "ServerSettings.h"
#include "StoppedServer.h"

#include <gtest/gtest.h>

namespace {

// Drives the real main dialog against a test server and compares what Delete leaves behind in
// three places: the boxes shown, the rows in the table, and the dialog's fields, list and edit
// mode. The rows go in before the log-in, because logging in is what fills the list from which a
// title is then selected. Helpers such as OpenTitle and SelectTitle find a row by its title, while
// the tests with look-alike titles pick rows by index. Expected lists are in title order, not in
// the order of insertion.
const Book Kept = CompleteBook("Kept Book", "978-0-00-000020-0");
const Book Awkward = CompleteBook("It's \"Back\\slashed\" \\", "978-0-00-000021-1");

class DeleteRecord : public ::testing::Test {
protected:
    void SetUp() override { server.ResetCatalog(); }

    TestServer server;
};

TEST_F(DeleteRecord, WithoutASelectionSaysSoAndConnectsToNothing)
{
    server.InsertBook(Kept);
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(dlg.SelectedEntry(), -1);
    {
        // The server is down only inside this block. A deletion that tried to connect would show a
        // different box here, and AllBooks below needs the server back.
        StoppedServer down;
        dlg.Click(IDC_DELETE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});
    }
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Kept});
    EXPECT_FALSE(WaitCursorShown());
}

// Two books are in play: Kept Book fills the fields and Awkward is selected in the list. Only the
// selection decides what is deleted.
TEST_F(DeleteRecord, DeletesTheSelectedTitleNotTheOpenedBook)
{
    server.InsertBooks({Kept, Awkward});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Kept Book");
    // A title with quotes and backslashes is escaped like any other.
    SelectTitle(dlg, *Awkward.Title);

    std::vector<Book> rowsWhileShown;
    // The table is read while the success box is still open, which shows that the row is already
    // gone when the user is told so.
    dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) { rowsWhileShown = server.AllBooks(); });
    dlg.Click(IDC_DELETE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
    EXPECT_EQ(rowsWhileShown, std::vector<Book>{Kept});
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Kept});
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Kept Book"});
    EXPECT_EQ(dlg.SelectedEntry(), -1);
    // Kept Book was open for editing and is still in the catalog, yet the mode falls back to New,
    // in step with the emptied fields: the next Save adds a book.
    EXPECT_EQ(g_editMode, New);
}

TEST_F(DeleteRecord, DeletesEveryRowThatSharesTheTitle)
{
    // With a primary key on the title the second Twin could not be inserted.
    server.CreateTableWithoutKeys();
    server.InsertBooks({CompleteBook("Twin", "978-0-00-000022-2"), CompleteBook("Twin", "978-0-00-000023-3"), Kept});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(dlg.Entries(), (std::vector<std::string>{"Kept Book", "Twin", "Twin"}));
    // Row 2 is the second Twin. Row 1 has the same title, so one click removes both and leaves
    // Kept Book alone.
    dlg.SelectEntry(2);
    dlg.Click(IDC_DELETE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Kept});
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Kept Book"});
}

TEST_F(DeleteRecord, ARefusedDeletionSaysNothingYetEmptiesTheFormAndReloads)
{
    server.InsertBook(Kept);
    CreateReaderAccount(server);
    DialogDriver dlg;
    dlg.LogIn(ReaderUser, ReaderPassword);
    ASSERT_TRUE(dlg.TakeBoxes().empty());
    OpenTitle(dlg, "Kept Book");
    ASSERT_EQ(ShownBook(dlg), Kept);
    // Inserted after the log-in, so the list does not show it yet. Its appearance after the
    // refused deletion proves that the list was read again from the server.
    server.InsertBook(Awkward);

    dlg.Click(IDC_DELETE);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Awkward, Kept}));
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{*Awkward.Title, "Kept Book"}));
}

TEST_F(DeleteRecord, AfterASearchTheFirstTitlesComeBack)
{
    server.InsertBooks({Kept, CompleteBook("Sought One", "978-0-00-000024-4"),
                        CompleteBook("Sought Two", "978-0-00-000025-5")});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    dlg.Type(IDC_SEARCH_TEXT, "Sought");
    dlg.Click(IDC_SEARCH);
    ASSERT_EQ(dlg.Entries(), (std::vector<std::string>{"Sought One", "Sought Two"}));

    SelectTitle(dlg, "Sought One");
    dlg.Click(IDC_DELETE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
    // Kept Book does not match "Sought", so its return shows that the list is no longer filtered,
    // although the search text stays in its field.
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Kept Book", "Sought Two"}));
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "Sought");
}

}  // namespace

namespace {

// A title is every byte the server sent: one with a NUL byte inside is an entry of its
// own, and two titles that are not UTF-8 and look alike on screen stay two; each
// opens and deletes its own row, in every mode the session may read literals in.
TEST(DeleteRecordOfExactBytes, EachEntryOpensAndDeletesItsOwnRow)
{
    using namespace std::string_literals;
    struct Case {
        const char* name;
        const char* titleColumn;  // how the table keeps titles
        std::vector<std::string> titles;
        const char* search;  // a search that lists them all
    };
    // The s suffix keeps the bytes after a NUL: "Dune\0X"s is 6 bytes long, while the plain
    // literal would end after 4 and equal "Dune". Code that cuts a title at the NUL would
    // therefore take all three for the same book.
    const Case cases[] = {
        {"a NUL byte inside", "VARCHAR(80)", {"Dune", "Dune\0X"s, "Dune\0Y"s}, "Dune"},
        {"bytes that are not UTF-8", "VARBINARY(80)", {"\xE9\xFF", "\xE9\xFE", "\xE9\xFF\0\xFE"s}, "%"},
    };
    TestServer server;
    for (const SessionMode& mode : SessionModes()) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(mode.name + ", " + testCase.name);
            ServerSettings settings(server);
            settings.Use(mode);
            server.ResetCatalog();
            server.DropTable();
            // No column is a key, so the table itself does not keep titles apart. VARBINARY has no
            // character set and stores bytes such as \xE9\xFF as they are.
            server.Execute(std::string("CREATE TABLE MyData.tomaret_info (Title ") + testCase.titleColumn +
                           ", Author VARCHAR(80), Publisher VARCHAR(80), ISBN VARCHAR(80), CatalogNo TEXT, "
                           "Price TEXT, DatePurchased TEXT, StoreID VARCHAR(40), CategoryID VARCHAR(40), "
                           "LocationID VARCHAR(40), Remarks TEXT)");
            std::vector<Book> books;
            for (size_t i = 0; i < testCase.titles.size(); ++i) {
                books.push_back(CompleteBook(testCase.titles[i], "978-0-00-00003" + std::to_string(i) + "-0"));
                // The author differs from row to row, so opening the wrong one of two look-alike
                // titles shows up in the fields.
                books.back().Author = "Author of row " + std::to_string(i);
            }
            server.InsertBooks(books);

            DialogDriver dlg;
            ASSERT_TRUE(dlg.LogInAsTestAccount());
            ASSERT_EQ(dlg.Entries().size(), books.size());

            // The program's own reading of each entry gives the title's bytes back, from
            // the list after log-in and from the list a search fills.
            const auto listedTitles = [&dlg] {
                std::vector<std::string> listed;
                for (int row = 0; row < dlg.Dialog().RecordList.GetCount(); ++row) {
                    CString text;
                    dlg.Dialog().RecordList.GetText(row, text);
                    listed.push_back(text.str());
                }
                return listed;
            };
            // Takes its argument by value and sorts the copy, so the caller's list keeps its row
            // order. The comparisons are about which titles are present, not where they stand.
            const auto sorted = [](std::vector<std::string> texts) {
                std::ranges::sort(texts);
                return texts;
            };
            EXPECT_EQ(sorted(listedTitles()), sorted(testCase.titles));
            dlg.SetText(IDC_SEARCH_TEXT, testCase.search);
            dlg.Click(IDC_SEARCH);
            EXPECT_TRUE(dlg.TakeBoxes().empty());
            // Left unsorted: listed[row] has to be the title that the list shows in that row,
            // since the loop below opens rows by index.
            std::vector<std::string> listed = listedTitles();
            EXPECT_EQ(sorted(listed), sorted(testCase.titles));

            for (int row = 0; row < static_cast<int>(books.size()); ++row) {
                // Finds the inserted book by comparing whole titles through the Title member,
                // which gives the author expected for this row.
                const auto book = std::ranges::find(books, Value(listed[static_cast<size_t>(row)]), &Book::Title);
                ASSERT_NE(book, books.end());
                dlg.DoubleClickEntry(row);
                EXPECT_TRUE(dlg.TakeBoxes().empty());
                EXPECT_EQ(dlg.Dialog().Title.str(), *book->Title);
                EXPECT_EQ(dlg.Dialog().Author.str(), *book->Author);
            }

            // Deleting the first entry each time removes exactly its row.
            while (!listed.empty()) {
                CString text;
                dlg.SelectEntry(0);
                // Read before the click, because the deletion fills the list anew and row 0 is
                // then another title.
                dlg.Dialog().RecordList.GetText(0, text);
                dlg.Click(IDC_DELETE);
                EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
                // The titles of a case differ in their bytes, so this drops one entry per round:
                // 3, 2, 1, then none.
                std::erase(listed, text.str());
                std::vector<std::string> left;
                for (const Book& book : server.AllBooks())
                    left.push_back(*book.Title);
                // An assertion that ends the test, because a title missing from listed would not
                // shorten it and the loop might never finish.
                ASSERT_EQ(sorted(left), sorted(listed));
                ASSERT_EQ(dlg.Entries().size(), listed.size());
            }
        }
    }
}

}  // namespace
