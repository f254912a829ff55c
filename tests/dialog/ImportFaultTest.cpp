// SPDX-License-Identifier: GPL-3.0-or-later
// Import Books and Export Books when something goes wrong on the way: Cancel at each
// stage, a connection killed or broken while the books are written, a commit whose
// answer is lost, the new-book lock held elsewhere, and an export that cannot write
// its file. An import then adds no book or all of them, and says which; an export
// leaves no file of its own and any old file as it was.

#include "ImportSupport.h"
#include "RaceSupport.h"
#include "StoppedServer.h"

#include "catalog/CatalogDatabase.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the export sends: every book, ordered by title.
const std::string ListBooks = "SELECT * FROM tomaret_info ORDER BY Title";

class ImportFault : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tomaret-import-fault-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        server.ResetCatalog();
    }
    void TearDown() override { fs::remove_all(folder); }

    // An import file of `rows` complete books in the test's folder.
    std::string ImportFile(long rows)
    {
        const std::string path = (folder / "books.csv").string();
        WriteFile(path, ImportFileText("Imported", 0, rows));
        return path;
    }

    // Imports the file; `atConfirmation` runs when the confirmation shows, before
    // its Import is pressed.
    MessageBoxes Import(DialogDriver& dlg, const std::string& path, std::function<void()> atConfirmation = {})
    {
        bool confirmed = false;
        dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord& box) {
            if (!confirmed && !box.okButtonOnly && atConfirmation)
                atConfirmation();
            confirmed = confirmed || !box.okButtonOnly;
        });
        ChooseFile(dlg, path);
        Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
        dlg.Recorder().WhileBoxShown({});
        return dlg.TakeBoxes();
    }

    void InsertExportedBooks(long count)
    {
        std::vector<Book> books;
        for (long n = 0; n < count; ++n)
            books.push_back(ImportBook("Exported", n));
        server.InsertBooks(books);
    }

    fs::path folder;
    TestServer server;
};

// Cancel in the progress window, at each stage of an import: nothing is imported,
// the user is told so, and the same file imports whole afterwards (the lock and the
// transaction were let go). The proxy holds one look at the catalog long enough for
// the window to show; Cancel is pressed at once.
TEST_F(ImportFault, ACancelAtAnyStageImportsNothingAndSaysSo)
{
    struct Case {
        const char* name;
        long rows;
        bool whileWriting;  // the second insert's answer is held, else the check's first look
        const char* stage;
    };
    const Case cases[] = {
        {"while reading and checking the file", 1000, false, "Reading and checking the file..."},
        {"while writing the books", 1000, true, "Importing the books..."},
        // Fewer rows than a batch: they go in after the last row is read, and the
        // window shows at the last moment before the commit.
        {"just before the commit", 10, true, "Importing the books..."},
    };
    // A book in the catalog, so that the check looks the file's ISBNs up.
    const Book there = CompleteBook("Already There", "978-0-00-999999-9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ResetCatalog();
        server.InsertBook(there);
        const std::string path = ImportFile(c.rows);
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        MessageBoxes boxes;
        {
            ProxiedServer proxy;
            StallLongEnoughToShowProgress stall(proxy);
            CancelOnceShown cancel;
            if (!c.whileWriting)
                proxy.StallAfterRows(LookForIsbns, 0);
            boxes = Import(dlg, path, [&] {
                if (c.whileWriting) {
                    proxy.StallBeforeReply(InsertBooks);
                    proxy.PassOver(1);
                }
            });
            EXPECT_TRUE(proxy.Struck());
            EXPECT_EQ(cancel.Stage(), c.stage);
        }
        if (c.whileWriting)
            EXPECT_EQ(boxes, (MessageBoxes{Messages::AllRowsPass(c.rows), Messages::ImportCancelled}));
        else
            EXPECT_EQ(boxes, MessageBoxes{Messages::ImportCancelled});
        EXPECT_EQ(server.AllBooks(), std::vector<Book>{there});

        EXPECT_EQ(Import(dlg, path), (MessageBoxes{Messages::AllRowsPass(c.rows), Messages::Imported(c.rows)}));
        EXPECT_EQ(server.CountBooks(), c.rows + 1);
    }
}

// Cancel during an export: no file is written, and a file already there stays as it
// was.
TEST_F(ImportFault, ACancelledExportLeavesNoFileAndTheOldOneAsItWas)
{
    InsertExportedBooks(1000);
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "over an old file" : "a new file");
        const fs::path target = folder / "tomaret-books.csv";
        if (oldFile)
            WriteFile(target, "Title\r\nAn old export\r\n");
        {
            ProxiedServer proxy;
            StallLongEnoughToShowProgress stall(proxy);
            CancelOnceShown cancel;
            proxy.StallAfterRows(ListBooks, 300);
            ChooseFile(dlg, target.string());
            Command(dlg, ID_PROGRAM_EXPORT_BOOKS);
            EXPECT_TRUE(proxy.Struck());
            EXPECT_TRUE(cancel.Stage().starts_with("Exporting the books: ")) << cancel.Stage();
        }
        if (oldFile)
            EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{Messages::ReplaceFile("tomaret-books.csv"), Messages::ExportCancelled}));
        else
            EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::ExportCancelled});
        if (oldFile) {
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"tomaret-books.csv"});
            EXPECT_EQ(ReadFile(target), "Title\r\nAn old export\r\n");
        } else {
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
        }
    }
}

// The connection killed by an administrator while the books go in, or broken just
// before or just after an insert reached the server: the server rolls back what
// the import had written, no book is added, and the user is told that the
// connection was lost.
TEST_F(ImportFault, AConnectionKilledOrBrokenWhileWritingAddsNoBook)
{
    enum class Cut { Killed, BeforeInsert, AfterInsert };
    const std::pair<const char*, Cut> cases[] = {
        {"killed by an administrator after three batches", Cut::Killed},
        {"broken before the second insert reached the server", Cut::BeforeInsert},
        {"broken after the second insert ran", Cut::AfterInsert},
    };
    const std::string path = ImportFile(1000);
    // Plain names rather than a structured binding: the lambdas below capture them.
    for (const auto& testCase : cases) {
        const char* const name = testCase.first;
        const Cut cut = testCase.second;
        SCOPED_TRACE(name);
        server.ResetCatalog();
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        std::atomic<long> writtenWhenKilled = -1;
        MessageBoxes boxes;
        {
            ProxiedServer proxy;
            // Holds the answer to the third batch's insert, sees what the transaction
            // has written so far, and kills its connection.
            std::thread administrator;
            if (cut == Cut::Killed) {
                administrator = std::thread([&] {
                    if (proxy.WaitUntilStruck(30s)) {
                        TestServer killer;
                        const std::string id = std::to_string(proxy.StruckConnectionId());
                        const Rows written = killer.Query(
                            "SELECT trx_rows_modified FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id=" +
                            id);
                        writtenWhenKilled = written.empty() ? 0 : std::stol(written[0][0].value_or("0"));
                        killer.Execute("KILL CONNECTION " + id);
                    }
                    proxy.Release();
                });
            }
            boxes = Import(dlg, path, [&] {
                if (cut == Cut::Killed)
                    proxy.StallBeforeReply(InsertBooks);
                else if (cut == Cut::BeforeInsert)
                    proxy.DropBeforeStatement(InsertBooks);
                else
                    proxy.DropBeforeReply(InsertBooks);
                proxy.PassOver(cut == Cut::Killed ? 2 : 1);
            });
            if (administrator.joinable())
                administrator.join();
            EXPECT_TRUE(proxy.Struck());
        }
        EXPECT_EQ(boxes, (MessageBoxes{Messages::AllRowsPass(1000), Messages::ImportConnectionLost}));
        EXPECT_EQ(server.CountBooks(), 0);
        if (cut == Cut::Killed) {
            EXPECT_GT(writtenWhenKilled, 0);  // the batches before were in, and went with the connection
        }
    }
}

// A commit whose answer is lost is settled by looking for the last book sent, on a
// new connection: it is in the catalog exactly when every book is.
TEST_F(ImportFault, ACommitWhoseAnswerIsLostIsSettledByLooking)
{
    struct Case {
        const char* name;
        bool committed;  // the commit reached the server, else the connection broke before
        bool lookFails;  // no new connection can be made to look
        MessageBoxRecord told;
        long books;
    };
    const Case cases[] = {
        {"the commit ran", true, false, Messages::Imported(300), 300},
        {"the commit never reached the server", false, false, Messages::ImportConnectionLost, 0},
        {"the commit ran and nobody can look",
         true,
         true,
         {"The connection to the server was lost while the books were being committed, so it is not known whether "
          "they were imported. Press Reload once the server can be reached to see.",
          "Import Books", QMessageBox::Warning},
         300},
    };
    const std::string path = ImportFile(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ResetCatalog();
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        MessageBoxes boxes;
        {
            ProxiedServer proxy;
            if (c.lookFails)
                proxy.RefuseConnectionsOnceStruck();
            if (c.committed)
                proxy.DropBeforeReply("COMMIT");
            else
                proxy.DropBeforeStatement("COMMIT");
            boxes = Import(dlg, path);
            EXPECT_TRUE(proxy.Struck());
        }
        EXPECT_EQ(boxes, (MessageBoxes{Messages::AllRowsPass(300), c.told}));
        EXPECT_EQ(server.CountBooks(), c.books);
    }
}

// Another user adds a book with the ISBN of one of the file's rows while the
// confirmation is up, before the import takes the new-book lock: nothing is
// imported, and the message names that row. On the table with its unique key the
// insert finds the book; on one without, the second look at the catalog does. The
// row is in a full batch or in the last, short one.
TEST_F(ImportFault, ABookAddedElsewhereSinceTheCheckKeepsEveryRowOut)
{
    const std::string path = ImportFile(1000);
    for (const bool keys : {true, false}) {
        for (const long row : {300L, 995L}) {
            SCOPED_TRACE(std::string(keys ? "the table's keys" : "no keys") + ", row " + std::to_string(row));
            if (keys)
                server.ResetCatalog();
            else
                server.CreateTableWithoutKeys();
            DialogDriver dlg;
            ASSERT_TRUE(dlg.LogInAsTestAccount());
            const Book other = CompleteBook("Another User's Book", *ImportBook("Imported", row).ISBN);
            const MessageBoxes boxes = Import(dlg, path, [&] { server.InsertBook(other); });
            EXPECT_EQ(boxes, (MessageBoxes{Messages::AllRowsPass(1000),
                                           {"Since the file was checked, another user has added a book with the ISBN "
                                            "of line " + std::to_string(row + 2) +
                                                ", so nothing was imported. Import the file again to see which rows "
                                                "cannot be imported now.",
                                            "Import Books", QMessageBox::Critical}}));
            EXPECT_EQ(server.AllBooks(), std::vector<Book>{other});
        }
    }
}

// The file changes while the confirmation is up: nothing is imported.
TEST_F(ImportFault, AFileChangedSinceTheCheckImportsNothing)
{
    const std::string path = ImportFile(500);
    const std::string text = ReadFile(path);
    const std::pair<const char*, std::string> changes[] = {
        {"a value changed, the file as long as before", [&] {
             std::string changed = text;
             changed.replace(changed.rfind("Test Press"), 10, "Test Print");
             return changed;
         }()},
        {"a row added at the end", text + ImportFileText("Imported", 500, 1).substr(std::string(BookColumnsLine).size())},
        {"the last row taken away", text.substr(0, text.rfind("Imported Book 499"))},
    };
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const auto& change : changes) {
        const std::string& changed = change.second;
        SCOPED_TRACE(change.first);
        WriteFile(path, text);
        EXPECT_EQ(Import(dlg, path, [&] { WriteFile(path, changed); }),
                  (MessageBoxes{Messages::AllRowsPass(500),
                                {"The file has changed since it was checked, so nothing was imported. Import it again.",
                                 "Import Books", QMessageBox::Critical}}));
        EXPECT_EQ(server.CountBooks(), 0);
    }
}

// Another Tomaret saving a new book holds the new-book lock for longer than an
// import waits: nothing is imported, and the import works once the lock is free.
TEST_F(ImportFault, AnImportThatCannotHaveTheLockImportsNothing)
{
    const std::string path = ImportFile(3);
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    TestServer other;
    ASSERT_EQ(other.Query(std::string("SELECT GET_LOCK('") + NewBookLockName + "', 0)"), (Rows{{"1"}}));

    EXPECT_EQ(Import(dlg, path),
              (MessageBoxes{Messages::AllRowsPass(3),
                            {"Another new book is being saved just now, so nothing was imported. Import the file "
                             "again in a moment.",
                             "Import Books", QMessageBox::Critical}}));
    EXPECT_EQ(server.CountBooks(), 0);

    other.Execute(std::string("DO RELEASE_LOCK('") + NewBookLockName + "')");
    EXPECT_EQ(Import(dlg, path), (MessageBoxes{Messages::AllRowsPass(3), Messages::Imported(3)}));
    EXPECT_EQ(server.CountBooks(), 3);
}

// Root passes every permission check on files; while the object lives, this thread
// does not, so that a folder closed to writing is closed to it as to anyone.
class WithoutFileOverride {
public:
    WithoutFileOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// Files may grow to this size while the object lives; a write past it fails (with
// EFBIG, the signal the system would send being ignored), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*signal_)(int);
    rlimit saved_{};
};

// An export that cannot be written or read to its end says why, leaves the old
// file as it was and no partial file beside it.
TEST_F(ImportFault, AFailedExportLeavesTheOldFileAndNoPartialOne)
{
    InsertExportedBooks(1000);  // about 130 kB of CSV
    const fs::path closed = folder / "closed";
    fs::create_directories(closed);
    enum class Fault { ClosedFolder, FileSizeLimit, ConnectionBroken };
    struct Case {
        const char* name;
        Fault fault;
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {"a folder without permission to write", Fault::ClosedFolder, closed / "tomaret-books.csv",
         "The books could not be exported, because there is no permission to write in that folder."},
        {"a file that would grow past the limit", Fault::FileSizeLimit, folder / "tomaret-books.csv",
         "The books could not be exported, because the system reported: File too large. No file was written."},
        {"the connection broken while the books arrive", Fault::ConnectionBroken, folder / "tomaret-books.csv",
         "The connection to the server was lost while exporting, so no file was written."},
    };
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = "Title\r\nThe old export\r\n";
        WriteFile(c.target, old);
        const std::vector<std::string> before = FilesIn(c.target.parent_path());
        {
            ProxiedServer proxy;
            if (c.fault == Fault::ConnectionBroken)
                proxy.DropAfterRows(ListBooks, 500);
            if (c.fault == Fault::ClosedFolder)
                fs::permissions(closed, fs::perms(0555));
            WithoutFileOverride asAnyone;
            std::optional<FileSizeLimit> limit;
            if (c.fault == Fault::FileSizeLimit)
                limit.emplace(64 * 1024);
            ChooseFile(dlg, c.target.string());
            Command(dlg, ID_PROGRAM_EXPORT_BOOKS);
            EXPECT_EQ(proxy.Struck(), c.fault == Fault::ConnectionBroken);
        }
        fs::permissions(closed, fs::perms(0755));
        EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{Messages::ReplaceFile("tomaret-books.csv"),
                                                 {c.message, "Export Books", QMessageBox::Critical}}));
        EXPECT_EQ(ReadFile(c.target), old);
        EXPECT_EQ(FilesIn(c.target.parent_path()), before);
    }
}

// The export of the test below, run in a process of its own in which a small
// file system of its own is mounted: it writes an old file there, exports over it
// and writes what came of it to the outcome file.
TEST(ImportFaultSide, DISABLED_AnExportToAFullDisk)
{
    const char* folder = std::getenv("TOMARET_RACE_FOLDER");
    ASSERT_NE(folder, nullptr) << "run by ImportFault.AnExportToAFullDiskLeavesTheOldFile";
    const fs::path disk = fs::path(folder) / "disk";
    const fs::path target = disk / "tomaret-books.csv";
    WriteFile(target, "Title\r\nThe old export\r\n");
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ChooseFile(dlg, target.string());
    Command(dlg, ID_PROGRAM_EXPORT_BOOKS);
    std::string outcome;
    for (const MessageBoxRecord& box : dlg.TakeBoxes())
        outcome += box.text + "\n";  // the question before the old file is replaced, and the failure
    outcome += "old file: " + ReadFile(target);
    for (const std::string& name : FilesIn(disk))
        outcome += "in the folder: " + name + "\n";
    std::ofstream(fs::path(folder) / "outcome") << outcome;
}

// A disk that fills up during the export: a file system of 64 kB, mounted in a
// user namespace of the export's own process, where no privilege is needed.
TEST_F(ImportFault, AnExportToAFullDiskLeavesTheOldFile)
{
    const std::vector<std::string> inNamespace = {"unshare", "--user", "--map-root-user", "--mount"};
    std::vector<std::string> probe = inNamespace;
    probe.push_back("true");
    if (RunProgram(probe) != 0)
        GTEST_SKIP() << "this system lets no user make a namespace of their own";
    InsertExportedBooks(1000);
    std::string race = (fs::temp_directory_path() / "tomaret-full-disk-XXXXXX").string();
    ASSERT_NE(mkdtemp(race.data()), nullptr);
    fs::create_directories(fs::path(race) / "disk");
    std::vector<std::string> wrapper = inNamespace;
    for (const char* word : {"sh", "-c", "mount -t tmpfs -o size=64k tomaret-full-disk \"$0\" && exec \"$@\""})
        wrapper.push_back(word);
    wrapper.push_back(race + "/disk");
    ChildTest child(
        RunTestInChild("ImportFaultSide.DISABLED_AnExportToAFullDisk", {"TOMARET_RACE_FOLDER=" + race}, wrapper), race);
    ASSERT_NE(child.Pid(), 0);
    const ChildOutcome outcome = child.Wait();
    EXPECT_TRUE(outcome.endedWell);
    EXPECT_EQ(outcome.outcome, "tomaret-books.csv already exists. Do you want to replace it?\n"
                               "The books could not be exported, because there is no room left on the disk. No file "
                               "was written.\n"
                               "old file: Title\r\nThe old export\r\n"
                               "in the folder: tomaret-books.csv\n");
}

}  // namespace
