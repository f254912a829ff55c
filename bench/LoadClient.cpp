// SPDX-License-Identifier: GPL-3.0-or-later

// One client of the load benchmark: the real main dialog on the offscreen platform,
// driven through its widgets, as one user would drive it without a pause: log in,
// search, save new books, open its own books and save them changed, delete its own
// books. Each operation is timed from the press to the dialog ready again (its boxes
// answered at once, the list reloaded) and written with what the dialog showed.
// The catalog's operations run on module-wide handles and modal boxes, so each
// client is a process of its own; load_benchmark starts them.
//
//   load_client --id K --seconds S --folder DIR
//
// The client logs in, writes DIR/ready-K and waits for DIR/go, which holds the
// moment to begin (steady clock, microseconds); S seconds later it ends and writes
// its records to DIR/client-K.log (LoadRecord.h). HOME holds the option file that
// names the server or the cluster's nodes; TOMARET_DEMO_USER and
// TOMARET_DEMO_PASSWORD the account.
//
// A client's titles are "Load K-N", so only it opens, changes or deletes them. Most
// of its new books have ISBNs of their own; some take one of a few ISBNs that every
// client tries ("load-shared-M"), so that saves of one ISBN meet on the nodes, and
// some one the catalog holds already ("load-taken-M"), which must be refused.

#include "BenchSupport.h"
#include "LoadRecord.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/qt/QtBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The shared ISBNs every client tries, and those the benchmark puts in the catalog
// before the run (load_benchmark makes the same).
constexpr int SharedIsbns = 50;
constexpr int TakenIsbns = 10;

// What a box says, in a word.
std::string Meaning(const std::string& text, const std::string& caption)
{
    if (text == "Success!")
        return caption == "New Record Addition" ? "added" : caption == "Editing a Record" ? "edited" : "deleted";
    if (text == "A book with this ISBN already exists!")
        return "duplicate";
    if (text == "The record was not saved.")
        return "not-saved";
    if (text == "Is MySQL server running?")
        return "cannot-connect";
    if (text == "The server refused this Login ID and password.")
        return "refused";
    if (caption == "Save Outcome Unknown")
        return "unknown";
    if (text.starts_with("Another save of a book with this title or ISBN"))
        return "conflict";
    if (text.starts_with("Another new book is being saved just now"))
        return "busy";
    if (text.starts_with("No book with this title is in the catalog any more"))
        return "title-gone";
    std::string other = "box: " + text;
    for (char& c : other) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '+')
            c = ' ';
    }
    return other;
}

// Answers every message box with OK as soon as it is shown, noting what it said.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    // What the boxes since the last call said, "ok" for none.
    std::string Take()
    {
        std::string outcome = meanings_.empty() ? "ok" : meanings_.front();
        for (std::size_t i = 1; i < meanings_.size(); ++i)
            outcome += "+" + meanings_[i];
        meanings_.clear();
        return outcome;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box)
            return false;
        meanings_.push_back(Meaning(box->text().toStdString(), box->windowTitle().toStdString()));
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        return false;
    }

private:
    std::vector<std::string> meanings_;
};

struct OwnBook {
    std::string title, isbn, remarks;
};

class LoadClient {
public:
    LoadClient(int id, std::string user, std::string password)
        : id_(id), user_(std::move(user)), password_(std::move(password)), random_(static_cast<unsigned>(id) * 7919u)
    {
        if (!dialog_.Create(IDD_CATALOG_DIALOG))
            throw std::runtime_error("the dialog could not be created");
        AfxGetApp()->m_pMainWnd = &dialog_;
        list_ = qobject_cast<QListView*>(Widget(IDC_RECORD_LIST));
        Settle();
    }
    ~LoadClient() { dialog_.DestroyWindow(); }

    bool LogIn()
    {
        EnterAccount();
        Click(IDC_LOGIN);
        answerer_.Take();
        return LoggedIn();
    }

    void Run(Clock::time_point start, Clock::time_point end)
    {
        start_ = start;
        while (Clock::now() < end) {
            if (!LoggedIn()) {
                LogInAgain();
                continue;
            }
            const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
            if (pick < 10)
                LogInAgain();
            else if (pick < 35)
                Search(SearchPrefix());
            else if (pick < 65 || own_.empty())
                SaveNew();
            else if (pick < 85)
                SaveOpened();
            else
                Delete();
        }
    }

    const std::vector<LoadRecord>& Records() const { return records_; }

private:
    QWidget* Widget(int id) { return WidgetOfWindow(dialog_.GetDlgItem(id)->m_hWnd); }
    void SetText(int id, const std::string& text) { dialog_.GetDlgItem(id)->SetWindowText(text.c_str()); }
    void Click(int id) { qobject_cast<QPushButton*>(Widget(id))->click(); }
    bool LoggedIn() { return Widget(IDC_SEARCH)->isEnabled(); }

    void EnterAccount()
    {
        SetText(IDC_LOGIN_ID, user_);
        SetText(IDC_PASSWORD, password_);
    }

    // Runs one operation, timed, and records it with what the dialog showed.
    LoadRecord& Timed(const char* operation, const std::function<void()>& action)
    {
        Settle();
        const auto begin = Clock::now();
        action();
        const auto done = Clock::now();
        LoadRecord record;
        record.operation = operation;
        record.startUs = std::chrono::duration_cast<std::chrono::microseconds>(begin - start_).count();
        record.durationUs = std::chrono::duration_cast<std::chrono::microseconds>(done - begin).count();
        record.outcome = answerer_.Take();
        records_.push_back(record);
        return records_.back();
    }

    void LogInAgain()
    {
        dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_PROGRAM_LOGOUT), 0));
        EnterAccount();
        LoadRecord& record = Timed("login", [&] { Click(IDC_LOGIN); });
        if (record.outcome == "ok" && !LoggedIn())
            record.outcome = "not-logged-in";
    }

    std::string SearchPrefix()
    {
        static const char* const prefixes[] = {"The", "A", "S", "M", "Lo", "Load 1", "Load 2", "B", "C", "W"};
        return prefixes[std::uniform_int_distribution<int>(0, std::size(prefixes) - 1)(random_)];
    }

    void Search(const std::string& prefix)
    {
        SetText(IDC_SEARCH_TEXT, prefix);
        Timed("search", [&] { Click(IDC_SEARCH); }).title = prefix;
    }

    // The row of the list that shows the title, or -1.
    int RowOf(const std::string& title)
    {
        Settle();
        const QAbstractItemModel* model = list_->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->data(model->index(row, 0)).toString().toStdString() == title)
                return row;
        }
        return -1;
    }

    QPoint PlaceOf(int row)
    {
        const QModelIndex index = list_->model()->index(row, 0);
        list_->scrollTo(index);
        return list_->visualRect(index).center();
    }

    void FillBook(const OwnBook& book)
    {
        const std::pair<int, std::string> fields[] = {
            {IDC_TITLE, book.title},       {IDC_AUTHOR, "Load Author"},         {IDC_PUBLISHER, "Load Press"},
            {IDC_ISBN, book.isbn},         {IDC_CATALOG_NO, "CAT-LOAD"},        {IDC_PRICE, "12.50"},
            {IDC_DATE_PURCHASED, "2024-01-01"}, {IDC_STORE, "Load Store"},      {IDC_CATEGORY, "Fiction"},
            {IDC_LOCATION, "Shelf L"},     {IDC_REMARKS, book.remarks}};
        for (const auto& [id, value] : fields)
            SetText(id, value);
    }

    void SaveNew()
    {
        OwnBook book;
        book.title = "Load " + std::to_string(id_) + "-" + std::to_string(++serial_);
        const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
        if (kind < 10)
            book.isbn = "load-shared-" + std::to_string(std::uniform_int_distribution<int>(0, SharedIsbns - 1)(random_));
        else if (kind < 15)
            book.isbn = "load-taken-" + std::to_string(std::uniform_int_distribution<int>(0, TakenIsbns - 1)(random_));
        else
            book.isbn = "load-" + std::to_string(id_) + "-" + std::to_string(serial_);
        book.remarks = "new";
        // Clear leaves the form in New mode whatever the last operation left.
        Click(IDC_CLEAR);
        FillBook(book);
        LoadRecord& record = Timed("save-new", [&] { Click(IDC_SAVE); });
        record.title = book.title;
        record.isbn = book.isbn;
        record.remarks = book.remarks;
        if (record.outcome.starts_with("added"))
            own_.push_back(book);
    }

    std::size_t PickOwnBook() { return std::uniform_int_distribution<std::size_t>(0, own_.size() - 1)(random_); }

    // Searches for an own book by its title; its row, or -1 when the list lacks it.
    int FindOwnBook(const OwnBook& book)
    {
        Search(book.title);
        return RowOf(book.title);
    }

    // Forgets an own book that is gone, or whose fate the dialog did not tell, so that
    // it is left alone.
    void Forget(std::size_t which) { own_.erase(own_.begin() + static_cast<std::ptrdiff_t>(which)); }

    void SaveOpened()
    {
        const std::size_t which = PickOwnBook();
        OwnBook& book = own_[which];
        const int row = FindOwnBook(book);
        LoadRecord& opened = Timed("open", [&] {
            if (row >= 0) {
                QWidget* viewport = list_->viewport();
                const QPoint place = PlaceOf(row);
                QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, place);
                QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, place);
                QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, place);
                QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, place);
            }
        });
        opened.title = book.title;
        if (row < 0 || dialog_.GetDlgItem(IDC_TITLE)->GetWindowText().str() != book.title) {
            if (opened.outcome == "ok")
                opened.outcome = row < 0 ? "not-listed" : "not-opened";
            return;
        }
        const std::string remarks = "edit " + std::to_string(++serial_);
        SetText(IDC_REMARKS, remarks);
        LoadRecord& saved = Timed("save-opened", [&] { Click(IDC_SAVE); });
        saved.title = book.title;
        saved.isbn = book.isbn;
        saved.remarks = remarks;
        if (saved.outcome.starts_with("edited"))
            book.remarks = remarks;
        else if (saved.outcome.starts_with("unknown"))
            Forget(which);
    }

    void Delete()
    {
        const std::size_t which = PickOwnBook();
        const OwnBook book = own_[which];
        const int row = FindOwnBook(book);
        if (row >= 0)
            QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, PlaceOf(row));
        LoadRecord& record = Timed("delete", [&] {
            if (row >= 0)
                Click(IDC_DELETE);
        });
        record.title = book.title;
        record.isbn = book.isbn;
        if (row < 0 && record.outcome == "ok")
            record.outcome = "not-listed";
        // Whatever the dialog said, the book is not touched again: gone, or of an
        // outcome the dialog did not tell.
        Forget(which);
    }

    int id_;
    std::string user_;
    std::string password_;
    std::mt19937 random_;
    CCatalogDlg dialog_;
    QListView* list_ = nullptr;
    BoxAnswerer answerer_;
    Clock::time_point start_;
    int serial_ = 0;
    std::vector<OwnBook> own_;
    std::vector<LoadRecord> records_;
};

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.contains("propagateSizeHints") ||
        message.contains("XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    int id = -1;
    double seconds = 0;
    fs::path folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--id") == 0)
            id = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[i + 1];
    }
    if (id < 0 || seconds <= 0 || folder.empty()) {
        std::fprintf(stderr, "usage: load_client --id K --seconds S --folder DIR\n");
        return 2;
    }
    qInstallMessageHandler(QuietMessages);
    UseOffscreenPlatform();
    AfxSetResourceHandle(TomaretResources());
    QApplication application(argc, argv);
    try {
        LoadClient client(id, Env("TOMARET_DEMO_USER", "demo"), Env("TOMARET_DEMO_PASSWORD", "tomaret-demo"));
        if (!client.LogIn()) {
            std::fprintf(stderr, "load_client %d: could not log in\n", id);
            return 1;
        }
        std::ofstream(folder / ("ready-" + std::to_string(id))).close();
        std::int64_t go = 0;
        const auto giveUp = Clock::now() + std::chrono::minutes(5);
        while (!(std::ifstream(folder / "go") >> go)) {
            if (Clock::now() > giveUp)
                return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const Clock::time_point start{std::chrono::microseconds(go)};
        std::this_thread::sleep_until(start);
        client.Run(start, start + std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6)));
        std::ofstream log(folder / ("client-" + std::to_string(id) + ".log"));
        for (const LoadRecord& record : client.Records())
            log << ToLine(record);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "load_client %d: %s\n", id, error.what());
        return 1;
    }
    return 0;
}
