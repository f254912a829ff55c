// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of opening, saving, deleting, clearing and the menus share: the
// eleven book fields of the main dialog read and written as one Book, the boxes
// these operations show, and the dialog's menus chosen as the user chooses them.

#include "DialogDriver.h"
#include "TestServer.h"

#include "res/resource.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The book fields' controls and the Book's fields, both in the table's column order.
inline constexpr std::array<std::pair<int, Value Book::*>, 11> BookFields = {{
    {IDC_TITLE, &Book::Title},
    {IDC_AUTHOR, &Book::Author},
    {IDC_PUBLISHER, &Book::Publisher},
    {IDC_ISBN, &Book::ISBN},
    {IDC_CATALOG_NO, &Book::CatalogNo},
    {IDC_PRICE, &Book::Price},
    {IDC_DATE_PURCHASED, &Book::DatePurchased},
    {IDC_STORE, &Book::StoreID},
    {IDC_CATEGORY, &Book::CategoryID},
    {IDC_LOCATION, &Book::LocationID},
    {IDC_REMARKS, &Book::Remarks},
}};

// All fourteen edits of the form.
inline constexpr std::array<int, 14> FormEditIds = {
    IDC_LOGIN_ID, IDC_PASSWORD,       IDC_TITLE,      IDC_REMARKS, IDC_PUBLISHER, IDC_PRICE,    IDC_ISBN,
    IDC_DATE_PURCHASED, IDC_CATALOG_NO, IDC_AUTHOR, IDC_STORE,   IDC_CATEGORY,  IDC_LOCATION, IDC_SEARCH_TEXT,
};

// Puts the book into the eleven fields at once; a NULL field is left empty.
inline void FillBook(DialogDriver& dlg, const Book& book)
{
    for (auto [id, field] : BookFields)
        dlg.SetText(id, (book.*field).value_or(""));
}

// The book the eleven fields show.
inline Book ShownBook(const DialogDriver& dlg)
{
    Book shown;
    for (auto [id, field] : BookFields)
        shown.*field = dlg.Text(id);
    return shown;
}

// The book as the fields show it: a NULL column is an empty field.
inline Book AsShown(Book book)
{
    for (auto [id, field] : BookFields)
        book.*field = (book.*field).value_or("");
    return book;
}

inline const Book EmptyBook = AsShown(Book{});

// The row of the list that shows the title, or -1.
inline int RowOf(const DialogDriver& dlg, std::string_view title)
{
    const std::vector<std::string> entries = dlg.Entries();
    const auto found = std::ranges::find(entries, title);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// Double-clicks the title in the list, as the user opens a book.
inline void OpenTitle(DialogDriver& dlg, std::string_view title)
{
    const int row = RowOf(dlg, title);
    ASSERT_GE(row, 0) << "the list does not show " << title;
    dlg.DoubleClickEntry(row);
}

inline void SelectTitle(DialogDriver& dlg, std::string_view title)
{
    const int row = RowOf(dlg, title);
    ASSERT_GE(row, 0) << "the list does not show " << title;
    dlg.SelectEntry(row);
    ASSERT_EQ(dlg.SelectedEntry(), row);
}

// An account that may read the catalog table and nothing more, so that the server
// refuses every statement that writes.
inline constexpr const char* ReaderUser = "tomaret_reader";
inline constexpr const char* ReaderPassword = "tomaret-reader-password";

inline void CreateReaderAccount(TestServer& server)
{
    server.CreateAccount(ReaderUser, ReaderPassword, Grants::None);
    server.Execute(std::string("GRANT SELECT ON MyData.tomaret_info TO '") + ReaderUser + "'@'localhost'");
}

// An item of a menu, found by its text with the mnemonic's "&" and without the
// shortcut that a tab may append ("&Close\tAlt+F4" is "&Close").
inline QAction* FindMenuItem(const QMenu& menu, std::string_view text)
{
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->text().section(QLatin1Char('\t'), 0, 0).toStdString() == text)
            return action;
    }
    return nullptr;
}

// Chooses an item of the dialog's menu bar, such as ("&Program", "&Logout").
inline void ChooseMenuItem(QDialog& window, std::string_view popup, std::string_view item)
{
    const auto* menuBar = window.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr) << "the dialog has no menu bar";
    for (QAction* popupAction : menuBar->actions()) {
        if (popupAction->text().toStdString() != popup || !popupAction->menu())
            continue;
        QAction* action = FindMenuItem(*popupAction->menu(), item);
        ASSERT_NE(action, nullptr) << popup << " has no item " << item;
        ASSERT_TRUE(action->isEnabled()) << item << " is disabled";
        action->trigger();
        return;
    }
    FAIL() << "the menu bar has no " << popup;
}

inline QMenu* SystemMenu(QDialog& window)
{
    return window.findChild<QMenu*>("systemMenu");
}

// Chooses an item of the window's system menu, such as "&About tomaret...".
inline void ChooseSystemMenuItem(QDialog& window, std::string_view item)
{
    QMenu* menu = SystemMenu(window);
    ASSERT_NE(menu, nullptr) << "the dialog has no system menu";
    QAction* action = FindMenuItem(*menu, item);
    ASSERT_NE(action, nullptr) << "the system menu has no item " << item;
    action->trigger();
}

namespace Messages {
inline const MessageBoxRecord NoItemSelected{"No item selected!", "Item Selection Error", QMessageBox::Critical};
inline const MessageBoxRecord BookAdded{"Success!", "New Record Addition", QMessageBox::Information};
inline const MessageBoxRecord BookUpdated{"Success!", "Editing a Record", QMessageBox::Information};
inline const MessageBoxRecord BookDeleted{"Success!", "Record Deletion", QMessageBox::Information};
inline const MessageBoxRecord DuplicateIsbn{"A book with this ISBN already exists!", "Duplicate ISBN Check",
                                            QMessageBox::Warning};
inline const MessageBoxRecord NotSaved{"The record was not saved.", "Save Failed", QMessageBox::Critical};
inline const MessageBoxRecord SaveConflict{
    "Another save of a book with this title or ISBN reached the catalog at the same moment, so this one was not "
    "saved. Your input is still in the form: press Save again.",
    "Save Failed", QMessageBox::Warning};
inline const MessageBoxRecord SaveOutcomeUnknown{
    "The connection to the server was lost while saving, so it is not known whether the book was saved. "
    "Your input is still in the form: press Save again once the server can be reached.",
    "Save Outcome Unknown", QMessageBox::Warning};
inline const MessageBoxRecord BookGone{
    "No book with this title is in the catalog any more, so nothing was saved. "
    "Press Reload and then Save to add it as a new book.",
    "Editing a Record", QMessageBox::Warning};
inline const MessageBoxRecord TitleLocked{
    "The title of an opened book cannot be changed. "
    "Press Reload and then Save to add it as a new book; your input stays in the form.",
    "Editing a Record", QMessageBox::Warning};
inline const MessageBoxRecord NewBookBusy{
    "Another new book is being saved just now, so this one was not saved. Press Save again.", "New Record Addition",
    QMessageBox::Warning};
inline MessageBoxRecord MissingColumn(const std::string& column)
{
    return {"The catalog table has no column named " + column +
                ", so the book cannot be opened. Ask your administrator to add it.",
            "Opening a Record", QMessageBox::Critical};
}
inline const MessageBoxRecord FieldsBlank{"All input fields cannot be blank!", "Input Error!", QMessageBox::Warning};
}  // namespace Messages
