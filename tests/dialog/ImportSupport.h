// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of Import Books and Export Books share: files written and read
// byte for byte, files of complete books to import, the file dialogs answered with
// the files a test names, the confirmation answered with a button of the test's
// choice, and the progress window's Cancel pressed once it shows.

#include "BookFormSupport.h"
#include "FaultProxy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names of the files a folder holds, in order: a partial file left behind shows.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

inline constexpr const char* BookColumnsLine =
    "Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks\r\n";

// The book of row `n` of an import file, every field filled so that it passes.
inline Book ImportBook(const std::string& prefix, long n)
{
    return CompleteBook(prefix + " Book " + std::to_string(n), prefix + "-isbn-" + std::to_string(n));
}

// A file of `count` such books, rows `first` on, with its first line.
inline std::string ImportFileText(const std::string& prefix, long first, long count)
{
    std::string text = BookColumnsLine;
    for (long n = first; n < first + count; ++n) {
        const Book book = ImportBook(prefix, n);
        for (const Value* value : {&book.Title, &book.Author, &book.Publisher, &book.ISBN, &book.CatalogNo,
                                   &book.Price, &book.DatePurchased, &book.StoreID, &book.CategoryID,
                                   &book.LocationID, &book.Remarks})
            text += **value + (value == &book.Remarks ? "\r\n" : ",");
    }
    return text;
}

// Chooses Program > Import Books... or Export Books..., as the user does.
inline void Command(DialogDriver& dlg, unsigned id)
{
    ChooseMenuItem(dlg.Window(), "&Program", id == ID_PROGRAM_IMPORT_BOOKS ? "&Import Books..." : "&Export Books...");
}

// The file dialogs of the next actions choose these files, one each, in turn; a
// dialog once they are all chosen is cancelled.
inline void ChooseFiles(DialogDriver& dlg, std::deque<std::string> paths)
{
    dlg.Recorder().WhileDialogShown([paths = std::move(paths)](QDialog& dialog) mutable {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return;
        if (paths.empty()) {
            files->reject();
            return;
        }
        files->selectFile(QString::fromStdString(paths.front()));
        paths.pop_front();
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
    });
}

inline void ChooseFile(DialogDriver& dlg, const std::string& path)
{
    ChooseFiles(dlg, {path});
}

// Presses the button with this text in the message box that is up, if it has one.
inline void PressBoxButton(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible())
            continue;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
    }
}

// The confirmations of the next actions get the button with this text (the other
// boxes, with one button, their OK).
inline void Answer(DialogDriver& dlg, const QString& button)
{
    dlg.Recorder().WhileBoxShown([button](const MessageBoxRecord&) { PressBoxButton(button); });
}

// Presses Cancel in the progress window as soon as it shows, and notes what the
// window said then: which stage of the work it was.
class CancelOnceShown {
public:
    CancelOnceShown()
    {
        poll_.setInterval(2);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }
    // The window's text when Cancel was pressed; empty when it never showed.
    const std::string& Stage() const { return stage_; }

private:
    void Poll()
    {
        constexpr auto Own = Qt::FindDirectChildrenOnly;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!stage_.empty() || !window->isVisible() || !window->findChild<QProgressBar*>(QString(), Own))
                continue;
            for (QPushButton* button : window->findChildren<QPushButton*>(QString(), Own)) {
                if (button->text() != "Cancel")
                    continue;
                auto* label = window->findChild<QLabel*>(QString(), Own);
                stage_ = label ? label->text().toStdString() : "(no text)";
                button->click();
            }
        }
    }

    QTimer poll_;
    std::string stage_;
};

// Holds the result of the statement the proxy stalls for long enough that the
// progress window shows (it waits half a second), then lets it go on.
class StallLongEnoughToShowProgress {
public:
    explicit StallLongEnoughToShowProgress(FaultProxy& proxy)
        : thread_([&proxy] {
              if (proxy.WaitUntilStruck(std::chrono::seconds(30)))
                  std::this_thread::sleep_for(std::chrono::milliseconds(700));
              proxy.Release();
          })
    {
    }
    ~StallLongEnoughToShowProgress() { thread_.join(); }

private:
    std::thread thread_;
};

// The start of the look for a batch of the file's ISBNs in the catalog, which the
// check makes once for every batch of rows (and the write too, on a table without
// a unique key on ISBN).
inline const std::string LookForIsbns = "SELECT 1 FROM tomaret_info WHERE ISBN IN";
// The start of the insert of a batch of rows.
inline const std::string InsertBooks = "INSERT INTO tomaret_info";

namespace Messages {
inline const MessageBoxRecord ImportCancelled{"The import was cancelled, so nothing was imported.", "Import Books",
                                              QMessageBox::Information};
inline const MessageBoxRecord ExportCancelled{"The export was cancelled, so no file was written.", "Export Books",
                                              QMessageBox::Information};
// The file dialog's question before an export replaces a file.
inline MessageBoxRecord ReplaceFile(const std::string& name)
{
    return {name + " already exists. Do you want to replace it?", "Export Books", QMessageBox::Warning, false};
}
inline const MessageBoxRecord ImportConnectionLost{
    "The connection to the server was lost while importing, so nothing was imported.", "Import Books",
    QMessageBox::Critical};
// The confirmation of a file whose rows all pass.
inline MessageBoxRecord AllRowsPass(long rows)
{
    return {std::to_string(rows) + (rows == 1 ? " row" : " rows") + " of the file can be imported, 0 rows cannot.",
            "Import Books", QMessageBox::Information, false};
}
inline MessageBoxRecord Imported(long books)
{
    return {std::to_string(books) + (books == 1 ? " book was" : " books were") +
                " imported; 0 rows of the file were not.",
            "Import Books", QMessageBox::Information};
}
}  // namespace Messages
