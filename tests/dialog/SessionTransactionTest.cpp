// SPDX-License-Identifier: GPL-3.0-or-later

// Sessions that begin inside a transaction, without autocommit, or read-only, by the
// server's init_connect or settings or by an option file's init-command: every
// "Success!" is a write that the catalog keeps after the connection closes, and a
// write it does not keep is told as not saved, with the typed book still in the form.

#include "BookFormSupport.h"
#include "OptionFile.h"
#include "ServerSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const Book Shelved = CompleteBook("Shelved Book", "978-0-00-000010-0");
const Book Neighbour = CompleteBook("Neighbour Book", "978-0-00-000011-1");
const Book Added = CompleteBook("Added Book", "978-0-00-000012-2");

struct SessionStart {
    const char* name;
    const char* variable;     // a global setting of the server, or nullptr
    const char* value;
    const char* initCommand;  // the option file's init-command, or nullptr
    bool writesKept;
};

void PrintTo(const SessionStart& start, std::ostream* out)
{
    *out << start.name;
}

class SessionTransaction : public testing::TestWithParam<SessionStart> {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        server.InsertBooks({Shelved, Neighbour});
        const SessionStart& start = GetParam();
        if (start.variable)
            settings.Set(start.variable, start.value);
        if (start.initCommand)
            file = std::make_unique<OptionFile>(std::string("[tomaret]\ninit-command=") + start.initCommand + "\n");
    }

    TestServer server;
    ServerSettings settings{server};
    std::unique_ptr<OptionFile> file;
};

TEST_P(SessionTransaction, EverySuccessIsKeptAndEveryOtherWriteLeavesTheCatalogAsItWas)
{
    const bool kept = GetParam().writesKept;
    using Books = std::vector<Book>;
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());

    FillBook(dlg, Added);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{kept ? Messages::BookAdded : Messages::NotSaved});
    EXPECT_EQ(server.BooksTitled(*Added.Title), kept ? Books{Added} : Books{});
    EXPECT_EQ(ShownBook(dlg), kept ? EmptyBook : Added);

    OpenTitle(dlg, "Shelved Book");
    Book changed = Shelved;
    changed.Author = "Changed Author";
    FillBook(dlg, changed);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{kept ? Messages::BookUpdated : Messages::NotSaved});
    EXPECT_EQ(server.BooksTitled("Shelved Book"), Books{kept ? changed : Shelved});
    EXPECT_EQ(ShownBook(dlg), kept ? EmptyBook : changed);
    EXPECT_EQ(g_editMode, kept ? New : Editing);

    // A deletion that is not kept shows no "Success!", and the list that follows
    // still shows the title.
    SelectTitle(dlg, "Neighbour Book");
    dlg.Click(IDC_DELETE);
    EXPECT_EQ(dlg.TakeBoxes(), kept ? MessageBoxes{Messages::BookDeleted} : MessageBoxes{});
    EXPECT_EQ(server.BooksTitled("Neighbour Book"), kept ? Books{} : Books{Neighbour});
    EXPECT_EQ(RowOf(dlg, "Neighbour Book") >= 0, !kept);

    EXPECT_EQ(server.AllBooks(), kept ? (Books{Added, changed}) : (Books{Neighbour, Shelved}));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SessionTransaction,
    testing::Values(
        // autocommit = 1 does not end a transaction already begun: the write commits it.
        SessionStart{"InitConnectStartTransaction", "init_connect", "START TRANSACTION", nullptr, true},
        SessionStart{"InitConnectBegin", "init_connect", "BEGIN", nullptr, true},
        SessionStart{"InitCommandStartTransaction", nullptr, nullptr, "START TRANSACTION", true},
        SessionStart{"InitCommandBegin", nullptr, nullptr, "BEGIN", true},
        SessionStart{"InitConnectAutocommitOff", "init_connect", "SET autocommit = 0", nullptr, true},
        SessionStart{"InitCommandAutocommitOff", nullptr, nullptr, "SET autocommit=0", true},
        SessionStart{"GlobalAutocommitOff", "autocommit", "0", nullptr, true},
        // Sessions kept from writing: the server refuses each write.
        SessionStart{"ReadOnlySession", "init_connect", "SET SESSION TRANSACTION READ ONLY", nullptr, false},
        SessionStart{"ReadOnlyTransaction", "init_connect", "START TRANSACTION READ ONLY", nullptr, false},
        SessionStart{"InitCommandReadOnlyTransaction", nullptr, nullptr, "START TRANSACTION READ ONLY", false},
        // The server accepts each write and then refuses to commit it: an XA
        // transaction ends only with XA END and XA COMMIT.
        SessionStart{"XaTransaction", "init_connect", "XA START 'tomaret'", nullptr, false}),
    [](const testing::TestParamInfo<SessionStart>& test) { return test.param.name; });

}  // namespace
