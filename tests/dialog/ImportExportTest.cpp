// SPDX-License-Identifier: GPL-3.0-or-later

// Import Books and Export Books through the real dialog: the menu items work only
// while logged in; an export imported into an empty table gives back every row byte
// for byte; Python's csv module reads the export as the same values; and refused
// rows are listed with their line, title and reason, none of them is written, and
// they can be saved to a file of their own; and files that LibreOffice Calc saved
// from an export import to the rows they hold.

#include "ImportSupport.h"
#include "catalog/BookColumns.h"

#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

QAction* MenuItem(DialogDriver& dlg, const QString& text)
{
    for (QAction* action : dlg.Window().findChild<QMenuBar*>()->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

class ImportExport : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("tomaret-import-export-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        server.ResetCatalog();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    TestServer server;
};

TEST_F(ImportExport, TheMenuItemsWorkOnlyWhileLoggedIn)
{
    DialogDriver dlg;
    QAction* import = MenuItem(dlg, "&Import Books...");
    QAction* exportBooks = MenuItem(dlg, "&Export Books...");
    ASSERT_TRUE(import && exportBooks);
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(exportBooks->isEnabled());
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(exportBooks->isEnabled());
    dlg.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_PROGRAM_LOGOUT), 0));
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(exportBooks->isEnabled());
}

TEST_F(ImportExport, AnExportImportedIntoAnEmptyTableGivesBackEveryRowByteForByte)
{
    // CatalogNo in a binary column, which holds bytes that are not UTF-8.
    server.DropTable();
    server.Execute("CREATE TABLE MyData.tomaret_info (Title VARCHAR(80) PRIMARY KEY, Author VARCHAR(80), "
                   "Publisher VARCHAR(80), ISBN VARCHAR(768) UNIQUE, CatalogNo BLOB, Price TEXT, "
                   "DatePurchased TEXT, StoreID VARCHAR(40), CategoryID VARCHAR(40), LocationID VARCHAR(40), "
                   "Remarks TEXT)");
    server.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON MyData.tomaret_info TO 'tomaret_test'@'localhost'");
    std::vector<Book> books;
    const std::vector<std::string> remarks = {"a, b", "say \"hi\"", "one\r\ntwo", "lf\nonly", "cr\ronly",
                                              "\n\r\n\r", "nul\0inside"s, " spaces "};
    for (std::size_t i = 0; i < remarks.size(); ++i) {
        Book book = CompleteBook("Book " + std::to_string(i) + (i % 2 ? ", with \"quotes\"" : ""),
                                 "978-0-00-" + std::to_string(100000 + i));
        book.Remarks = remarks[i];
        books.push_back(book);
    }
    books[0].CatalogNo = "\xE9\xFF not UTF-8";
    books[1].CatalogNo = std::string(40000, 'c');
    books[2].Author = "line\r\nbreak";
    server.InsertBooks(books);
    const std::vector<Book> stored = server.AllBooks();

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const std::string exported = File("tomaret-books.csv");
    ChooseFile(dlg, exported);
    Command(dlg, ID_PROGRAM_EXPORT_BOOKS);
    EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{{"8 books were exported to tomaret-books.csv.", "Export Books",
                                              QMessageBox::Information}}));
    const std::string text = ReadFile(exported);
    EXPECT_TRUE(text.starts_with("Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,"
                                 "LocationID,Remarks\r\n"));
    EXPECT_NE(text.find("\"Book 1, with \"\"quotes\"\"\""), std::string::npos);

    // Python's csv module reads the same values.
    const std::string python = File("read.py");
    WriteFile(python, "import csv, sys\n"
                      "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                      "    for row in csv.reader(f):\n"
                      "        print('|'.join(v.encode('latin-1').hex() for v in row))\n");
    ASSERT_EQ(RunProgram({"python3", python, exported}, File("python.out")), 0);
    std::string expectedHex;
    const auto hex = [](const std::string& bytes) {
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (unsigned char c : bytes)
            out += {digits[c >> 4], digits[c & 15]};
        return out;
    };
    for (const char* column : BookColumns)
        expectedHex += (expectedHex.empty() ? "" : "|") + hex(column);
    expectedHex += "\n";
    for (const Book& book : stored) {
        std::string line;
        for (const Value* v : {&book.Title, &book.Author, &book.Publisher, &book.ISBN, &book.CatalogNo, &book.Price,
                               &book.DatePurchased, &book.StoreID, &book.CategoryID, &book.LocationID, &book.Remarks})
            line += (line.empty() ? "" : "|") + hex(v->value_or(""));
        expectedHex += line + "\n";
    }
    const std::string pythonRead = ReadFile(File("python.out"));
    EXPECT_TRUE(pythonRead == expectedHex) << "Python's csv module read other values";

    // Into the emptied table, and every byte is back.
    server.Execute("DELETE FROM MyData.tomaret_info");
    ChooseFile(dlg, exported);
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    EXPECT_EQ(dlg.TakeBoxes(),
              (MessageBoxes{{"8 rows of the file can be imported, 0 rows cannot.", "Import Books",
                             QMessageBox::Information, false},
                            {"8 books were imported; 0 rows of the file were not.", "Import Books",
                             QMessageBox::Information}}));
    EXPECT_EQ(server.AllBooks(), stored);
}

TEST_F(ImportExport, RefusedRowsAreListedAndNoneIsWritten)
{
    server.InsertBook(CompleteBook("In the Catalog", "978-0-00-000001-1"));
    const std::string header = "\xEF\xBB\xBFisbn;TITLE;Author;Publisher;CatalogNo;Price;DatePurchased;StoreID;"
                               "CategoryID;LocationID;Remarks;Shelf mark\r\n";
    const auto row = [](const std::string& isbn, const std::string& title, const std::string& price = "9.95") {
        return isbn + ";" + title + ";An Author;A Press;C-1;" + price + ";2020-01-01;S;C;L;Fine.;x\r\n";
    };
    const std::string path = File("books.csv");
    WriteFile(path, header + row("978-0-00-000002-2", "Passes") + row("978-0-00-000001-1", "Same ISBN as the catalog") +
                        row("978-0-00-000002-2", "Same ISBN as line 2") + row("978-0-00-000003-3", "Bad Price", "free") +
                        "978-0-00-000004-4;Short Row\r\n" + row("978-0-00-000005-5", "Also Passes"));

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ChooseFile(dlg, path);
    std::string listed;
    dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord&) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible() && listed.empty())
                listed = box->informativeText().toStdString();
        }
    });
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    const MessageBoxes boxes = dlg.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "2 rows of the file can be imported, 4 rows cannot. The column \"Shelf mark\" is not a "
                             "book column and is ignored.");
    EXPECT_EQ(listed, "Line 3, \"Same ISBN as the catalog\": A book with this ISBN already exists!\n"
                      "Line 4, \"Same ISBN as line 2\": The row on line 2 has the same ISBN.\n"
                      "Line 5, \"Bad Price\": Price must be numeric!\n"
                      "Line 6, \"Short Row\": This row has 2 values, but the first line names 12 columns.\n");
    EXPECT_EQ(boxes[1].text, "2 books were imported; 4 rows of the file were not. The column \"Shelf mark\" is not "
                             "a book column and is ignored.");
    EXPECT_EQ(server.CountBooks(), 3);
    EXPECT_EQ(server.BooksTitled("Passes").size(), 1u);
    EXPECT_EQ(server.BooksTitled("Also Passes").size(), 1u);
}

// Save Refused Rows writes the refused rows under the file's own first line and
// separator, every value as the file held it; once corrected there, they import.
TEST_F(ImportExport, TheRefusedRowsAreSavedToBeCorrectedAndImportedAgain)
{
    const std::string header = "isbn;TITLE;Author;Publisher;CatalogNo;Price;DatePurchased;StoreID;CategoryID;"
                               "LocationID;Remarks;Shelf mark\r\n";
    const std::string passes = "978-0-00-000002-2;Passes;An Author;A Press;C-1;9.95;2020-01-01;S;C;L;Fine.;x\r\n";
    const std::string badPrice =
        "978-0-00-000003-3;Bad Price;An Author;A Press;C-1;free;2020-01-01;S;C;L;\"say \"\"hi\"\"; twice\";x\r\n";
    const std::string noAuthor = "978-0-00-000004-4;No Author;;A Press;C-1;1.00;2020-01-01;S;C;L;\"two\nlines\";x\r\n";
    const std::string sameIsbn = "978-0-00-000002-2;Same ISBN;An Author;A Press;C-1;2.00;2020-01-01;S;C;L;Fine.;x\r\n";
    const std::string path = File("books.csv");
    WriteFile(path, "\xEF\xBB\xBF" + header + passes + badPrice + noAuthor + sameIsbn);
    const std::string refused = File("books-refused.csv");

    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    ChooseFiles(dlg, {path, refused});
    int confirmations = 0;
    dlg.Recorder().WhileBoxShown([&](const MessageBoxRecord& box) {
        if (!box.okButtonOnly)
            PressBoxButton(++confirmations == 1 ? "&Save Refused Rows..." : "Cancel");
    });
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    const MessageBoxRecord confirmation{"1 row of the file can be imported, 3 rows cannot. The column \"Shelf mark\" "
                                        "is not a book column and is ignored.",
                                        "Import Books", QMessageBox::Warning, false};
    EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{confirmation, confirmation}));
    EXPECT_EQ(server.CountBooks(), 0);
    // The values that hold the separator, a quote or a line break are quoted, as in
    // the file; the mark before the first line stays behind.
    EXPECT_EQ(ReadFile(refused), header + badPrice + noAuthor + sameIsbn);

    std::string corrected = ReadFile(refused);
    corrected.replace(corrected.find(";free;"), 6, ";9.95;");
    corrected.replace(corrected.find(";;"), 2, ";Someone;");
    WriteFile(refused, corrected);
    dlg.Recorder().WhileBoxShown({});
    ChooseFile(dlg, refused);
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    EXPECT_EQ(dlg.TakeBoxes(),
              (MessageBoxes{{"3 rows of the file can be imported, 0 rows cannot. The column \"Shelf mark\" is not a "
                             "book column and is ignored.",
                             "Import Books", QMessageBox::Information, false},
                            {"3 books were imported; 0 rows of the file were not. The column \"Shelf mark\" is not "
                             "a book column and is ignored.",
                             "Import Books", QMessageBox::Information}}));
    ASSERT_EQ(server.BooksTitled("No Author").size(), 1u);
    EXPECT_EQ(server.BooksTitled("No Author")[0].Remarks, "two\nlines");
    EXPECT_EQ(server.BooksTitled("Bad Price")[0].Remarks, "say \"hi\"; twice");
}

// The books of the files in tests/dialog/calc: values with the separator, quotes
// and line breaks, text beyond ASCII, spaces at both ends, and values that a
// spreadsheet takes for numbers.
std::vector<Book> CalcBooks()
{
    std::vector<Book> books = {CompleteBook("A Plain Book", "978-0-00-000001-1")};
    Book& quoted = books.emplace_back(CompleteBook("Dune, \"Messiah\"", "978-0-00-000002-2"));
    quoted.Remarks = "first line\r\nsecond line";
    Book& foreign = books.emplace_back(CompleteBook("Ἰλιάς", "978-0-00-000003-3"));
    foreign.Author = "Émile Zola";
    foreign.Publisher = "岩波書店";
    foreign.Remarks = " spaced at both ends ";
    Book& lineFeeds = books.emplace_back(CompleteBook("Line Feeds", "978-0-00-000004-4"));
    lineFeeds.Remarks = "lf\nonly; and a semicolon\tand a tab";
    Book& numbers = books.emplace_back(CompleteBook("Numbers That Look Like Numbers", "9780000000055"));
    numbers.CatalogNo = "00123";
    numbers.StoreID = "1E5";
    numbers.CategoryID = "TRUE";
    numbers.LocationID = "3/4";
    return books;
}

// Files that LibreOffice Calc saved from an export (made by tests/dialog/calc/convert):
// Calc ends every line with LF, a line break within a value too; it quotes only what
// needs it, or every text value when asked; it writes no byte order mark; opened with
// its defaults it turns what looks like a number into one; and without being told
// UTF-8 it saves a workbook in Latin-1. Each file imports to the rows it holds, and
// the one in Latin-1 imports nothing.
TEST_F(ImportExport, FilesThatLibreOfficeCalcSavedImportToTheRowsTheyHold)
{
    const std::filesystem::path calc = TOMARET_CALC_FIXTURES;
    server.InsertBooks(CalcBooks());
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    // The file that Calc opened is what Export Books writes for these books.
    ChooseFile(dlg, File("tomaret-books.csv"));
    Command(dlg, ID_PROGRAM_EXPORT_BOOKS);
    EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{{"5 books were exported to tomaret-books.csv.", "Export Books",
                                              QMessageBox::Information}}));
    EXPECT_EQ(ReadFile(File("tomaret-books.csv")), ReadFile(calc / "tomaret-books.csv"));

    std::vector<Book> asCalcKeepsThem = server.AllBooks();
    for (Book& book : asCalcKeepsThem) {
        for (std::size_t at; (at = book.Remarks->find("\r\n")) != std::string::npos;)
            book.Remarks->replace(at, 2, "\n");
    }
    std::vector<Book> asNumbers = asCalcKeepsThem;
    for (Book& book : asNumbers) {
        book.Price = "12.5";
        if (book.CatalogNo == "00123") {
            book.CatalogNo = "123";
            book.StoreID = "100000";
        }
    }
    const std::pair<const char*, const std::vector<Book>&> files[] = {
        {"calc-default.csv", asNumbers},
        {"calc-text-columns.csv", asCalcKeepsThem},
        {"calc-semicolons.csv", asCalcKeepsThem},
        {"calc-via-xlsx.csv", asCalcKeepsThem},
    };
    for (const auto& [name, books] : files) {
        SCOPED_TRACE(name);
        server.Execute("DELETE FROM MyData.tomaret_info");
        ChooseFile(dlg, (calc / name).string());
        Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
        EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{Messages::AllRowsPass(5), Messages::Imported(5)}));
        EXPECT_EQ(server.AllBooks(), books);
    }

    // "Émile" in Latin-1 is not UTF-8, which the catalog's columns hold.
    server.Execute("DELETE FROM MyData.tomaret_info");
    ChooseFile(dlg, (calc / "calc-via-xlsx-latin1.csv").string());
    Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
    EXPECT_EQ(dlg.TakeBoxes(),
              (MessageBoxes{Messages::AllRowsPass(5),
                            {"The catalog cannot hold a value of line 8 in its column, so nothing was imported.",
                             "Import Books", QMessageBox::Critical}}));
    EXPECT_EQ(server.CountBooks(), 0);
}

TEST_F(ImportExport, AFileThatCannotServeIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::string names = BookColumnsLine;
    const Case cases[] = {
        {"empty", "", "The file is empty."},
        {"a header and no rows", names, "The file holds no books: it has no rows after its first line."},
        {"a missing column", "Title,Author\r\nx,y\r\n",
         "The file has no column named Publisher. Its first line must name the book columns: Title, Author, "
         "Publisher, ISBN, CatalogNo, Price, DatePurchased, StoreID, CategoryID, LocationID, Remarks."},
        {"an unclosed quote", names + "a,b,c,d,e,1,2,s,c,l,r\r\n\"open,b\r\n",
         "The file is not a CSV file: the quote that opens a value on line 3 is never closed."},
        {"a binary file", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s,
         "The file is not a CSV file: line 1 does not hold text."},
    };
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    for (const Case& c : cases) {
        const std::string path = File("refused.csv");
        WriteFile(path, c.bytes);
        ChooseFile(dlg, path);
        Command(dlg, ID_PROGRAM_IMPORT_BOOKS);
        EXPECT_EQ(dlg.TakeBoxes(), (MessageBoxes{{c.message, "Import Books", QMessageBox::Warning}})) << c.name;
    }
    EXPECT_EQ(server.CountBooks(), 0);
}

}  // namespace
