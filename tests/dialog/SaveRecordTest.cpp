// SPDX-License-Identifier: GPL-3.0-or-later

// Saving: a new book is added unless its ISBN is taken, an opened one is updated,
// every value is stored byte for byte, and whatever the server refuses leaves the
// user's input in the form to be saved again.

#include "BookFormSupport.h"
#include "ServerSettings.h"
#include "StoppedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <thread>

namespace {

const Book Shelved = CompleteBook("Shelved Book", "978-0-00-000010-0");
const Book Neighbour = CompleteBook("Neighbour Book", "978-0-00-000011-1");

// A book that no row holds yet, every field its own value.
Book NewBook(const std::string& title = "New Book", const std::string& isbn = "978-0-00-000012-2")
{
    return Book{title, "New Author", "New Press", isbn, "CAT-NEW", "7.25", "2020-05-06",
                "Store N", "Category N", "Location N", "New remarks."};
}

class SaveRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        server.InsertBooks({Shelved, Neighbour});
    }

    // A row added behind the dialog's back: the list shows it only once it reloads.
    void AddBookBehindTheList() { server.InsertBook(CompleteBook("Added Meanwhile", "978-0-00-000019-9")); }

    // The boxes and the fields as the user saw them while each box was up.
    std::vector<Book> FieldsWhileBoxesShown(DialogDriver& dlg)
    {
        std::vector<Book> seen;
        dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) { seen.push_back(ShownBook(dlg)); });
        dlg.Click(IDC_SAVE);
        dlg.Recorder().WhileBoxShown(nullptr);
        return seen;
    }

    // For each server setting in turn: the catalog as SetUp makes it, the setting
    // made, and a dialog logged in afresh.
    struct Setting {
        const char* name;
        const char* value;
    };
    template <class Body>
    void ForEachSetting(std::initializer_list<Setting> each, Body body)
    {
        for (const Setting& setting : each) {
            SCOPED_TRACE(setting.name);
            SetUp();
            ServerSettings settings(server);
            settings.Set(setting.name, setting.value);
            DialogDriver dlg;
            ASSERT_TRUE(dlg.LogInAsTestAccount());
            body(dlg);
        }
    }

    TestServer server;
};

TEST_F(SaveRecord, AddsANewBookThenEmptiesTheFieldsAndReloads)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    AddBookBehindTheList();
    const Book input = NewBook();
    FillBook(dlg, input);

    EXPECT_EQ(FieldsWhileBoxesShown(dlg), std::vector<Book>{input});
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});

    EXPECT_EQ(server.BooksTitled("New Book"), std::vector<Book>{input});
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(dlg.Text(IDC_LOGIN_ID), TestServer::TestUser);
    EXPECT_EQ(dlg.Entries(),
              (std::vector<std::string>{"Added Meanwhile", "Neighbour Book", "New Book", "Shelved Book"}));
    EXPECT_EQ(g_editMode, New);
}

TEST_F(SaveRecord, TheBoxIsShownBeforeTheListReloads)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    FillBook(dlg, NewBook());
    std::vector<std::string> entriesWhileShown;
    dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) { entriesWhileShown = dlg.Entries(); });
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(entriesWhileShown, (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "New Book", "Shelved Book"}));
}

TEST_F(SaveRecord, RefusesATakenIsbnAndKeepsTheInput)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    AddBookBehindTheList();
    const Book input = NewBook("Same ISBN", *Shelved.ISBN);
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::DuplicateIsbn});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
    EXPECT_EQ(g_editMode, New);
    EXPECT_TRUE(server.BooksTitled("Same ISBN").empty());

    // With another ISBN the same input is checked again and added.
    dlg.SetText(IDC_ISBN, "978-0-00-000013-3");
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    ASSERT_EQ(server.BooksTitled("Same ISBN").size(), 1u);
}

TEST_F(SaveRecord, UpdatesEveryColumnOfTheOpenedBook)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Shelved Book");
    const Book changed{"Shelved Book", "Changed Author", "Changed Press", "978-0-00-000014-4", "CAT-CHANGED", "99.5",
                       "2010:11:12",   "Store C",        "Category C",    "Location C",        "Changed\r\nremarks"};
    FillBook(dlg, changed);

    EXPECT_EQ(FieldsWhileBoxesShown(dlg), std::vector<Book>{changed});
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Neighbour, changed}));
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
    EXPECT_EQ(g_editMode, New);
}

TEST_F(SaveRecord, StoresQuotesAndBackslashesExactly)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    // Price and date allow digits and points only; every other field takes anything.
    const Book awkward{"It's a \"Title\" \\ here", "O'Brien \\ \"Flann\"", "\\\\server\\share", "'\"\\-ISBN",
                       "\\'; --",                 "1.5",                  "2004-12-31",       "'",
                       "\"",                      "\\",                   "'\"\\ \\' \\\" \\\\"};
    FillBook(dlg, awkward);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(server.BooksTitled(*awkward.Title), std::vector<Book>{awkward});

    // And back into the form, and through an update, unchanged.
    OpenTitle(dlg, *awkward.Title);
    EXPECT_EQ(ShownBook(dlg), awkward);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    EXPECT_EQ(server.BooksTitled(*awkward.Title), std::vector<Book>{awkward});
}

TEST_F(SaveRecord, StoresLongRemarksOfQuotesAndBackslashesWhole)
{
    // 1024 bytes that escaping doubles: the insert is far longer than 2048 bytes.
    std::string remarks;
    for (int i = 0; i < 256; ++i)
        remarks += "'\\\"\\";
    ASSERT_EQ(remarks.size(), 1024u);

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    Book input = NewBook();
    input.Remarks = remarks;
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(server.BooksTitled("New Book"), std::vector<Book>{input});

    // The update grows just as far.
    std::reverse(remarks.begin(), remarks.end());
    OpenTitle(dlg, "New Book");
    dlg.SetText(IDC_REMARKS, remarks);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    input.Remarks = remarks;
    EXPECT_EQ(server.BooksTitled("New Book"), std::vector<Book>{input});
}

TEST_F(SaveRecord, AnIsbnOfFiveThousandCharactersIsStoredOnlyWhereTheColumnHoldsIt)
{
    const Rows column = server.Query("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                     "WHERE TABLE_SCHEMA='MyData' AND TABLE_NAME='tomaret_info' AND COLUMN_NAME='ISBN'");
    ASSERT_EQ(column.size(), 1u);
    const bool columnHoldsIt = std::stoll(column[0][0].value()) >= 5000;

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    AddBookBehindTheList();
    const Book input = NewBook("Long ISBN", std::string(5000, '9'));
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);

    if (columnHoldsIt) {
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
        EXPECT_EQ(server.BooksTitled("Long ISBN"), std::vector<Book>{input});
    } else {
        // Refused whole by the server, never stored cut short.
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
        EXPECT_TRUE(server.BooksTitled("Long ISBN").empty());
        EXPECT_EQ(ShownBook(dlg), input);
        EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
    }
}

// A server that is not strict about values, by its settings or by init_connect: a
// value too long for its column is still refused whole, never stored cut short
// after "Success!".
TEST_F(SaveRecord, AValueTooLongIsRefusedWhereTheServerIsNotStrict)
{
    ForEachSetting({{"sql_mode", ""}, {"init_connect", "SET SESSION sql_mode = ''"}}, [&](DialogDriver& dlg) {
        // ISBN holds 768 characters, CatalogNo 65,535 bytes.
        const Book input = NewBook("Long ISBN", std::string(800, '9'));
        FillBook(dlg, input);
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
        EXPECT_EQ(ShownBook(dlg), input);

        OpenTitle(dlg, "Shelved Book");
        Book changed = Shelved;
        changed.CatalogNo = std::string(70000, 'C');
        FillBook(dlg, changed);
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
        EXPECT_EQ(ShownBook(dlg), changed);
        EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Neighbour, Shelved}));
    });
}

TEST_F(SaveRecord, RemarksTypedOnSeveralLinesAreStoredWithCrLf)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    Book input = NewBook();
    input.Remarks = std::nullopt;
    FillBook(dlg, input);
    dlg.Type(IDC_REMARKS, "First line\nsecond line\n\nlast");
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    const std::vector<Book> stored = server.BooksTitled("New Book");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Remarks, "First line\r\nsecond line\r\n\r\nlast");
}

// What the server refuses is told, and the form, the list and the mode stay as they
// were, so the user can correct the input and save again.
TEST_F(SaveRecord, ARefusedInsertKeepsTheInput)
{
    CreateReaderAccount(server);
    DialogDriver dlg;
    dlg.LogIn(ReaderUser, ReaderPassword);
    ASSERT_TRUE(dlg.TakeBoxes().empty());
    AddBookBehindTheList();
    const Book input = NewBook();
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
    EXPECT_EQ(g_editMode, New);
    EXPECT_TRUE(server.BooksTitled("New Book").empty());
}

TEST_F(SaveRecord, ARefusedUpdateKeepsTheInputAndTheMode)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Shelved Book");
    AddBookBehindTheList();
    // An update does not look for a taken ISBN; the table's unique key refuses it.
    Book input = Shelved;
    input.Author = "Changed Author";
    input.ISBN = Neighbour.ISBN;
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
    EXPECT_EQ(g_editMode, Editing);
    EXPECT_EQ(server.BooksTitled("Shelved Book"), std::vector<Book>{Shelved});

    // Corrected, the same opened book saves.
    dlg.SetText(IDC_ISBN, *Shelved.ISBN);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    input.ISBN = Shelved.ISBN;
    EXPECT_EQ(server.BooksTitled("Shelved Book"), std::vector<Book>{input});
}

TEST_F(SaveRecord, AnUpdateThatMatchesNoRowIsNotASuccess)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Shelved Book");
    server.Execute("DELETE FROM MyData.tomaret_info WHERE Title='Shelved Book'");
    Book input = Shelved;
    input.Author = "Changed Author";
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookGone});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(server.AllBooks(), std::vector<Book>{Neighbour});
}

TEST_F(SaveRecord, AnUnchangedBookSavesOnAServerThatSpeaksAnotherLanguage)
{
    ServerSettings settings(server);
    settings.Set("lc_messages", "de_DE");
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Shelved Book");
    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Neighbour, Shelved}));
    EXPECT_EQ(ShownBook(dlg), EmptyBook);
}

TEST_F(SaveRecord, AnOpenedBooksTitleCannotBeChanged)
{
    // To another book's title, whose row an update would overwrite, or to a new one.
    for (const char* newTitle : {"Neighbour Book", "A Title Nobody Has"}) {
        SCOPED_TRACE(newTitle);
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        OpenTitle(dlg, "Shelved Book");
        Book input = Shelved;
        input.Title = newTitle;
        input.Author = "Changed Author";
        FillBook(dlg, input);
        dlg.Click(IDC_SAVE);

        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitleLocked});
        EXPECT_EQ(ShownBook(dlg), input);
        EXPECT_EQ(g_editMode, Editing);
        EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Neighbour, Shelved}));
    }
}

TEST_F(SaveRecord, TheAdviceForAChangedTitleKeepsTheInputAndAddsTheBook)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    OpenTitle(dlg, "Shelved Book");
    Book input = Shelved;
    input.Title = "Shelved Book, Second Edition";
    input.ISBN = "978-0-00-000015-5";
    FillBook(dlg, input);
    dlg.Click(IDC_SAVE);
    ASSERT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitleLocked});

    // As the message says: Reload, which keeps every field, then Save.
    dlg.Click(IDC_RELOAD);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_EQ(g_editMode, New);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(server.AllBooks(), (std::vector<Book>{Neighbour, Shelved, input}));
}

TEST_F(SaveRecord, AnotherClientTakingTheIsbnBetweenCheckAndInsertIsTold)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const Book input = NewBook();
    FillBook(dlg, input);

    // The other client's row is not committed yet, so the duplicate check cannot see
    // it; the insert then waits on the unique key until that client commits.
    TestServer otherClient;
    otherClient.Execute("START TRANSACTION");
    otherClient.InsertBook(CompleteBook("Other Client's Book", *input.ISBN));
    std::thread commitOnceTheInsertWaits([&otherClient] {
        TestServer watcher;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp &&
               watcher.Query("SELECT ID FROM information_schema.PROCESSLIST "
                             "WHERE USER='tomaret_test' AND INFO LIKE 'INSERT INTO tomaret_info%'")
                   .empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        otherClient.Execute("COMMIT");
    });
    dlg.Click(IDC_SAVE);
    commitOnceTheInsertWaits.join();

    // The unique key refused the insert, and the catalog now holds a book with the ISBN.
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::DuplicateIsbn});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_TRUE(server.BooksTitled("New Book").empty());
    EXPECT_EQ(server.BooksTitled("Other Client's Book").size(), 1u);
}

TEST_F(SaveRecord, TheInputChecksConnectToNothing)
{
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    Book incomplete = NewBook();
    incomplete.Publisher = std::nullopt;
    FillBook(dlg, incomplete);

    StoppedServer down;
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::FieldsBlank});
    EXPECT_FALSE(WaitCursorShown());

    // Complete, the save connects, and the unreachable server keeps the input and the list.
    dlg.SetText(IDC_PUBLISHER, "New Press");
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(ShownBook(dlg), NewBook());
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Neighbour Book", "Shelved Book"}));
}

}  // namespace
