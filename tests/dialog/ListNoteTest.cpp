// SPDX-License-Identifier: GPL-3.0-or-later

// The note under the list: after a log-in or Reload that listed 50 titles of a larger
// catalog, it says how many the catalog holds; it is empty whenever the list holds
// every title, and Search, Clear and log-out empty it. Screen readers hear it as the
// list's description.

#include "DialogDriver.h"
#include "StoppedServer.h"

#include "TestServer.h"
#include "res/resource.h"

#include <QLabel>
#include <QListView>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Titles(int count, const std::string& prefix = "Book ")
{
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.push_back(prefix + std::to_string(i));
    return titles;
}

class ListNote : public testing::Test {
protected:
    void SetUp() override { server.ResetCatalog(); }

    // The note as the dialog shows it; the list's description for screen readers
    // must say the same.
    std::string Note()
    {
        const auto* label = qobject_cast<const QLabel*>(&dlg.Control(IDC_LIST_NOTE));
        EXPECT_NE(label, nullptr);
        const QString shown = label ? label->text() : QString();
        EXPECT_EQ(dlg.List().accessibleDescription(), shown);
        return shown.toStdString();
    }

    TestServer server;
    DialogDriver dlg;
};

struct CatalogCase {
    int books;
    const char* note;
};

void PrintTo(const CatalogCase& c, std::ostream* out)
{
    *out << c.books << " books";
}

class ListNoteForCatalog : public ListNote, public testing::WithParamInterface<CatalogCase> {
protected:
    long QueriesSoFar() { return std::stol(*server.Query("SHOW GLOBAL STATUS LIKE 'Com_select'").at(0).at(1)); }
};

// Only a catalog larger than the list gets a note; the count stops at 1000, so that
// a catalog of any size costs the server the same.
TEST_P(ListNoteForCatalog, SaysHowManyTitlesTheCatalogHolds)
{
    InsertTitles(server, Titles(GetParam().books));

    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(Note(), GetParam().note);
    const long before = QueriesSoFar();
    dlg.Click(IDC_RELOAD);
    // The titles and the count go to the server together, whatever the list holds:
    // the count costs no wait, and the server reads at most 1001 index entries for it.
    EXPECT_EQ(QueriesSoFar() - before, 2);
    EXPECT_EQ(Note(), GetParam().note);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ListNoteForCatalog,
    testing::Values(CatalogCase{0, ""}, CatalogCase{49, ""}, CatalogCase{50, ""},
                    CatalogCase{51, "First 50 of 51 titles: search to find the others"},
                    CatalogCase{1000, "First 50 of 1000 titles: search to find the others"},
                    CatalogCase{1001, "First 50 of more than 1000 titles: search to find the others"}),
    [](const testing::TestParamInfo<CatalogCase>& test) { return std::to_string(test.param.books) + "Books"; });

// Reload tells the catalog as it is now, and a Reload that cannot connect keeps the
// list, and its note, as they were.
TEST_F(ListNote, FollowsTheCatalogAtEveryReload)
{
    InsertTitles(server, Titles(50));
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(Note(), "");

    InsertTitles(server, {"One More"});
    dlg.Click(IDC_RELOAD);
    EXPECT_EQ(Note(), "First 50 of 51 titles: search to find the others");

    {
        StoppedServer down;
        dlg.Click(IDC_RELOAD);
    }
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(Note(), "First 50 of 51 titles: search to find the others");

    server.Execute("DELETE FROM MyData.tomaret_info WHERE Title IN ('One More', 'Book 0')");
    dlg.Click(IDC_RELOAD);
    EXPECT_EQ(Note(), "");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

// A search lists every title that matches, so it has no note, even when it finds
// more than 50; Clear and log-out empty the list and the note with it.
TEST_F(ListNote, SearchClearAndLogOutEmptyIt)
{
    InsertTitles(server, Titles(60));
    constexpr const char* cut = "First 50 of 60 titles: search to find the others";
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ASSERT_EQ(Note(), cut);

    dlg.Type(IDC_SEARCH_TEXT, "Book");
    dlg.Click(IDC_SEARCH);
    EXPECT_EQ(dlg.Entries().size(), 60u);
    EXPECT_EQ(Note(), "");

    dlg.Click(IDC_RELOAD);
    ASSERT_EQ(Note(), cut);
    dlg.Click(IDC_CLEAR);
    EXPECT_EQ(Note(), "");

    dlg.Click(IDC_RELOAD);
    ASSERT_EQ(Note(), cut);
    dlg.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROGRAM_LOGOUT, 0), 0);
    EXPECT_EQ(Note(), "");
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

}  // namespace
