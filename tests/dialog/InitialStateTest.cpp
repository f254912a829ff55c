// SPDX-License-Identifier: GPL-3.0-or-later

// The main dialog as it first appears: empty, logged out, the focus in Login ID,
// with its menu bar.

#include "DialogDriver.h"

#include "res/resource.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int EditIds[] = {
    IDC_LOGIN_ID, IDC_PASSWORD, IDC_TITLE,    IDC_REMARKS,  IDC_PUBLISHER, IDC_PRICE,    IDC_ISBN,
    IDC_DATE_PURCHASED, IDC_CATALOG_NO, IDC_AUTHOR, IDC_STORE, IDC_CATEGORY, IDC_LOCATION, IDC_SEARCH_TEXT,
};

// A menu's items as text, a separator as "-".
std::vector<std::string> ItemTexts(const QMenu& menu)
{
    std::vector<std::string> items;
    for (const QAction* action : menu.actions())
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return items;
}

TEST(InitialState, ShowsAnEmptyLoggedOutDialogWithTheFocusInLoginId)
{
    DialogDriver dlg;

    EXPECT_EQ(dlg.Window().windowTitle().toStdString(), "Tomaret");
    for (int id : EditIds)
        EXPECT_EQ(dlg.Text(id), "") << "edit " << id;
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_EQ(dlg.SelectedEntry(), -1);

    // Only the catalog buttons start disabled; every other control works from the start.
    const DialogTemplate* layout = FindDialogTemplate(IDD_CATALOG_DIALOG);
    ASSERT_NE(layout, nullptr);
    for (const DialogItemTemplate& item : layout->items) {
        if (item.id == -1)
            continue;
        const bool catalogControl = std::ranges::find(CatalogControls, item.id) != CatalogControls.end();
        EXPECT_EQ(dlg.IsEnabled(item.id), !catalogControl) << "control " << item.id;
    }

    EXPECT_EQ(dlg.FocusedId(), IDC_LOGIN_ID);
    const auto* password = qobject_cast<const QLineEdit*>(&dlg.Control(IDC_PASSWORD));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

TEST(InitialState, HasTheProgramAndHelpMenus)
{
    DialogDriver dlg;

    const auto* menuBar = dlg.Window().findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    std::vector<std::string> popups;
    std::vector<std::vector<std::string>> items;
    for (const QAction* popup : menuBar->actions()) {
        ASSERT_NE(popup->menu(), nullptr) << popup->text().toStdString();
        popups.push_back(popup->text().toStdString());
        items.push_back(ItemTexts(*popup->menu()));
    }
    EXPECT_EQ(popups, (std::vector<std::string>{"&Program", "&Help"}));
    EXPECT_EQ(items, (std::vector<std::vector<std::string>>{
                         {"&Import Books...", "&Export Books...", "-", "&Logout", "E&xit"}, {"Contents", "-", "&About"}}));

    // Contents shows the key that opens the same guide from anywhere in the dialog.
    const QAction* contents = menuBar->actions()[1]->menu()->actions().front();
    EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
}

}  // namespace
