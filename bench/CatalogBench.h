// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog benchmark's set-up: the real main dialog on the offscreen platform,
// driven through its widgets, beside a bare QListView that shows the floor's titles,
// and an administrator's connection to the private server that bench/run starts and
// fills. Each figure is a member function, defined in the file named after it.

#include "Figures.h"
#include "Measuring.h"

#include "Floor.h"
#include "TestServer.h"

#include "shell/CatalogDlg.h"

#include <QAbstractListModel>
#include <QListView>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

// The floor's view: a bare QListView over the floor's titles.
class FloorModel : public QAbstractListModel {
public:
    void Show(FloorTitles titles);
    void Clear() { Show({nullptr, 0}); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FloorTitles titles_ = {nullptr, 0};
};

// An import's or an export's figures: the time, each side's peak of memory, what
// the import keeps by row (its ISBN set), and the longest gap between two paints.
struct TransferFigure {
    Figure time;
    double keptByRowMb = NAN;
    double longestGapMs = 0;
};
// The time's row of the table, and the memory's against the 64 MiB allowed.
void PrintTransferFigure(const TransferFigure& figure);

class CatalogBench {
public:
    explicit CatalogBench(int rounds);
    ~CatalogBench();

    // Tables: the catalog under test takes the name tomaret_info; the others wait
    // under their own names. bench/run fills each with ISBNs that name its table;
    // the imports' table, empty as often as not, is named by its comment.
    std::string CurrentTable();
    void UseTable(const std::string& table);
    bool HasTable(const std::string& table);

    // Log in and list 50 (LogInFigure.cpp).
    Figure LogIn();
    // "%" over a whole table, or a prefix (SearchFigure.cpp).
    Figure Search(const std::string& table, const std::string& name, const std::string& pattern, bool paintFloor,
                  double target);
    // Save a new book: press to the box shown, and OK to the reloaded list painted (SaveFigure.cpp).
    std::pair<Figure, Figure> Save();
    // "%" over a whole table against the limit, every row received and dropped, and
    // its peak of memory against the least a sorted list of its titles needs: their
    // bytes and 8 bytes each (LimitFigure.cpp).
    Figure AgainstTheLimit(const std::string& table, const std::string& name, double target);
    // The longest wait between two chances to paint during a search, from an empty
    // list or from the one the search before left; the search leaves its titles in
    // the list (PaintGapFigure.cpp), and ClearList empties it.
    double LongestPaintGap(const std::string& table, bool fromEmpty);
    void ClearList();
    // In a child process: the peak memory of one "%" search, the floor's or Tomaret's,
    // over the table that holds the name tomaret_info now (SearchFigure.cpp).
    double SearchPeakMb(bool floor, const std::string& pattern);
    // Import Books of a file of this many books into the empty table, and Export
    // Books of them (ImportExportFigure.cpp).
    TransferFigure Import(std::size_t books);
    TransferFigure Export(std::size_t books);

    std::size_t LastRowCount() const { return rows_; }

    // Figures of a few milliseconds take more pairs: they cost little and vary more.
    static constexpr int QuickRounds = 21;

private:
    static void Require(bool condition, const char* what);
    static QWidget* Widget(CWnd* window);
    static QWidget* CreateDialog(CCatalogDlg& dialog);
    static void Settle();

    void SetText(int id, const std::string& text);
    void Click(int id);
    void LogInOnce();
    void FillBook(const std::string& title, const std::string& isbn);
    // Tomaret's search for the pattern, from the press of Search to the list painted
    // with `expected` titles; `filled`, where given, gets the time until the handler
    // had filled the list, before it was painted.
    double TomaretSearch(const std::string& pattern, std::size_t expected, double* filled = nullptr);
    // The import's and export's steps (ImportExportFigure.cpp).
    static std::string FilesFolder();
    static std::string ImportFile(std::size_t books);
    void UseEmptyImportTable();
    long CountBooks();
    std::string TableDigest();
    double RunFileCommand(const char* item, const std::string& path, int boxes);
    // The floor's list and the bare view painted with it, from `start` on; `raw`
    // gets the time until the list was read, before it was shown.
    double FloorListPainted(const char* statement, const char* pattern, double& raw,
                            Clock::time_point start = Clock::now());

    // Tomaret's own statements; the floor puts the escaped value in place of the "?".
    static const char* const ListTitlesText;
    static const char* const SearchTitlesText;

    int rounds_;
    int quickRounds_;
    std::string user_;
    std::string password_;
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
    FileAnswerer files_;
    std::size_t rows_ = 0;
};
