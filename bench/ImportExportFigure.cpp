// SPDX-License-Identifier: GPL-3.0-or-later
// The import and export figures. Import Books of a file of complete books into an
// empty catalog, against the server's own LOAD DATA LOCAL INFILE of the same file
// into the same empty table; Export Books of those books, against a plain C loop
// that reads the rows with mysql_use_result and writes the same CSV with fwrite
// (Floor.c). Tomaret's time runs from the file chosen to the closing box shown, the
// floor's over its whole call. Each side's peak of memory is measured above where it
// began; the import's is set beside what its set of the file's ISBNs needs, which
// is all it keeps by row. One more run of Tomaret's, with a probe in the window,
// gives the longest gap between two paints.

#include "CatalogBench.h"

#include "catalog/CsvReader.h"
#include "catalog/ImportChecks.h"
#include <QAction>
#include <QMenuBar>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char* const Openings[] = {"A Beginner's Guide to ", "The Complete Guide to ", "The History of ",
                                "An Introduction to ", "The Chronicles of ", "The Art of ", "Collected Essays on ",
                                "The Little Book of ", "Advanced ", "The "};
const char* const Subjects[] = {"Astronomy", "Beekeeping", "Bookbinding", "Calligraphy", "Cheese Making",
                                "Chess Openings", "Compilers", "Cryptography", "Databases", "Geology",
                                "Knitting", "Linear Algebra", "Music Theory", "Networks", "Photography",
                                "Pottery", "Sailing", "Statistics", "Typography", "Woodworking",
                                "Watercolour", "Sourdough", "Rock Climbing", "Clock Repair", "Bird Watching"};

constexpr const char* ImportItem = "&Import Books...";
constexpr const char* ExportItem = "&Export Books...";

const std::string BookColumnsLine =
    "Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks";

// A file of complete books that pass every check, with titles of shared beginnings
// as in the search figures ("..., Volume 12", between quotes for its comma), and
// ISBNs that name the table they fill.
void WriteImportFile(const fs::path& path, std::size_t books)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    std::fprintf(file, "%s\r\n", BookColumnsLine.c_str());
    for (std::size_t n = 0; n < books; ++n) {
        std::fprintf(file,
                     "\"%s%s, Volume %zu\",Bench Author,Bench Press,bench-bench_import-%zu,C-%zu,12.50,2024-01-01,"
                     "Store %zu,Category %zu,Shelf %zu,A copy in good condition.\r\n",
                     Openings[n % 10], Subjects[(n / 10) % 25], n / 250, n, n, n % 7, n % 12, n % 40);
    }
    if (std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    std::vector<char> one(1 << 20), other(1 << 20);
    while (first && second) {
        first.read(one.data(), static_cast<std::streamsize>(one.size()));
        second.read(other.data(), static_cast<std::streamsize>(other.size()));
        if (first.gcount() != second.gcount() || !std::equal(one.begin(), one.begin() + first.gcount(), other.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

// The server's own import of the file, with the same columns.
std::string LoadData(const std::string& path)
{
    return "LOAD DATA LOCAL INFILE '" + path +
           "' INTO TABLE tomaret_info CHARACTER SET utf8mb4 FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
           "ESCAPED BY '' LINES TERMINATED BY '\\r\\n' IGNORE 1 LINES (" + BookColumnsLine + ")";
}

void PrintMemory(const std::string& name, const Figure& figure, double keptByRow)
{
    const double floorMb = Summary(figure.floorMb).median;
    const double tomaretMb = Summary(figure.tomaretMb).median;
    const double beyond = tomaretMb - (std::isnan(keptByRow) ? 0 : keptByRow);
    char kept[64] = "";
    if (!std::isnan(keptByRow))
        std::snprintf(kept, sizeof kept, " (ISBN set %.1f MB)", keptByRow);
    std::printf("| %s, peak memory | | %.1f MB | %.1f MB%s | %.1f MB beyond | <= 64 MiB: %s |\n", name.c_str(),
                floorMb, tomaretMb, kept, beyond, beyond <= 64 * 1.048576 ? "met" : "NOT met");
    std::fflush(stdout);
}

}  // namespace

std::string CatalogBench::FilesFolder()
{
    const char* folder = std::getenv("TOMARET_BENCH_FILES");
    const fs::path path = folder ? folder : (fs::temp_directory_path() / "tomaret-bench-files").string();
    fs::create_directories(path);
    return path.string();
}

std::string CatalogBench::ImportFile(std::size_t books)
{
    const fs::path path = fs::path(FilesFolder()) / ("import-" + std::to_string(books) + ".csv");
    if (!fs::exists(path)) {
        const fs::path partial = path.string() + ".partial";
        WriteImportFile(partial, books);
        fs::rename(partial, path);
    }
    return path.string();
}

// The empty table the imports go into: one of the bench's tables, marked by its
// comment, since no ISBN can tell it while it is empty.
void CatalogBench::UseEmptyImportTable()
{
    if (!HasTable("bench_import")) {
        admin_.Execute("CREATE TABLE MyData.bench_import LIKE MyData.tomaret_info");
        admin_.Execute("ALTER TABLE MyData.bench_import COMMENT = 'bench_import'");
    }
    UseTable("bench_import");
    admin_.Execute("TRUNCATE TABLE MyData.tomaret_info");
}

long CatalogBench::CountBooks()
{
    return std::stol(admin_.Query("SELECT COUNT(*) FROM MyData.tomaret_info").at(0).at(0).value());
}

std::string CatalogBench::TableDigest()
{
    return admin_
        .Query("SELECT CONCAT(COUNT(*), ':', BIT_XOR(CRC32(CONCAT_WS(0x1F, Title, Author, Publisher, ISBN, "
               "CatalogNo, Price, DatePurchased, StoreID, CategoryID, LocationID, Remarks)))) FROM MyData.tomaret_info")
        .at(0)
        .at(0)
        .value_or("");
}

// Chooses the menu item (of the Program menu) that asks for a file, the file
// dialog answered with `path` and the next `boxes` boxes with OK (or Import); the
// time from the file chosen to the last box shown.
double CatalogBench::RunFileCommand(const char* item, const std::string& path, int boxes)
{
    QAction* command = nullptr;
    for (QAction* action : dialogWindow_->findChild<QMenuBar*>()->findChildren<QAction*>())
        command = action->text() == item ? action : command;
    Require(command != nullptr, "the menu has no such item");
    files_.Arm(path);
    answerer_.Arm(boxes);
    command->trigger();
    Require(files_.Accepted().has_value(), "the file dialog was never answered");
    Require(answerer_.Shown().has_value(), "the closing box was never shown");
    return MsSince(*files_.Accepted(), *answerer_.Shown());
}

TransferFigure CatalogBench::Import(std::size_t books)
{
    const std::string path = ImportFile(books);
    LogInOnce();
    admin_.Execute("SET GLOBAL local_infile = 1");
    const std::string loadData = LoadData(path);
    TransferFigure result{{"import of " + WithCommas(books) + " books", "LOAD DATA LOCAL INFILE of the same file", 1.5}};
    Figure& figure = result.time;
    std::string floorDigest, tomaretDigest;
    Pairs(figure, rounds_,
          [&] {
              UseEmptyImportTable();
              PeakMemory memory;
              const auto start = Clock::now();
              unsigned long long loaded = 0;
              Require(FloorLoadData(user_.c_str(), password_.c_str(), loadData.c_str(), &loaded) == 0,
                      "the floor's LOAD DATA failed");
              const double ms = MsSince(start);
              figure.floorMb.push_back(memory.Mb());
              Require(loaded == books, "the floor loaded another number of books");
              if (floorDigest.empty())
                  floorDigest = TableDigest();
              return ms;
          },
          [&] {
              UseEmptyImportTable();
              Settle();
              PeakMemory memory;
              const double ms = RunFileCommand(ImportItem, path, 2);
              figure.tomaretMb.push_back(memory.Mb());
              Require(CountBooks() == static_cast<long>(books), "Tomaret imported another number of books");
              if (tomaretDigest.empty())
                  tomaretDigest = TableDigest();
              Settle();
              return ms;
          });
    Require(floorDigest == tomaretDigest, "Tomaret's import and the floor's hold other books");

    // What the import keeps by row: the ISBNs of the rows that passed, as its checks
    // keep them, built here alone.
    {
        PeakMemory memory;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        Require(file != nullptr, "cannot read the import file");
        CsvReader reader([file](char* buffer, std::size_t size) {
            return static_cast<long>(std::fread(buffer, 1, size, file));
        });
        CsvRecord record;
        Require(reader.Next(record), "the import file has no first line");
        const ImportHeader header = ReadImportHeader(record.fields);
        ImportRowChecks checks(header.columns, CString(user_.c_str()));
        CatalogForm book;
        while (reader.Next(record))
            Require(checks.Check(record, book).empty(), "a row of the import file fails its checks");
        result.keptByRowMb = memory.Mb();
        std::fclose(file);
    }

    UseEmptyImportTable();
    PaintGapProbe probe(dialogWindow_);
    Settle();
    probe.Start();
    RunFileCommand(ImportItem, path, 2);
    result.longestGapMs = probe.Stop();
    Settle();
    return result;
}

TransferFigure CatalogBench::Export(std::size_t books)
{
    // The books of the import, put in by the floor when the import figure has not
    // left them there.
    if (HasTable("bench_import"))
        UseTable("bench_import");
    if (CurrentTable() != "bench_import" || CountBooks() != static_cast<long>(books)) {
        UseEmptyImportTable();
        admin_.Execute("SET GLOBAL local_infile = 1");
        unsigned long long loaded = 0;
        Require(FloorLoadData(user_.c_str(), password_.c_str(), LoadData(ImportFile(books)).c_str(), &loaded) == 0 &&
                    loaded == books,
                "the books to export could not be loaded");
    }
    LogInOnce();
    const fs::path floorFile = fs::path(FilesFolder()) / "export-floor.csv";
    const fs::path tomaretFile = fs::path(FilesFolder()) / "export-tomaret.csv";
    TransferFigure result{{"export of " + WithCommas(books) + " books",
                           "a C loop: mysql_use_result, the same CSV by fwrite", 1.2}};
    Figure& figure = result.time;
    Pairs(figure, rounds_,
          [&] {
              fs::remove(floorFile);
              PeakMemory memory;
              const auto start = Clock::now();
              std::size_t rows = 0;
              Require(FloorExport(user_.c_str(), password_.c_str(), "SELECT * FROM tomaret_info ORDER BY Title",
                                  floorFile.c_str(), &rows) == 0,
                      "the floor's export failed");
              const double ms = MsSince(start);
              figure.floorMb.push_back(memory.Mb());
              Require(rows == books, "the floor exported another number of books");
              return ms;
          },
          [&] {
              fs::remove(tomaretFile);
              Settle();
              PeakMemory memory;
              const double ms = RunFileCommand(ExportItem, tomaretFile.string(), 1);
              figure.tomaretMb.push_back(memory.Mb());
              Settle();
              return ms;
          });
    Require(SameBytes(floorFile, tomaretFile), "Tomaret's export and the floor's differ");

    fs::remove(tomaretFile);
    PaintGapProbe probe(dialogWindow_);
    Settle();
    probe.Start();
    RunFileCommand(ExportItem, tomaretFile.string(), 1);
    result.longestGapMs = probe.Stop();
    Settle();
    fs::remove(tomaretFile);
    fs::remove(floorFile);
    return result;
}

void PrintTransferFigure(const TransferFigure& figure)
{
    Figure time = figure.time;
    const Figure memory = time;
    time.floorMb.clear();
    time.tomaretMb.clear();
    PrintFigure(time);
    PrintMemory(figure.time.name, memory, figure.keptByRowMb);
}
