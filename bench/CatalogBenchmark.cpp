// Tomaret against the floor, figure by figure, in one run: the real main dialog on
// the offscreen platform, driven through its widgets, and the plain client loop of
// Floor.c, against the private server that bench/run starts and fills. Each figure is
// measured in pairs, floor and Tomaret taking turns to go first, and the table gives
// medians, ranges and the median of the pairs' ratios. bench/run is the way in.
//
//   catalog_benchmark [--rounds N] [--sizes 100000,1000000,5000000] [--only FIGURES]
//
// FIGURES is a comma-separated choice of login, search, prefix, save, startup, gap.

#include "Floor.h"
#include "TestServer.h"

#include "catalog/CatalogDatabase.h"
#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/Resources.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// ---- Memory: the peak of the resident set during one operation, above where it began.

long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return 0;
}

class PeakMemory {
public:
    PeakMemory()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        base_ = StatusKb("VmRSS:");
    }
    double Mb() const { return static_cast<double>(StatusKb("VmHWM:") - base_) / 1024.0; }

private:
    long base_;
};

// ---- Waiting for a widget to have painted.

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* target) : target_(target) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    // From now on, the next paint of the target once `ready` holds counts.
    void Arm(std::function<bool()> ready)
    {
        ready_ = std::move(ready);
        painted_ = false;
    }
    // Runs the event loop until that paint has been done; false after ten seconds.
    bool Wait()
    {
        const auto start = Clock::now();
        while (!painted_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (MsSince(start) > 10'000)
                return false;
        }
        // The paint event was seen on its way in: let it finish.
        QCoreApplication::processEvents();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == target_ && ready_ && ready_())
            painted_ = true;
        return false;
    }

private:
    QWidget* target_;
    std::function<bool()> ready_;
    bool painted_ = false;
};

// Answers the next message box once it has painted, with its OK button, noting when
// it was shown and when OK was pressed.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    void Arm() { armed_ = true; shown_.reset(); }
    std::optional<Clock::time_point> Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!armed_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
        if (!box)
            return false;
        armed_ = false;
        QTimer::singleShot(0, box, [this, box] {
            shown_ = Clock::now();  // the box's paint is done
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
        });
        return false;
    }

private:
    bool armed_ = false;
    std::optional<Clock::time_point> shown_;
};

// ---- The floor's view: a bare QListView over the floor's titles.

class FloorModel : public QAbstractListModel {
public:
    void Show(FloorTitles titles)
    {
        beginResetModel();
        FloorFreeTitles(&titles_);
        titles_ = titles;
        endResetModel();
    }
    void Clear() { Show({nullptr, 0}); }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(titles_.count);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= rowCount())
            return {};
        return QString::fromUtf8(titles_.titles[index.row()]);
    }

private:
    FloorTitles titles_ = {nullptr, 0};
};

// ---- The figures.

struct Stats {
    double median, low, high;
};

Stats Summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {NAN, NAN, NAN};
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

struct Figure {
    Figure(std::string name_, std::string against_, double target_)
        : name(std::move(name_)), against(std::move(against_)), target(target_)
    {
    }
    std::string name;
    std::string against;
    double target;  // the highest ratio allowed; NAN for none
    std::vector<double> floor, tomaret, ratios;
    std::vector<double> floorMb, tomaretMb;
    double memoryTarget = NAN;
};

std::string Range(const Stats& s, const char* unit)
{
    char text[96];
    if (s.median >= 1000 && std::strcmp(unit, "ms") == 0)
        std::snprintf(text, sizeof text, "%.2f s (%.2f-%.2f)", s.median / 1000, s.low / 1000, s.high / 1000);
    else
        std::snprintf(text, sizeof text, "%.2f %s (%.2f-%.2f)", s.median, unit, s.low, s.high);
    return text;
}

void PrintFigure(const Figure& f)
{
    const Stats ratio = Summary(f.ratios);
    char verdict[64] = "";
    if (!std::isnan(f.target))
        std::snprintf(verdict, sizeof verdict, "<= %.2f: %s", f.target, ratio.median <= f.target ? "met" : "NOT met");
    std::printf("| %s | %s | %s | %s | %.2f (%.2f-%.2f) | %s |\n", f.name.c_str(), f.against.c_str(),
                Range(Summary(f.floor), "ms").c_str(), Range(Summary(f.tomaret), "ms").c_str(), ratio.median,
                ratio.low, ratio.high, verdict);
    if (!f.floorMb.empty()) {
        const double floorMb = Summary(f.floorMb).median;
        const double tomaretMb = Summary(f.tomaretMb).median;
        const double memoryRatio = tomaretMb / floorMb;
        char memoryVerdict[64] = "";
        if (!std::isnan(f.memoryTarget))
            std::snprintf(memoryVerdict, sizeof memoryVerdict, "<= %.2f: %s", f.memoryTarget,
                          memoryRatio <= f.memoryTarget ? "met" : "NOT met");
        std::printf("| %s, peak memory | | %.1f MB | %.1f MB | %.2f | %s |\n", f.name.c_str(), floorMb, tomaretMb,
                    memoryRatio, memoryVerdict);
    }
    std::fflush(stdout);
}

// Runs `rounds` pairs, the floor first in even rounds and Tomaret first in odd ones.
void Pairs(Figure& figure, int rounds, const std::function<double()>& floor, const std::function<double()>& tomaret)
{
    for (int round = 0; round < rounds; ++round) {
        double f = 0, t = 0;
        if (round % 2 == 0) {
            f = floor();
            t = tomaret();
        } else {
            t = tomaret();
            f = floor();
        }
        figure.floor.push_back(f);
        figure.tomaret.push_back(t);
        figure.ratios.push_back(t / f);
    }
}

class Bench {
public:
    explicit Bench(int rounds)
        : rounds_(rounds), quickRounds_(std::max(rounds, QuickRounds)), dialogWindow_(CreateDialog(dialog_)),
          list_(qobject_cast<QListView*>(Widget(dialog_.GetDlgItem(IDC_RECORD_LIST)))),
          listWatchOwned_(std::make_unique<PaintWatch>(list_->viewport())),
          floorWatchOwned_(std::make_unique<PaintWatch>(floorView_.viewport())), listWatch_(*listWatchOwned_),
          floorWatch_(*floorWatchOwned_)
    {
        floorView_.setModel(&floorModel_);
        floorView_.setUniformItemSizes(true);
        floorView_.setWindowTitle("Floor");
        floorView_.resize(list_->size());
        floorView_.move(dialogWindow_->geometry().right() + 20, dialogWindow_->y());
        floorView_.show();
        Settle();
        UseTable("bench_small");
    }

    ~Bench() { dialog_.DestroyWindow(); }

    // ---- Tables: the catalog under test takes the name tomaret_info; the others wait
    // under their own names. bench/run fills each with ISBNs that name its table.
    std::string CurrentTable()
    {
        const Rows marked = admin_.Query("SELECT ISBN FROM MyData.tomaret_info WHERE ISBN LIKE 'bench-bench\\_%' LIMIT 1");
        if (marked.empty() || !marked[0][0])
            return "bench_small";  // the sample catalog
        const std::string isbn = *marked[0][0];
        return isbn.substr(6, isbn.rfind('-') - 6);
    }

    void UseTable(const std::string& table)
    {
        const std::string current = CurrentTable();
        if (current == table)
            return;
        admin_.Execute("RENAME TABLE MyData.tomaret_info TO MyData." + current + ", MyData." + table +
                       " TO MyData.tomaret_info");
    }

    bool HasTable(const std::string& table)
    {
        return CurrentTable() == table ||
               !admin_.Query("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA='MyData' AND TABLE_NAME='" +
                             table + "'").empty();
    }

    // ---- Log in and list 50.
    Figure LogIn()
    {
        UseTable("bench_small");
        Figure figure{"log in, 50 titles painted", "floor + 50 rows in a bare QListView", 1.2};
        Pairs(figure, quickRounds_,
              [&] {
                  floorModel_.Clear();  // empty, as the logged-out dialog's list is
                  Settle();
                  return FloorListPainted(ListTitlesText, nullptr);
              },
              [&] {
                  dialog_.OnProgramLogout();
                  Settle();
                  SetText(IDC_LOGIN_ID, user_);
                  SetText(IDC_PASSWORD, password_);
                  Settle();  // what the typing changed is painted before the press
                  const auto start = Clock::now();
                  listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
                  Click(IDC_LOGIN);
                  Require(listWatch_.Wait(), "the list after log-in was never painted");
                  return MsSince(start);
              });
        return figure;
    }

    // ---- Searches: "%" over a whole table, or a prefix.
    Figure Search(const std::string& table, const std::string& name, const std::string& pattern, bool paintFloor,
                  double target)
    {
        UseTable(table);
        LogInOnce();
        Figure figure{name, paintFloor ? "floor + one screen of a bare QListView" : "floor", target};
        figure.memoryTarget = paintFloor ? NAN : 1.05;
        std::size_t expected = 0;
        Pairs(figure, paintFloor ? quickRounds_ : rounds_,
              [&] {
                  floorModel_.Clear();
                  Settle();
                  PeakMemory memory;
                  const auto start = Clock::now();
                  FloorTitles titles;
                  Require(FloorList(user_.c_str(), password_.c_str(), SearchTitlesText, pattern.c_str(), &titles) == 0,
                          "the floor's search failed");
                  expected = titles.count;
                  double ms = MsSince(start);
                  if (paintFloor) {
                      floorWatch_.Arm([&] { return floorModel_.rowCount() > 0; });
                      floorModel_.Show(titles);
                      Require(floorWatch_.Wait(), "the floor's list was never painted");
                      ms = MsSince(start);
                  } else {
                      FloorFreeTitles(&titles);
                  }
                  figure.floorMb.push_back(memory.Mb());
                  return ms;
              },
              [&] {
                  dialog_.RecordList.ResetContent();
                  Settle();
                  SetText(IDC_SEARCH_TEXT, pattern);
                  Settle();
                  PeakMemory memory;
                  const auto start = Clock::now();
                  listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
                  Click(IDC_SEARCH);
                  Require(listWatch_.Wait(), "the searched list was never painted");
                  const double ms = MsSince(start);
                  Require(static_cast<std::size_t>(dialog_.RecordList.GetCount()) == expected,
                          "Tomaret listed another number of titles than the floor");
                  figure.tomaretMb.push_back(memory.Mb());
                  return ms;
              });
        if (paintFloor) {
            figure.floorMb.clear();
            figure.tomaretMb.clear();
        }
        dialog_.RecordList.ResetContent();
        floorModel_.Clear();
        Settle();
        rows_ = expected;
        return figure;
    }

    // ---- Save a new book: press to the box shown, and OK to the reloaded list painted.
    std::pair<Figure, Figure> Save()
    {
        UseTable("bench_small");
        LogInOnce();
        Figure box{"save: press to the box shown", "floor's statements + a bare QMessageBox", 1.3};
        Figure reload{"save: OK to the reloaded list painted", "floor's reload + 50 rows in a bare QListView", 1.3};
        static int serial = 0;
        const std::string run = std::to_string(::getpid());
        for (int round = 0; round < quickRounds_; ++round) {
            double floorBox = 0, floorReload = 0, tomaretBox = 0, tomaretReload = 0;
            const auto floorSave = [&] {
                const std::string isbn = "bench-save-" + run + "-" + std::to_string(++serial);
                const std::string title = "Benchmark Book " + isbn;
                const char* values[11] = {title.c_str(), "Bench Author", "Bench Press", isbn.c_str(), "1", "9.99",
                                          "2024-01-01", "Store", "Category", "Location", "Remarks"};
                const auto start = Clock::now();
                int inserted = 0;
                FloorSave* save = FloorBeginSave(user_.c_str(), password_.c_str(), values, &inserted);
                Require(save && inserted, "the floor's save failed");
                answerer_.Arm();
                QMessageBox message(QMessageBox::Information, "New Record Addition", "Success!", QMessageBox::Ok,
                                    dialogWindow_);
                message.exec();
                Require(answerer_.Shown().has_value(), "the floor's box was never shown");
                const auto ok = *answerer_.Shown();
                floorBox = MsSince(start, ok);
                FloorEndSave(save);
                floorReload = FloorListPainted(ListTitlesText, nullptr, ok);
            };
            const auto tomaretSave = [&] {
                const std::string isbn = "bench-save-" + run + "-" + std::to_string(++serial);
                FillBook("Benchmark Book " + isbn, isbn);
                Settle();
                answerer_.Arm();
                const auto start = Clock::now();
                listWatch_.Arm([&] { return answerer_.Shown() && list_->model()->rowCount() > 0; });
                Click(IDC_SAVE);
                Require(answerer_.Shown().has_value(), "Tomaret's box was never shown");
                Require(listWatch_.Wait(), "the reloaded list was never painted");
                tomaretBox = MsSince(start, *answerer_.Shown());
                tomaretReload = MsSince(*answerer_.Shown());
            };
            if (round % 2 == 0) {
                floorSave();
                tomaretSave();
            } else {
                tomaretSave();
                floorSave();
            }
            box.floor.push_back(floorBox);
            box.tomaret.push_back(tomaretBox);
            box.ratios.push_back(tomaretBox / floorBox);
            reload.floor.push_back(floorReload);
            reload.tomaret.push_back(tomaretReload);
            reload.ratios.push_back(tomaretReload / floorReload);
        }
        admin_.Execute("DELETE FROM MyData.tomaret_info WHERE ISBN LIKE 'bench-save-%'");
        return {box, reload};
    }

    // ---- The longest wait between two chances to paint during a search: a tiny
    // probe in the dialog asks to be painted again each time it is.
    double LongestPaintGap(const std::string& table)
    {
        UseTable(table);
        LogInOnce();
        dialog_.RecordList.ResetContent();
        Settle();
        SetText(IDC_SEARCH_TEXT, "%");
        GapProbe probe(dialogWindow_);
        Settle();
        probe.Start();
        listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
        Click(IDC_SEARCH);
        Require(listWatch_.Wait(), "the searched list was never painted");
        const double longest = probe.Stop();
        dialog_.RecordList.ResetContent();
        Settle();
        return longest;
    }

    std::size_t LastRowCount() const { return rows_; }

    // Figures of a few milliseconds take more pairs: they cost little and vary more.
    static constexpr int QuickRounds = 21;

private:
    // Tomaret's own statements; the floor puts the escaped value in place of the "?".
    static constexpr const char* ListTitlesText = ListTitles;
    static inline const std::string SearchTitlesWithValue = [] {
        std::string statement = SearchTitles;
        statement.replace(statement.find('?'), 1, "'%s'");
        return statement;
    }();
    static inline const char* const SearchTitlesText = SearchTitlesWithValue.c_str();

    class GapProbe : public QWidget {
    public:
        explicit GapProbe(QWidget* parent) : QWidget(parent)
        {
            setGeometry(0, 0, 2, 2);
            show();
        }
        void Start()
        {
            running_ = true;
            last_ = Clock::now();
            longest_ = 0;
            update();
        }
        double Stop()
        {
            running_ = false;
            return longest_;
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            if (!running_)
                return;
            const auto now = Clock::now();
            longest_ = std::max(longest_, MsSince(last_, now));
            last_ = now;
            update();  // again at the next chance
        }

    private:
        bool running_ = false;
        Clock::time_point last_;
        double longest_ = 0;
    };

    static void Require(bool condition, const char* what)
    {
        if (!condition)
            throw std::runtime_error(what);
    }

    static QWidget* Widget(CWnd* window) { return WidgetOfWindow(window->m_hWnd); }

    static QWidget* CreateDialog(CCatalogDlg& dialog)
    {
        Require(dialog.Create(IDD_CATALOG_DIALOG), "the dialog could not be created");
        AfxGetApp()->m_pMainWnd = &dialog;
        return Widget(&dialog)->window();
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void SetText(int id, const std::string& text) { dialog_.GetDlgItem(id)->SetWindowText(text.c_str()); }
    void Click(int id) { qobject_cast<QPushButton*>(Widget(dialog_.GetDlgItem(id)))->click(); }

    void LogInOnce()
    {
        if (dialog_.GetDlgItem(IDC_SEARCH)->IsWindowEnabled())
            return;
        SetText(IDC_LOGIN_ID, user_);
        SetText(IDC_PASSWORD, password_);
        Click(IDC_LOGIN);
        Settle();
        Require(dialog_.GetDlgItem(IDC_SEARCH)->IsWindowEnabled(), "could not log in");
    }

    void FillBook(const std::string& title, const std::string& isbn)
    {
        const std::pair<int, std::string> fields[] = {
            {IDC_TITLE, title},       {IDC_AUTHOR, "Bench Author"}, {IDC_PUBLISHER, "Bench Press"},
            {IDC_ISBN, isbn},         {IDC_CATALOG_NO, "1"},        {IDC_PRICE, "9.99"},
            {IDC_DATE_PURCHASED, "2024-01-01"}, {IDC_STORE, "Store"}, {IDC_CATEGORY, "Category"},
            {IDC_LOCATION, "Location"}, {IDC_REMARKS, "Remarks"}};
        for (const auto& [id, value] : fields)
            SetText(id, value);
    }

    // The floor's list and the bare view painted with it, from `start` on.
    double FloorListPainted(const char* statement, const char* pattern, Clock::time_point start = Clock::now())
    {
        FloorTitles titles;
        Require(FloorList(user_.c_str(), password_.c_str(), statement, pattern, &titles) == 0, "the floor's list failed");
        floorWatch_.Arm([&] { return floorModel_.rowCount() > 0; });
        floorModel_.Show(titles);
        Require(floorWatch_.Wait(), "the floor's list was never painted");
        return MsSince(start);
    }

    int rounds_;
    int quickRounds_;
    std::string user_ = Env("TOMARET_DEMO_USER", "demo");
    std::string password_ = Env("TOMARET_DEMO_PASSWORD", "tomaret-demo");
    TestServer admin_;
    CCatalogDlg dialog_;
    QWidget* dialogWindow_ = nullptr;
    QListView* list_ = nullptr;
    FloorModel floorModel_;
    QListView floorView_;
    std::unique_ptr<PaintWatch> listWatchOwned_;
    std::unique_ptr<PaintWatch> floorWatchOwned_;
    PaintWatch& listWatch_;
    PaintWatch& floorWatch_;
    BoxAnswerer answerer_;
    std::size_t rows_ = 0;
};

// ---- Start-up: a child process from exec to its dialog painted.

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// In the child: once a dialog has painted, prints the time since the parent started
// it and ends the process.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) {
            done_ = true;
            QTimer::singleShot(0, [] {
                const std::int64_t started = std::atoll(std::getenv("TOMARET_BENCH_T0"));
                std::printf("%lld\n", static_cast<long long>(NowNs() - started));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void WatchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

// The same controls as the catalog dialog's template, as plain Qt widgets.
int RunBareDialog(int argc, char** argv)
{
    QApplication application(argc, argv);
    WatchFirstPaint();
    const DialogTemplate* dialogTemplate = FindDialogTemplate(IDD_CATALOG_DIALOG);
    QDialog dialog;
    dialog.setWindowTitle(dialogTemplate->caption);
    const QFontMetrics metrics(dialog.font());
    const double ux = metrics.averageCharWidth() / 4.0;
    const double uy = metrics.height() / 8.0;
    auto menuBar = new QMenuBar(&dialog);
    if (const MenuTemplate* menu = FindMenuTemplate(dialogTemplate->menuId)) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            QMenu* m = menuBar->addMenu(popup.text);
            for (const MenuItemTemplate& item : popup.items)
                item.text ? (void)m->addAction(item.text) : (void)m->addSeparator();
        }
    }
    auto client = new QWidget(&dialog);
    const int top = menuBar->sizeHint().height();
    for (const DialogItemTemplate& item : dialogTemplate->items) {
        QWidget* widget = nullptr;
        const QString text = item.text ? QString::fromUtf8(item.text) : QString();
        switch (item.kind) {
        case ControlClass::Edit:
            if (item.style & 0x0004)
                widget = new QPlainTextEdit(client);
            else
                widget = new QLineEdit(client);
            break;
        case ControlClass::ListBox:
            widget = new QListView(client);
            break;
        case ControlClass::Button:
            if ((item.style & 0xF) == 7)
                widget = new QGroupBox(text, client);
            else
                widget = new QPushButton(text, client);
            break;
        default:
            widget = new QLabel(text, client);
            break;
        }
        widget->setGeometry(int(item.x * ux), int(item.y * uy), int(item.cx * ux), int(item.cy * uy));
    }
    client->setGeometry(0, top, int(dialogTemplate->cx * ux), int(dialogTemplate->cy * uy));
    dialog.setFixedSize(client->width(), top + client->height());
    dialog.show();
    return application.exec();
}

double SpawnStartup(const char* self, const char* kind)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "TOMARET_BENCH_T0=", 17) != 0)
            environment.emplace_back(*e);
    }
    environment.push_back("TOMARET_BENCH_T0=" + std::to_string(NowNs()));
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--startup"), const_cast<char*>(kind), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, &actions, nullptr, args, envp.data()) != 0)
        throw std::runtime_error("could not start the start-up child");
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0)
        throw std::runtime_error(std::string("the start-up child printed nothing: ") + kind);
    return std::atof(buffer) / 1e6;
}

std::vector<std::size_t> ParseSizes(const std::string& text)
{
    std::vector<std::size_t> sizes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        sizes.push_back(std::stoul(item));
    return sizes;
}

std::string WithCommas(std::size_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace

// The offscreen platform's notes would only break up the table.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.contains("propagateSizeHints") ||
        message.contains("XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    AfxSetResourceHandle(TomaretResources());
    if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) {
        if (std::strcmp(argv[2], "bare") == 0)
            return RunBareDialog(argc, argv);
        qAddPreRoutine(WatchFirstPaint);
        return AfxWinMain(argc, argv);  // the program's own start
    }

    int rounds = 5;
    std::string only = "login,search,prefix,save,startup,gap";
    std::vector<std::size_t> sizes = {100'000, 1'000'000, 5'000'000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            sizes = ParseSizes(argv[++i]);
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: catalog_benchmark [--rounds N] [--sizes 100000,1000000,5000000] [--only FIGURES]\n");
            return 2;
        }
    }

    QApplication application(argc, argv);
    try {
        std::printf("Tomaret against the floor: %u cores, %d pairs per figure (%d for the quick ones), medians (range).\n\n",
                    std::thread::hardware_concurrency(), rounds, std::max(rounds, Bench::QuickRounds));
        std::printf("| figure | measured against | floor | Tomaret | ratio | target |\n|---|---|---|---|---|---|\n");
        Bench bench(rounds);

        const auto wanted = [&](const char* figure) { return ("," + only + ",").find("," + std::string(figure) + ",") != std::string::npos; };
        if (wanted("login"))
            PrintFigure(bench.LogIn());
        std::vector<std::pair<std::size_t, Figure>> growth;
        for (std::size_t size : wanted("search") ? sizes : std::vector<std::size_t>{}) {
            const std::string table = "bench_shared_" + std::to_string(size);
            if (!bench.HasTable(table))
                continue;
            Figure figure = bench.Search(table, "\"%\" over " + WithCommas(size) + " titles, shared beginnings", "%",
                                         false, size == 1'000'000 ? 0.8 : NAN);
            PrintFigure(figure);
            growth.emplace_back(size, figure);
        }
        if (wanted("search") && bench.HasTable("bench_varied_1000000")) {
            PrintFigure(bench.Search("bench_varied_1000000", "\"%\" over 1,000,000 titles, varied beginnings", "%",
                                     false, 0.8));
        }
        if (wanted("prefix") && bench.HasTable("bench_shared_1000000")) {
            Figure prefix = bench.Search("bench_shared_1000000", "prefix search", "The Art of Sailing, Volume ",
                                         true, 1.1);
            prefix.name = "prefix search, " + WithCommas(bench.LastRowCount()) + " of 1,000,000";
            PrintFigure(prefix);
        }
        if (wanted("save")) {
            auto [box, reload] = bench.Save();
            PrintFigure(box);
            PrintFigure(reload);
        }
        if (wanted("startup")) {
            Figure startup{"start-up to the dialog painted", "a bare Qt dialog of the same controls", 1.1};
            Pairs(startup, std::max(rounds, Bench::QuickRounds), [&] { return SpawnStartup(argv[0], "bare"); },
                  [&] { return SpawnStartup(argv[0], "tomaret"); });
            PrintFigure(startup);
        }

        if (growth.size() > 1) {
            std::printf("\nGrowth of the \"%%\" search with shared beginnings (Tomaret):\n\n"
                        "| titles | time per title | over log N, against the smallest | peak memory per title |\n"
                        "|---|---|---|---|\n");
            const double first = Summary(growth.front().second.tomaret).median / growth.front().first /
                                 std::log2(static_cast<double>(growth.front().first));
            for (const auto& [size, figure] : growth) {
                const double perTitle = Summary(figure.tomaret).median / static_cast<double>(size);
                std::printf("| %s | %.2f us | %.2f | %.0f bytes |\n", WithCommas(size).c_str(), perTitle * 1000,
                            perTitle / std::log2(static_cast<double>(size)) / first,
                            Summary(figure.tomaretMb).median * 1024 * 1024 / static_cast<double>(size));
            }
        }
        if (wanted("gap") && bench.HasTable("bench_shared_1000000")) {
            const double gap = bench.LongestPaintGap("bench_shared_1000000");
            std::printf("\nLongest gap between two paints during the \"%%\" search over 1,000,000 titles: %.0f ms "
                        "(target <= 100 ms: %s)\n",
                        gap, gap <= 100 ? "met" : "NOT met");
        }
        bench.UseTable("bench_small");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalog_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
