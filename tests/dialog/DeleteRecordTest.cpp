// Deleting: every row with the selected title goes at once, the fields are emptied
// and the list shows the first titles again.

#include "BookFormSupport.h"
#include "StoppedServer.h"

#include <gtest/gtest.h>

namespace {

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
        StoppedServer down;
        dlg.Click(IDC_DELETE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NoItemSelected});
    }
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Kept});
    EXPECT_FALSE(WaitCursorShown());
}

TEST_F(DeleteRecord, DeletesTheSelectedTitleNotTheOpenedBook)
{
    server.InsertBooks({Kept, Awkward});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Kept Book");
    // A title with quotes and backslashes is escaped like any other.
    SelectTitle(dlg, *Awkward.Title);

    std::vector<Book> rowsWhileShown;
    dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) { rowsWhileShown = server.AllBooks(); });
    dlg.Click(IDC_DELETE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
    EXPECT_EQ(rowsWhileShown, std::vector<Book>{Kept});
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Kept});
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Kept Book"});
    EXPECT_EQ(dlg.SelectedEntry(), -1);
    EXPECT_EQ(g_editMode, New);
}

TEST_F(DeleteRecord, DeletesEveryRowThatSharesTheTitle)
{
    server.CreateTableWithoutKeys();
    server.InsertBooks({CompleteBook("Twin", "978-0-00-000022-2"), CompleteBook("Twin", "978-0-00-000023-3"), Kept});
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(dlg.Entries(), (std::vector<std::string>{"Kept Book", "Twin", "Twin"}));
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
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Kept Book", "Sought Two"}));
    EXPECT_EQ(dlg.Text(IDC_SEARCH_TEXT), "Sought");
}

}  // namespace
