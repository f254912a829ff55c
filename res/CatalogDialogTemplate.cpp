// SPDX-License-Identifier: GPL-3.0-or-later

// The main dialog, template 102: the log-in row, the list of records and the book details.

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/UserText.h"

#include <iterator>

namespace {

// The style sets the template's controls use.
constexpr DWORD EditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD PasswordStyle = EditStyle | ES_PASSWORD;
constexpr DWORD MultiLineStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
constexpr DWORD SortedListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD DefaultButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD GroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// A text the program writes, which no "&" in it could turn into a mnemonic.
constexpr DWORD NoteStyle = LabelStyle | SS_NOPREFIX;

static_assert(EditStyle == 0x50810080 && PasswordStyle == 0x508100A0 && MultiLineStyle == 0x50A11044);
static_assert(SortedListStyle == 0x50B10103 && ButtonStyle == 0x50010000 && DefaultButtonStyle == 0x50010001);
static_assert(GroupBoxStyle == 0x50000007 && LabelStyle == 0x50020000 && NoteStyle == 0x50020080);

using enum ControlClass;

constexpr DialogItemTemplate CatalogDialogItems[] = {
    {Edit, IDC_LOGIN_ID, nullptr, EditStyle, 47, 16, 60, 12},
    {Edit, IDC_PASSWORD, nullptr, PasswordStyle, 151, 16, 61, 12},
    {Edit, IDC_SEARCH_TEXT, nullptr, EditStyle, 376, 16, 63, 12},
    {ListBox, IDC_RECORD_LIST, nullptr, SortedListStyle, 20, 48, 168, 209},
    // Two lines under the list, inside its group, empty until a log-in lists part of
    // a larger catalog.
    {Static, IDC_LIST_NOTE, nullptr, NoteStyle, 20, 261, 168, 18},
    {Edit, IDC_TITLE, nullptr, EditStyle, 261, 49, 209, 12},
    {Edit, IDC_AUTHOR, nullptr, EditStyle, 261, 64, 209, 12},
    {Edit, IDC_PUBLISHER, nullptr, EditStyle, 261, 81, 209, 12},
    {Edit, IDC_ISBN, nullptr, EditStyle, 261, 98, 116, 12},
    {Edit, IDC_CATALOG_NO, nullptr, EditStyle, 261, 115, 116, 12},
    {Edit, IDC_PRICE, nullptr, EditStyle, 261, 131, 45, 12},
    {Edit, IDC_DATE_PURCHASED, nullptr, EditStyle, 261, 148, 45, 12},
    {Edit, IDC_STORE, nullptr, EditStyle, 261, 163, 116, 12},
    {Edit, IDC_CATEGORY, nullptr, EditStyle, 261, 180, 117, 12},
    {Edit, IDC_LOCATION, nullptr, EditStyle, 261, 197, 118, 12},
    {Edit, IDC_REMARKS, nullptr, MultiLineStyle, 261, 217, 213, 36},
    {Button, IDC_SAVE, UserText::Mark("&Save"), ButtonStyle, 201, 267, 36, 15},
    {Button, IDC_DELETE, UserText::Mark("&Delete"), ButtonStyle, 255, 267, 36, 15},
    {Button, IDC_CLEAR, UserText::Mark("Clear"), ButtonStyle, 309, 267, 36, 15},
    {Button, IDC_RELOAD, UserText::Mark("Reload"), ButtonStyle, 363, 267, 36, 15},
    {Button, IDCANCEL, UserText::Mark("Close"), DefaultButtonStyle, 447, 267, 38, 16},
    {Button, IDC_LOGIN, UserText::Mark("&Login"), ButtonStyle, 222, 15, 38, 16},
    {Button, IDC_SEARCH, UserText::Mark("Search"), ButtonStyle, 448, 15, 36, 16},
    {Button, -1, nullptr, GroupBoxStyle, 6, 3, 483, 288},
    {Static, -1, UserText::Mark("Login ID:"), LabelStyle, 16, 17, 30, 8},
    {Static, -1, UserText::Mark("Password:"), LabelStyle, 113, 18, 34, 8},
    {Button, -1, UserText::Mark("List of Records"), GroupBoxStyle, 14, 37, 180, 247},
    {Button, -1, UserText::Mark("Book Details"), GroupBoxStyle, 197, 37, 287, 224},
    {Static, -1, UserText::Mark("Title:"), LabelStyle, 241, 49, 15, 8},
    {Static, -1, UserText::Mark("Date Purchased:"), LabelStyle, 201, 148, 55, 8},
    {Static, -1, UserText::Mark("Price:"), LabelStyle, 236, 131, 20, 8},
    {Static, -1, UserText::Mark("Store:"), LabelStyle, 234, 164, 22, 8},
    {Static, -1, UserText::Mark("Author(s):"), LabelStyle, 226, 64, 30, 8},
    {Static, -1, UserText::Mark("Publisher:"), LabelStyle, 224, 81, 32, 8},
    {Static, -1, UserText::Mark("ISBN:"), LabelStyle, 236, 98, 20, 8},
    {Static, -1, UserText::Mark("Catalog No.:"), LabelStyle, 217, 115, 39, 8},
    {Static, -1, UserText::Mark("Category:"), LabelStyle, 225, 182, 31, 8},
    {Static, -1, UserText::Mark("Location:"), LabelStyle, 225, 199, 31, 8},
    {Static, -1, UserText::Mark("Remarks:"), LabelStyle, 225, 217, 31, 8},
    {Static, -1, UserText::Mark("Format is YYYY-MM-DD"), LabelStyle, 308, 150, 78, 8},
};

// How each control follows the window as it is made larger. The list and the book
// details share the growth in width half and half, and the list and Remarks take
// all of it in height. The book fields grow in width, the long ones the most; a
// label keeps to its field, the date's format to the date, and the note under the
// list to the list's bottom edge. The log-in row stays at the left, the search at
// the right, and the buttons at the bottom.
constexpr DialogItemAnchors Stays = {0, 0, 0, 0};
constexpr DialogItemAnchors AtRight = {100, 0, 100, 0};
constexpr DialogItemAnchors AtBottomRight = {100, 100, 100, 100};
constexpr DialogItemAnchors Everywhere = {0, 0, 100, 100};
constexpr DialogItemAnchors ListColumn = {0, 0, 50, 100};
constexpr DialogItemAnchors BelowList = {0, 100, 50, 100};
constexpr DialogItemAnchors DetailsColumn = {50, 0, 100, 100};
constexpr DialogItemAnchors DetailsLabel = {50, 0, 50, 0};
constexpr DialogItemAnchors LongField = {50, 0, 100, 0};
constexpr DialogItemAnchors MiddleField = {50, 0, 75, 0};
constexpr DialogItemAnchors ShortField = {50, 0, 60, 0};
constexpr DialogItemAnchors AfterShortField = {60, 0, 60, 0};
constexpr DialogItemAnchors Remarks = {50, 0, 100, 100};
constexpr DialogItemAnchors BelowDetails = {50, 100, 50, 100};

// Row for row with the items.
constexpr DialogItemAnchors CatalogDialogAnchors[] = {
    Stays,            // IDC_LOGIN_ID
    Stays,            // IDC_PASSWORD
    AtRight,          // IDC_SEARCH_TEXT
    ListColumn,       // IDC_RECORD_LIST
    BelowList,        // IDC_LIST_NOTE
    LongField,        // IDC_TITLE
    LongField,        // IDC_AUTHOR
    LongField,        // IDC_PUBLISHER
    MiddleField,      // IDC_ISBN
    MiddleField,      // IDC_CATALOG_NO
    ShortField,       // IDC_PRICE
    ShortField,       // IDC_DATE_PURCHASED
    MiddleField,      // IDC_STORE
    MiddleField,      // IDC_CATEGORY
    MiddleField,      // IDC_LOCATION
    Remarks,          // IDC_REMARKS
    BelowDetails,     // IDC_SAVE
    BelowDetails,     // IDC_DELETE
    BelowDetails,     // IDC_CLEAR
    BelowDetails,     // IDC_RELOAD
    AtBottomRight,    // IDCANCEL "Close"
    Stays,            // IDC_LOGIN
    AtRight,          // IDC_SEARCH
    Everywhere,       // the group box around everything
    Stays,            // "Login ID:"
    Stays,            // "Password:"
    ListColumn,       // "List of Records"
    DetailsColumn,    // "Book Details"
    DetailsLabel,     // "Title:"
    DetailsLabel,     // "Date Purchased:"
    DetailsLabel,     // "Price:"
    DetailsLabel,     // "Store:"
    DetailsLabel,     // "Author(s):"
    DetailsLabel,     // "Publisher:"
    DetailsLabel,     // "ISBN:"
    DetailsLabel,     // "Catalog No.:"
    DetailsLabel,     // "Category:"
    DetailsLabel,     // "Location:"
    DetailsLabel,     // "Remarks:"
    AfterShortField,  // "Format is YYYY-MM-DD"
};
static_assert(std::size(CatalogDialogAnchors) == std::size(CatalogDialogItems));

}  // namespace

const DialogTemplate CatalogDialogTemplate = {
    .id = IDD_CATALOG_DIALOG,
    .caption = "Tomaret",
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_CENTER | DS_MODALFRAME | DS_SETFONT,
    .exStyle = WS_EX_APPWINDOW,
    .x = 0, .y = 0, .cx = 495, .cy = 298,
    .menuId = IDR_MAIN_MENU,
    .pointSize = 8,
    .typeface = "MS Sans Serif",
    .items = CatalogDialogItems,
    .anchors = CatalogDialogAnchors,
};
