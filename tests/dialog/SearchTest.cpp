// SPDX-License-Identifier: GPL-3.0-or-later

// Searching: the titles that begin with the search text, with no bound on their
// number, whatever quotes, backslashes or pattern characters the text holds.

#include "DialogDriver.h"
#include "StoppedServer.h"

#include "TestServer.h"
#include "catalog/CatalogForm.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QListView>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Titles = std::vector<std::string>;

// Titles that end a quoted literal early, or escape its end, if a value were read as
// SQL; and one with the search's own LIKE escape character.
const Titles Catalog = {
    "Back\\slash Basics", "O'Brien's Irish Kitchen", "Say \"Cheese\"", "The End", "TheEnd", "Theory of Everything",
    "under_score", "Wow! 100%",
};

class Search : public testing::Test {
protected:
    void SetUp() override
    {
        server.ResetCatalog();
        InsertTitles(server, Catalog);
        ASSERT_TRUE(dlg.LogInAsTestAccount());
    }

    TestServer server;
    DialogDriver dlg;
};

TEST_F(Search, LogInListsTitlesWithQuotesAndBackslashesAsStored)
{
    EXPECT_EQ(dlg.Entries(), Catalog);
}

TEST_F(Search, WithoutSearchTextAsksForItAndLeavesEverythingAsItWas)
{
    dlg.Click(IDC_SEARCH);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::EnterSearchString});
    EXPECT_EQ(dlg.FocusedId(), IDC_SEARCH);  // where the click put it
    EXPECT_EQ(dlg.Entries(), Catalog);
    EXPECT_TRUE(dlg.IsLoggedIn());
}

struct SearchCase {
    const char* name;
    std::string searchText;
    Titles found;
};

class SearchFor : public Search, public testing::WithParamInterface<SearchCase> {};

TEST_P(SearchFor, ListsTheTitlesBeginningWithTheTextAndSetsTheModeToNew)
{
    dlg.Type(IDC_TITLE, "Book being edited");
    g_editMode = Editing;
    dlg.Type(IDC_SEARCH_TEXT, GetParam().searchText);

    dlg.Click(IDC_SEARCH);

    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_EQ(dlg.Entries(), GetParam().found);
    EXPECT_EQ(g_editMode, New);
    EXPECT_EQ(dlg.Text(IDC_TITLE), "Book being edited");
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_FALSE(WaitCursorShown());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SearchFor,
    testing::Values(SearchCase{"Apostrophe", "O'Brien", {"O'Brien's Irish Kitchen"}},
                    SearchCase{"BeforeABackslash", "Back", {"Back\\slash Basics"}},
                    // A backslash stands for itself, also as the text's last character,
                    // where LIKE would otherwise take it to escape the trailing "%".
                    SearchCase{"Backslash", "Back\\sl", {"Back\\slash Basics"}},
                    SearchCase{"EndingInABackslash", "Back\\", {"Back\\slash Basics"}},
                    SearchCase{"DoubleQuote", "Say \"", {"Say \"Cheese\""}},
                    // Spaces are part of the text: "The " is not "The".
                    SearchCase{"TrailingSpace", "The ", {"The End"}},
                    SearchCase{"NoTrailingSpace", "The", {"The End", "TheEnd", "Theory of Everything"}},
                    // "%" and "_" keep their meaning in the pattern.
                    SearchCase{"Underscore", "T_e", {"The End", "TheEnd", "Theory of Everything"}},
                    SearchCase{"PercentInside", "%Kitchen", {"O'Brien's Irish Kitchen"}},
                    SearchCase{"PercentAlone", "%", Catalog},
                    // The pattern's escape character stands for itself, before a "%" too.
                    SearchCase{"ExclamationMark", "Wow!", {"Wow! 100%"}},
                    SearchCase{"ExclamationMarkBeforePercent", "Wow!%", {"Wow! 100%"}},
                    SearchCase{"NothingFound", "Zebra", {}}),
    [](const testing::TestParamInfo<SearchCase>& test) { return test.param.name; });

// Unlike log-in, a search lists every title it finds.
TEST_F(Search, ListsMoreThanFiftyTitles)
{
    server.ResetCatalog();
    Titles gardening;
    Titles others;
    for (int i = 0; i < 80; ++i)
        gardening.push_back("Gardening " + std::to_string(100 + i));
    for (int i = 0; i < 30; ++i)
        others.push_back("Cooking " + std::to_string(100 + i));
    InsertTitles(server, gardening);
    InsertTitles(server, others);

    dlg.Type(IDC_SEARCH_TEXT, "Gard");
    dlg.Click(IDC_SEARCH);
    EXPECT_EQ(dlg.Entries(), gardening);

    dlg.Type(IDC_SEARCH_TEXT, "%");
    dlg.Click(IDC_SEARCH);
    Titles all = others;
    all.insert(all.end(), gardening.begin(), gardening.end());
    EXPECT_EQ(dlg.Entries(), all);
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

// Counts the paints of a widget, and how many of them came with the busy pointer.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    int paints = 0;
    int busyPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            ++paints;
            if (WaitCursorShown())
                ++busyPaints;
        }
        return false;
    }

private:
    QWidget& widget_;
};

// While the table is locked the search waits for the server; the dialog does not
// die meanwhile: the emptied list is painted, with the busy pointer, and when the
// lock goes the search lists what it found and the pointer is the arrow again.
TEST_F(Search, WaitingForTheServerKeepsTheDialogPainted)
{
    dlg.Type(IDC_SEARCH_TEXT, "The");
    server.Execute("LOCK TABLES MyData.tomaret_info WRITE");
    std::thread unlock([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        server.Execute("UNLOCK TABLES");
    });
    PaintCounter counter(*dlg.List().viewport());

    dlg.Click(IDC_SEARCH);
    unlock.join();

    EXPECT_GE(counter.busyPaints, 1) << counter.paints << " paints in all";
    EXPECT_EQ(dlg.Entries(), (Titles{"The End", "TheEnd", "Theory of Everything"}));
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

TEST_F(Search, WithTheServerDownEmptiesTheListAndKeepsTheMode)
{
    g_editMode = Editing;
    dlg.Type(IDC_SEARCH_TEXT, "The");

    {
        StoppedServer down;
        dlg.Click(IDC_SEARCH);
    }

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_EQ(g_editMode, Editing);
    EXPECT_TRUE(dlg.IsLoggedIn());
}

}  // namespace
