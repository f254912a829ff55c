// SPDX-License-Identifier: GPL-3.0-or-later

// Values that would change a statement if they were read as SQL, through the real
// dialog: saved, searched for, opened, updated and deleted under every sql_mode that
// changes how a literal is read, and under init_connect changing that mode after the
// handshake. Each touches its own row only, and is stored byte for byte.

#include "BookFormSupport.h"
#include "Payloads.h"
#include "ServerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const Book BystanderA = CompleteBook("Bystander A", "978-0-00-000040-0");
const Book BystanderB = CompleteBook("Bystander B", "978-0-00-000041-1");

// The payload in every field that takes any text; Remarks adds line breaks, and
// CatalogNo is long enough to need more than one buffer.
Book PayloadBook(const std::string& payload, size_t index)
{
    std::string catalogNo = payload;
    while (catalogNo.size() < 3000)
        catalogNo += "'\\\"" + payload;
    return Book{payload,           payload,      payload,    "ISBN " + std::to_string(index) + " " + payload,
                catalogNo,         "1.5",        "2004-12-31", payload.substr(0, 40),
                payload.substr(0, 40), payload.substr(0, 40), payload + "\r\n" + payload + "\r\n"};
}

class ValuesInEveryMode : public ::testing::Test {
protected:
    // Both bystanders exactly as they were put in.
    ::testing::AssertionResult BystandersUntouched()
    {
        const std::vector<Book> a = server.BooksTitled(*BystanderA.Title), b = server.BooksTitled(*BystanderB.Title);
        if (a == std::vector<Book>{BystanderA} && b == std::vector<Book>{BystanderB})
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a bystander changed: " << a.size() << " and " << b.size() << " rows";
    }

    TestServer server;
};

TEST_F(ValuesInEveryMode, EveryPayloadIsSavedSearchedOpenedUpdatedAndDeletedExactly)
{
    for (const SessionMode& mode : SessionModes()) {
        SCOPED_TRACE(mode.name);
        server.ResetCatalog();
        server.InsertBooks({BystanderA, BystanderB});
        ServerSettings settings(server);
        settings.Use(mode);
        // The mode took hold for the test account, init_connect included.
        EXPECT_EQ(settings.TestAccountSqlMode().find("NO_BACKSLASH_ESCAPES") != std::string::npos,
                  mode.noBackslashEscapes);

        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        for (size_t i = 0; i < TypedPayloads.size(); ++i) {
            const std::string& payload = TypedPayloads[i];
            SCOPED_TRACE(payload);
            const Book book = PayloadBook(payload, i);

            FillBook(dlg, book);
            dlg.Click(IDC_SAVE);
            ASSERT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
            EXPECT_EQ(server.BooksTitled(payload), std::vector<Book>{book});

            // The titles that begin with the payload: its own, and never every title.
            dlg.SetText(IDC_SEARCH_TEXT, payload);
            dlg.Click(IDC_SEARCH);
            EXPECT_TRUE(dlg.TakeBoxes().empty());
            EXPECT_EQ(dlg.Entries(), std::vector<std::string>{payload});

            OpenTitle(dlg, payload);
            EXPECT_TRUE(dlg.TakeBoxes().empty());
            EXPECT_EQ(ShownBook(dlg), book);

            Book changed = book;
            changed.Author = "' WHERE 1=1 -- " + std::to_string(i);
            changed.Remarks = payload + "'\\";
            FillBook(dlg, changed);
            dlg.Click(IDC_SAVE);
            EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
            EXPECT_EQ(server.BooksTitled(payload), std::vector<Book>{changed});
            EXPECT_TRUE(BystandersUntouched());

            SelectTitle(dlg, payload);
            dlg.Click(IDC_DELETE);
            EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
            EXPECT_TRUE(server.BooksTitled(payload).empty());
            ASSERT_TRUE(BystandersUntouched());
            ASSERT_EQ(server.CountBooks(), 2);
        }
    }
}

// The two faults as they were found: rows that other clients added, a listed title
// that reads as "every row" and an Author that reads as "every row" once the session
// escapes otherwise than the client library believes.
TEST_F(ValuesInEveryMode, AfterInitConnectChangesTheModeAValueTouchesOnlyItsRow)
{
    for (const SessionMode& mode : SessionModes()) {
        if (mode.initConnect.empty())
            continue;
        SCOPED_TRACE(mode.name);
        for (const std::string hostile : {"x' OR 1=1 -- ", "x\\' OR 1=1 -- "}) {
            SCOPED_TRACE(hostile);
            ServerSettings settings(server);
            settings.Use(mode);

            server.ResetCatalog();
            server.InsertBooks({BystanderA, BystanderB, CompleteBook(hostile, "978-0-00-000042-2")});
            DialogDriver dlg;
            ASSERT_TRUE(dlg.LogInAsTestAccount());
            SelectTitle(dlg, hostile);
            dlg.Click(IDC_DELETE);
            EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookDeleted});
            EXPECT_EQ(server.AllBooks(), (std::vector<Book>{BystanderA, BystanderB}));

            server.ResetCatalog();
            server.InsertBooks({BystanderA, BystanderB});
            dlg.Click(IDC_RELOAD);
            OpenTitle(dlg, *BystanderA.Title);
            Book changed = BystanderA;
            changed.Author = "' WHERE 1=1 -- ";
            if (hostile[1] == '\\')
                changed.Author = "\\" + *changed.Author;
            FillBook(dlg, changed);
            dlg.Click(IDC_SAVE);
            EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookUpdated});
            EXPECT_EQ(server.AllBooks(), (std::vector<Book>{changed, BystanderB}));
        }
    }
}

}  // namespace
