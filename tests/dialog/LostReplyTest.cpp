// SPDX-License-Identifier: GPL-3.0-or-later

// A save whose answer never comes: the connection breaks after the statement (or the
// commit that ends it) was sent, so the program cannot tell from it whether the server
// ran it. It looks again on a new connection and tells what it finds.

#include "BookFormSupport.h"
#include "ServerSettings.h"
#include "StoppedServer.h"

#include "catalog/CatalogDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Titles = std::vector<std::string>;

const Book Shelved = CompleteBook("Shelved Book", "978-0-00-000010-0");

// What the save writes: a new book, or the opened one with other values. The opened
// one's Author differs from the stored one only in case, which the table's collation
// would call equal, so that looking for the row must compare the bytes; quotes and a
// backslash check that the look sends the values as they are.
Book Input(bool editing)
{
    if (editing) {
        Book book = Shelved;
        book.Author = "TEST AUTHOR";
        return book;
    }
    Book book = CompleteBook("New Book", "978-0-00-000012-2");
    book.Author = "O'Brien \"Junior\"";
    book.Remarks = "Lost\\Found";
    return book;
}

struct LostCase {
    const char* name;
    bool editing;       // an opened book is updated, else a new one inserted
    bool statementRan;  // the connection broke before the answer, else before the statement
    bool atCommit;      // the session began inside a transaction, and the break comes at its commit
};

void PrintTo(const LostCase& lost, std::ostream* out)
{
    *out << lost.name;
}

// The commit that ends a write where the session began inside a transaction.
const std::string Commit = "COMMIT";

class LostReply : public testing::TestWithParam<LostCase> {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        server.InsertBook(Shelved);
    }

    TestServer server;
};

TEST_P(LostReply, IsReportedAsWhatTheServerHolds)
{
    const LostCase& lost = GetParam();
    ServerSettings settings(server);
    if (lost.atCommit)
        settings.Set("init_connect", "START TRANSACTION");
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    if (lost.editing)
        OpenTitle(dlg, "Shelved Book");
    const Book input = Input(lost.editing);
    FillBook(dlg, input);

    {
        ProxiedServer proxy;
        const std::string statement =
            lost.atCommit ? Commit : StatementStart(lost.editing ? UpdateRecord : InsertRecord);
        if (lost.statementRan)
            proxy.DropBeforeReply(statement);
        else
            proxy.DropBeforeStatement(statement);
        dlg.Click(IDC_SAVE);
        ASSERT_TRUE(proxy.Struck()) << "the save never sent its statement";
    }

    const MessageBoxRecord success = lost.editing ? Messages::BookUpdated : Messages::BookAdded;
    if (lost.statementRan) {
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{success});
        EXPECT_EQ(server.BooksTitled(*input.Title), std::vector<Book>{input});
        EXPECT_EQ(ShownBook(dlg), EmptyBook);
        EXPECT_EQ(g_editMode, New);
    } else {
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
        EXPECT_EQ(ShownBook(dlg), input);
        EXPECT_EQ(g_editMode, lost.editing ? Editing : New);
        EXPECT_EQ(server.AllBooks(), std::vector<Book>{Shelved});

        // Nothing was written, so saving again writes the book.
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{success});
        EXPECT_EQ(server.BooksTitled(*input.Title), std::vector<Book>{input});
    }
    EXPECT_EQ(server.CountBooks(), lost.editing ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LostReply,
    testing::Values(LostCase{"InsertRanAnswerLost", false, true, false},
                    LostCase{"UpdateRanAnswerLost", true, true, false},
                    LostCase{"InsertNeverSent", false, false, false}, LostCase{"UpdateNeverSent", true, false, false},
                    LostCase{"InsertCommittedAnswerLost", false, true, true},
                    LostCase{"UpdateCommittedAnswerLost", true, true, true},
                    LostCase{"InsertCommitNeverSent", false, false, true},
                    LostCase{"UpdateCommitNeverSent", true, false, true}),
    [](const testing::TestParamInfo<LostCase>& test) { return test.param.name; });

TEST_F(LostReply, ThatCannotBeCheckedIsReportedAsUnknownAndKeepsTheInput)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const Book input = Input(false);
    FillBook(dlg, input);

    {
        ProxiedServer proxy;
        proxy.RefuseConnectionsOnceStruck();  // the look on a new connection fails too
        proxy.DropBeforeReply(StatementStart(InsertRecord));
        dlg.Click(IDC_SAVE);
        ASSERT_TRUE(proxy.Struck());
    }

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::SaveOutcomeUnknown});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(dlg.Entries(), Titles{"Shelved Book"});
    EXPECT_EQ(g_editMode, New);
    EXPECT_TRUE(dlg.IsLoggedIn());

    // As the message says, Save again tells the truth once the server answers: here
    // the book was added, so its ISBN is now taken.
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::DuplicateIsbn});
    EXPECT_EQ(server.BooksTitled(*input.Title), std::vector<Book>{input});
}

// A deletion whose commit goes unanswered shows no "Success!", whether the server kept
// it or not; the list that follows shows which.
TEST_F(LostReply, ADeletionWhoseCommitGoesUnansweredIsNoSuccess)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "the commit ran" : "the commit never reached the server");
        SetUp();
        ServerSettings settings(server);
        settings.Set("init_connect", "START TRANSACTION");
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        SelectTitle(dlg, "Shelved Book");

        {
            ProxiedServer proxy;
            if (committed)
                proxy.DropBeforeReply(Commit);
            else
                proxy.DropBeforeStatement(Commit);
            dlg.Click(IDC_DELETE);
            ASSERT_TRUE(proxy.Struck());
        }

        EXPECT_TRUE(dlg.TakeBoxes().empty());
        EXPECT_EQ(server.CountBooks(), committed ? 0 : 1);
        EXPECT_EQ(dlg.Entries(), committed ? Titles{} : Titles{"Shelved Book"});
        EXPECT_EQ(ShownBook(dlg), EmptyBook);
    }
}

}  // namespace
