// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a book by double-clicking its title: the eleven fields take the row's
// columns by name, and Save then updates that book.

#include "BookFormSupport.h"
#include "StoppedServer.h"

#include <QLineEdit>
#include <QListView>

#include <gtest/gtest.h>

namespace {

// Each column holds a value of its own, so a field filled from the wrong column shows.
const Book Distinct{"Opened Title",  "Opened Author", "Opened Publisher", "978-0-00-000001-1", "CAT-OPENED",
                    "34.95",         "1999-01-02",    "Store 7",          "Category 8",        "Location 9",
                    "First line\r\nSecond line"};
const Book Other = CompleteBook("Other Book", "978-0-00-000002-2");

class OpenRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        server.InsertBooks({Distinct, Other});
    }

    TestServer server;
};

TEST_F(OpenRecord, WithoutASelectionSaysSoAndConnectsToNothing)
{
    DialogDriver dlg;
    // Before logging in the list is empty, and the form holds no account at all.
    dlg.DoubleClickBelowEntries();
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(dlg.SelectedEntry(), -1);
    dlg.SetText(IDC_TITLE, "typed");
    {
        // No connection is tried, so a stopped server adds no box of its own.
        StoppedServer down;
        dlg.DoubleClickBelowEntries();
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});
    }
    EXPECT_EQ(dlg.Text(IDC_TITLE), "typed");
    EXPECT_EQ(g_editMode, New);
    EXPECT_FALSE(WaitCursorShown());
}

TEST_F(OpenRecord, FillsEveryFieldFromItsColumnAndReplacesWhatWasTyped)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const std::vector<std::string> entries = dlg.Entries();

    // Text typed since log-in read the controls is not in the form: opening shows the form.
    dlg.Type(IDC_SEARCH_TEXT, "typed search");
    dlg.Type(IDC_AUTHOR, "typed author");
    OpenTitle(dlg, "Opened Title");

    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), Distinct);
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "");
    EXPECT_EQ(dlg.Text(IDC_LOGIN_ID), TestServer::TestUser);
    EXPECT_EQ(dlg.Text(IDC_PASSWORD), TestServer::TestPassword);
    EXPECT_EQ(g_editMode, Editing);

    // The list is as it was, with the same title still selected.
    EXPECT_EQ(dlg.Entries(), entries);
    EXPECT_EQ(dlg.SelectedEntry(), RowOf(dlg, "Opened Title"));

    // The wait cursor stays until the mouse next moves.
    EXPECT_TRUE(WaitCursorShown());
    MoveMouseOver(dlg.Window());
    EXPECT_FALSE(WaitCursorShown());
}

TEST_F(OpenRecord, NullColumnsEmptyTheirFields)
{
    Book sparse;
    sparse.Title = "Sparse";
    sparse.Remarks = "only remarks";
    server.InsertBook(sparse);

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Title");
    OpenTitle(dlg, "Sparse");

    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), AsShown(sparse));
}

TEST_F(OpenRecord, FindsATitleWithQuotesAndBackslashes)
{
    const Book awkward{"O'Brien's \"Notes\" on C:\\Books\\",
                       "Flann O'Brien", "Back\\slash Press", "978-0-00-000003-3", "C\\'1", "9.99", "2001-02-03",
                       "S'1", "C\"2", "L\\3", "It's \"quoted\" \\ escaped"};
    server.InsertBook(awkward);

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, *awkward.Title);

    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), awkward);
}

TEST_F(OpenRecord, OfRowsThatShareATitleTheLastFetchedStays)
{
    server.CreateTableWithoutKeys();
    Book first = CompleteBook("Twin", "978-0-00-000004-4");
    first.Author = "First Twin Author";
    Book second = CompleteBook("Twin", "978-0-00-000005-5");
    second.Author = "Second Twin Author";
    server.InsertBooks({first, second});

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(dlg.Entries(), (std::vector<std::string>{"Twin", "Twin"}));
    dlg.DoubleClickEntry(0);

    // The server's own order of the same statement decides which row comes last.
    const Rows rows = server.Query("SELECT Author FROM MyData.tomaret_info WHERE Title='Twin'");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Text(IDC_AUTHOR), rows.back().at(0).value());
    EXPECT_EQ(dlg.Text(IDC_ISBN), rows.back().at(0) == first.Author ? *first.ISBN : *second.ISBN);
}

TEST_F(OpenRecord, ATitleNoLongerInTheTableKeepsTheFormAndStillEdits)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Title");

    // Another client deletes the book the list still shows.
    server.Execute("DELETE FROM MyData.tomaret_info WHERE Title='Other Book'");
    OpenTitle(dlg, "Other Book");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), Distinct);
    EXPECT_EQ(g_editMode, Editing);

    // Still editing: Save updates the book the fields show instead of adding one,
    // which its ISBN would forbid.
    dlg.SetText(IDC_AUTHOR, "Changed Author");
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    Book updated = Distinct;
    updated.Author = "Changed Author";
    EXPECT_EQ(server.BooksTitled("Opened Title"), std::vector<Book>{updated});
}

TEST_F(OpenRecord, ATableLackingABookColumnSaysSoAndFillsNothing)
{
    server.DropTable();
    server.Execute("CREATE TABLE MyData.tomaret_info (Title VARCHAR(80), Author VARCHAR(80), Publisher VARCHAR(80));"
                   "INSERT INTO MyData.tomaret_info VALUES ('Short Row', 'Short Author', 'Short Publisher');");

    DialogDriver dlg;
    dlg.SetText(IDC_AUTHOR, "typed before log-in");
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Short Row");

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::MissingColumn("ISBN")});
    Book expected = EmptyBook;
    expected.Author = "typed before log-in";
    EXPECT_EQ(ShownBook(dlg), expected);
    EXPECT_EQ(g_editMode, New);
}

TEST_F(OpenRecord, ColumnsInAnotherOrderFillTheirOwnFieldsAndSaveToTheirOwnBook)
{
    // An id first, Author before Title, Remarks in the middle.
    server.DropTable();
    server.Execute("CREATE TABLE MyData.tomaret_info (id INT AUTO_INCREMENT PRIMARY KEY, Author VARCHAR(80), "
                   "Title VARCHAR(80), Remarks TEXT, Publisher VARCHAR(80), ISBN VARCHAR(80), CatalogNo TEXT, "
                   "Price TEXT, DatePurchased TEXT, LocationID VARCHAR(40), CategoryID VARCHAR(40), "
                   "StoreID VARCHAR(40), Shelf INT)");
    server.InsertBooks({Distinct, Other});

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Title");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), Distinct);

    // Saved unchanged, each book keeps its own values.
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Distinct, Other}));
}

TEST_F(OpenRecord, TheFormTakesEveryByteOfTheRow)
{
    // A NUL byte inside Remarks, a byte that is not UTF-8 in CatalogNo.
    server.DropTable();
    server.Execute("CREATE TABLE MyData.tomaret_info (Title VARCHAR(80), Author VARCHAR(80), Publisher VARCHAR(80), "
                   "ISBN VARCHAR(80), CatalogNo VARBINARY(80), Price TEXT, DatePurchased TEXT, StoreID VARCHAR(40), "
                   "CategoryID VARCHAR(40), LocationID VARCHAR(40), Remarks TEXT)");
    Book exact = Distinct;
    exact.CatalogNo = "A\xFF" "B";
    exact.Remarks = std::string("line1\0hidden", 12);
    server.InsertBook(exact);

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Opened Title");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Dialog().CatalogNo.str(), *exact.CatalogNo);
    EXPECT_EQ(dlg.Dialog().Remarks.str(), *exact.Remarks);
    EXPECT_EQ(dlg.Dialog().Title.str(), *exact.Title);
}

// A title that begins with U+FEFF keeps it in the list as in the Title field: the
// book opened shows the title that was listed, and saved unchanged it keeps its bytes.
TEST_F(OpenRecord, ShowsTheTitleAsTheListShowsIt)
{
    const Book marked = CompleteBook("\xEF\xBB\xBF" "Marked Title", "978-0-00-000003-3");
    server.InsertBook(marked);

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const int row = RowOf(dlg, *marked.Title);
    ASSERT_GE(row, 0) << "the list does not show the title with its U+FEFF";
    const QString listed = dlg.List().model()->index(row, 0).data(Qt::DisplayRole).toString();
    EXPECT_EQ(listed, QChar(0xFEFF) + QStringLiteral("Marked Title"));
    OpenTitle(dlg, *marked.Title);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(static_cast<QLineEdit&>(dlg.Control(IDC_TITLE)).text(), listed);

    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    EXPECT_EQ(server.BooksTitled(*marked.Title), std::vector<Book>{marked});
}

TEST_F(OpenRecord, WithTheServerDownKeepsWhatWasTyped)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    SelectTitle(dlg, "Opened Title");
    dlg.Type(IDC_SEARCH_TEXT, "typed search");
    {
        StoppedServer down;
        OpenTitle(dlg, "Opened Title");
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    }
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "typed search");
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(g_editMode, New);
}

}  // namespace
