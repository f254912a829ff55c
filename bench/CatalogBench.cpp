// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark's dialog, the floor's view beside it, the tables it measures, and
// the steps that the figures share.

#include "CatalogBench.h"

#include "catalog/CatalogDatabase.h"
#include "res/resource.h"
#include "shell/platform/qt/QtBridge.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// Turns the first "?" into '%s' in quotes, the mark that Compose in Floor.c replaces with the
// escaped value. A statement without a "?" would make replace throw while the program's statics
// are built.
const std::string SearchTitlesWithValue = [] {
    std::string statement = SearchTitles;
    statement.replace(statement.find('?'), 1, "'%s'");
    return statement;
}();

}  // namespace

const char* const CatalogBench::ListTitlesText = ListTitles;
// Points into the string above, so that string has to be defined first in this file and must not
// change.
const char* const CatalogBench::SearchTitlesText = SearchTitlesWithValue.c_str();

// Takes over the titles' memory, which the next Show frees.
void FloorModel::Show(FloorTitles titles)
{
    // The swap stays between the two reset calls, which tell the view that its old indexes and row
    // count no longer hold.
    beginResetModel();
    FloorFreeTitles(&titles_);
    titles_ = titles;
    endResetModel();
}

int FloorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.count);
}

QVariant FloorModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() >= rowCount())
        return {};
    return QString::fromUtf8(titles_.titles[index.row()]);
}

// The members are initialised in the order the class declares them, and the steps lean on each
// other: the dialog's window is created, then its list is looked up, then a watch is put on the
// list's viewport. Moving a declaration can break this.
CatalogBench::CatalogBench(int rounds)
    : rounds_(rounds), quickRounds_(std::max(rounds, QuickRounds)), user_(Env("TOMARET_DEMO_USER", "demo")),
      password_(Env("TOMARET_DEMO_PASSWORD", "tomaret-demo")), dialogWindow_(CreateDialog(dialog_)),
      list_(qobject_cast<QListView*>(Widget(dialog_.GetDlgItem(IDC_RECORD_LIST)))),
      listWatchOwned_(std::make_unique<PaintWatch>(list_->viewport())),
      floorWatchOwned_(std::make_unique<PaintWatch>(floorView_.viewport())), listWatch_(*listWatchOwned_),
      floorWatch_(*floorWatchOwned_)
{
    floorView_.setModel(&floorModel_);
    // Lets the view measure one item and use that size for all, instead of measuring each title.
    floorView_.setUniformItemSizes(true);
    floorView_.setWindowTitle("Floor");
    floorView_.resize(list_->size());
    floorView_.move(dialogWindow_->geometry().right() + 20, dialogWindow_->y());
    floorView_.show();
    Settle();
}

CatalogBench::~CatalogBench()
{
    dialog_.DestroyWindow();
}

// Reads the table's name out of a row's ISBN. The backslash keeps "_" from acting as a wildcard in
// LIKE.
std::string CatalogBench::CurrentTable()
{
    const Rows marked = admin_.Query("SELECT ISBN FROM MyData.tomaret_info WHERE ISBN LIKE 'bench-bench\\_%' LIMIT 1");
    if (marked.empty() || !marked[0][0]) {
        const Rows comment = admin_.Query("SELECT TABLE_COMMENT FROM information_schema.TABLES "
                                          "WHERE TABLE_SCHEMA='MyData' AND TABLE_NAME='tomaret_info'");
        if (!comment.empty() && comment[0][0] == "bench_import")
            return "bench_import";
        return "bench_small";  // the sample catalog
    }
    const std::string isbn = *marked[0][0];
    // With an ISBN such as "bench-bench_small-17" the last dash is at 17, so 17 - 6 = 11
    // characters from position 6 give "bench_small".
    return isbn.substr(6, isbn.rfind('-') - 6);
}

void CatalogBench::UseTable(const std::string& table)
{
    const std::string current = CurrentTable();
    if (current == table)
        return;
    // Both renames go in one statement and run from left to right, so the name tomaret_info is
    // free when the second table takes it.
    admin_.Execute("RENAME TABLE MyData.tomaret_info TO MyData." + current + ", MyData." + table +
                   " TO MyData.tomaret_info");
}

// The table under test does not exist under its own name, so CurrentTable is asked before the
// schema.
bool CatalogBench::HasTable(const std::string& table)
{
    return CurrentTable() == table ||
           !admin_.Query("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA='MyData' AND TABLE_NAME='" +
                         table + "'").empty();
}

void CatalogBench::Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

QWidget* CatalogBench::Widget(CWnd* window)
{
    return WidgetOfWindow(window->m_hWnd);
}

QWidget* CatalogBench::CreateDialog(CCatalogDlg& dialog)
{
    Require(dialog.Create(IDD_CATALOG_DIALOG), "the dialog could not be created");
    AfxGetApp()->m_pMainWnd = &dialog;
    return Widget(&dialog)->window();
}

void CatalogBench::Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void CatalogBench::ClearList()
{
    dialog_.RecordList.ResetContent();
    Settle();
}

void CatalogBench::SetText(int id, const std::string& text)
{
    dialog_.GetDlgItem(id)->SetWindowText(text.c_str());
}

// The button's handler runs before click() returns, which lets TomaretSearch time the handler
// apart from the painting.
void CatalogBench::Click(int id)
{
    qobject_cast<QPushButton*>(Widget(dialog_.GetDlgItem(id)))->click();
}

void CatalogBench::LogInOnce()
{
    if (dialog_.GetDlgItem(IDC_SEARCH)->IsWindowEnabled())
        return;
    SetText(IDC_LOGIN_ID, user_);
    SetText(IDC_PASSWORD, password_);
    Click(IDC_LOGIN);
    Settle();
    Require(dialog_.GetDlgItem(IDC_SEARCH)->IsWindowEnabled(), "could not log in");
}

void CatalogBench::FillBook(const std::string& title, const std::string& isbn)
{
    const std::pair<int, std::string> fields[] = {
        {IDC_TITLE, title},       {IDC_AUTHOR, "Bench Author"}, {IDC_PUBLISHER, "Bench Press"},
        {IDC_ISBN, isbn},         {IDC_CATALOG_NO, "1"},        {IDC_PRICE, "9.99"},
        {IDC_DATE_PURCHASED, "2024-01-01"}, {IDC_STORE, "Store"}, {IDC_CATEGORY, "Category"},
        {IDC_LOCATION, "Location"}, {IDC_REMARKS, "Remarks"}};
    for (const auto& [id, value] : fields)
        SetText(id, value);
}

double CatalogBench::TomaretSearch(const std::string& pattern, std::size_t expected, double* filled)
{
    // Emptying the list and typing the pattern are settled before the clock starts, so they stay
    // out of the figure, and rows of an earlier search cannot meet the watch's condition.
    dialog_.RecordList.ResetContent();
    Settle();
    SetText(IDC_SEARCH_TEXT, pattern);
    Settle();
    const auto start = Clock::now();
    // Armed before the press, so that a paint during the handler is not missed.
    listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
    Click(IDC_SEARCH);
    if (filled)
        *filled = MsSince(start);
    Require(listWatch_.Wait(), "the searched list was never painted");
    const double ms = MsSince(start);
    Require(static_cast<std::size_t>(dialog_.RecordList.GetCount()) == expected,
            "Tomaret listed another number of titles than the floor");
    return ms;
}

double CatalogBench::FloorListPainted(const char* statement, const char* pattern, double& raw,
                                      Clock::time_point start)
{
    FloorTitles titles;
    Require(FloorList(user_.c_str(), password_.c_str(), statement, pattern, &titles) == 0, "the floor's list failed");
    // Covers connecting, the query, copying and sorting, for FloorList opens a connection of its
    // own on each call.
    raw = MsSince(start);
    floorWatch_.Arm([&] { return floorModel_.rowCount() > 0; });
    floorModel_.Show(titles);
    Require(floorWatch_.Wait(), "the floor's list was never painted");
    return MsSince(start);
}
