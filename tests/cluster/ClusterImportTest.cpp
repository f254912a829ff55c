// SPDX-License-Identifier: GPL-3.0-or-later

// Importing books on a cluster: every book of the file on every node or none on any,
// also when the node that takes them dies before, during or after the commit, and a
// file beyond what the cluster takes in one transaction refused with that limit, with
// nothing written.

#include "BookFormSupport.h"
#include "ImportSupport.h"
#include "OptionFile.h"
#include "StoppedServer.h"
#include "TestCluster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string Header = "Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,"
                           "Remarks\r\n";

// A file of books "Imported Book 0001" on, each with an ISBN of its own; `remarks`
// letters of Remarks make a row longer (the catalog takes 1024 at most).
std::string BooksFile(int books, std::size_t remarks = 13)
{
    std::string text = Header;
    for (int i = 1; i <= books; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", i);
        text += std::string("Imported Book ") + number + ",Test Author,Test Press,978-1-00-" + number +
                "-0,CAT-00001,12.50,2004-12-31,Test Store,Fiction,Shelf A1," + std::string(remarks, 'r') + "\r\n";
    }
    return text;
}

MessageBoxRecord Confirmation(int books)
{
    return {std::to_string(books) + " rows of the file can be imported, 0 rows cannot.", "Import Books",
            QMessageBox::Information, false};
}

MessageBoxRecord Imported(int books)
{
    return {std::to_string(books) + " books were imported; 0 rows of the file were not.", "Import Books",
            QMessageBox::Information};
}

const MessageBoxRecord LostWhileImporting{
    "The connection to the server was lost while importing, so nothing was imported.", "Import Books",
    QMessageBox::Critical};

std::string BeyondTheLimit(const std::string& limit)
{
    return "The books are more than the cluster takes in one transaction (" + limit +
           "), so nothing was imported. Import the file in smaller parts, or ask your administrator to raise the "
           "setting.";
}

class ImportOnACluster : public testing::Test {
protected:
    void SetUp() override
    {
        cluster.Restore();
        cluster.Node(1).ResetCatalog();
        cluster.WaitUntilNodesCaughtUp();
        folder = fs::temp_directory_path() / ("tomaret-cluster-import-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Imports the file with the dialog's Import Books, answering Import; the boxes it
    // showed.
    MessageBoxes Import(DialogDriver& dlg, const std::string& bytes)
    {
        const std::string path = (folder / "books.csv").string();
        WriteFile(path, bytes);
        ChooseFile(dlg, path);
        Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
        return dlg.TakeBoxes();
    }

    // The books on a node once it has applied all the cluster had committed.
    long BooksOn(int node)
    {
        cluster.Node(node).Execute("SET SESSION wsrep_sync_wait = 1");
        return cluster.Node(node).CountBooks();
    }

    TestCluster cluster;
    fs::path folder;
    std::optional<OptionFile> file;
};

// The dialog reaches node 1 through a proxy on the local socket, node 2 and 3 after
// it; the fault strikes a statement of the import's writing, and node 1 is killed
// then. Whatever the program then says, the two nodes left hold all the books or
// none, and the program says which.
TEST_F(ImportOnACluster, TheNodeThatTakesTheBooksDiesAndTheyAreOnEveryNodeOrNone)
{
    struct Case {
        const char* name;
        void (FaultProxy::*fault)(std::string);
        const char* statement;
        bool imported;
    };
    const Case cases[] = {
        {"the connection breaks after a batch of books went in", &FaultProxy::DropBeforeReply,
         "INSERT INTO tomaret_info", false},
        {"the commit never reaches the node", &FaultProxy::DropBeforeStatement, "COMMIT", false},
        {"the node commits and dies before it answers", &FaultProxy::DropBeforeReply, "COMMIT", true},
    };
    constexpr int Books = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0])
            SetUp();
        ProxiedServer proxy;
        file.emplace("[tomaret]\nhost=localhost,127.0.0.1:" + std::to_string(cluster.Port(2)) + ",127.0.0.1:" +
                     std::to_string(cluster.Port(3)) + "\n");
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        (proxy.*c.fault)(c.statement);
        proxy.RefuseConnectionsOnceStruck();
        std::thread killer([&] {
            if (proxy.WaitUntilStruck(std::chrono::seconds(60)))
                cluster.KillNode(1);
        });
        const MessageBoxes boxes = Import(dlg, BooksFile(Books));
        killer.join();
        ASSERT_TRUE(proxy.Struck());
        EXPECT_EQ(boxes, (MessageBoxes{Confirmation(Books), c.imported ? Imported(Books) : LostWhileImporting}));
        for (int node = 2; node <= 3; ++node)
            EXPECT_EQ(BooksOn(node), c.imported ? Books : 0) << "node " << node;
    }
}

// The limits are set low on every node. A file within them goes in whole; one beyond
// them is refused with the limit it passes, by the program once it has read the file
// where the rows or their values show it, else by the node at the row or the commit
// that passes it; no node then holds any of its books.
TEST_F(ImportOnACluster, AFileBeyondTheClustersLimitsOnOneTransactionIsRefusedWithThem)
{
    struct Case {
        const char* name;
        std::string settings;
        std::string bytes;
        bool trigger;  // a trigger writes one more row for every book
        MessageBoxes expected;
        long books;    // on every node afterwards
    };
    const std::string rowsLimit = BeyondTheLimit("at most 200 rows, its setting wsrep_max_ws_rows");
    const std::string sizeLimit = BeyondTheLimit("at most 128 KiB of changes, its setting wsrep_max_ws_size");
    const Case cases[] = {
        {"as many rows as the limit allows", "wsrep_max_ws_rows = 200", BooksFile(200), false,
         {Confirmation(200), Imported(200)}, 200},
        {"a row more than the limit allows", "wsrep_max_ws_rows = 200", BooksFile(201), false,
         {{rowsLimit, "Import Books", QMessageBox::Warning}}, 0},
        {"a trigger's rows make more than the limit allows", "wsrep_max_ws_rows = 200", BooksFile(150), true,
         {Confirmation(150), {rowsLimit, "Import Books", QMessageBox::Critical}}, 0},
        // 2,000 rows of 116 bytes of values.
        {"values beyond the size limit", "wsrep_max_ws_size = 131072", BooksFile(2000), false,
         {{sizeLimit, "Import Books", QMessageBox::Warning}}, 0},
        // 1,000 rows: 116,000 bytes of values, about 154,000 bytes of write-set.
        {"values within the size limit in a write-set beyond it", "wsrep_max_ws_size = 131072", BooksFile(1000),
         false, {Confirmation(1000), {sizeLimit, "Import Books", QMessageBox::Critical}}, 0},
    };
    file.emplace(cluster.OptionFileText());
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cluster.Node(1).Execute("DELETE FROM MyData.tomaret_info");
        if (c.trigger)
            cluster.Node(1).Execute(
                "CREATE TABLE MyData.import_log (id INT AUTO_INCREMENT PRIMARY KEY, title VARCHAR(80)); "
                "CREATE TRIGGER MyData.log_import AFTER INSERT ON MyData.tomaret_info FOR EACH ROW "
                "INSERT INTO MyData.import_log (title) VALUES (NEW.Title)");
        for (int node = 1; node <= cluster.NodeCount(); ++node)
            cluster.Node(node).Execute("SET GLOBAL " + c.settings);
        EXPECT_EQ(Import(dlg, c.bytes), c.expected);
        for (int node = 1; node <= cluster.NodeCount(); ++node) {
            cluster.Node(node).Execute("SET GLOBAL wsrep_max_ws_rows = 0, wsrep_max_ws_size = 2147483647");
            EXPECT_EQ(BooksOn(node), c.books) << "node " << node;
        }
        if (c.trigger)
            cluster.Node(1).Execute("DROP TRIGGER MyData.log_import; DROP TABLE MyData.import_log");
    }
}

}  // namespace
