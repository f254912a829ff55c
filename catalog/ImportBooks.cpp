// SPDX-License-Identifier: GPL-3.0-or-later

// Importing books from a CSV file: the file is chosen, read and checked; a box says
// what can be imported and what cannot; the rows that pass go in together; a
// summary gives the counts, and the list is reloaded as after Save.

#include "catalog/BookImport.h"
#include "catalog/WorkWindow.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

namespace {

std::string Caption()
{
    return UserText::Tr("Import Books");
}

std::string CsvFiles()
{
    //: The file dialog's filters: a name, "|", the patterns, "|", and so on; only the names are translated.
    return UserText::Tr("CSV Files (*.csv)|*.csv|All Files (*)|*||");
}

std::string IgnoredColumns(const ImportCheck& check)
{
    if (check.ignoredColumns.empty())
        return {};
    std::string names;
    for (const std::string& name : check.ignoredColumns)
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    //: %1 is the columns' names, each in quotes.
    return " " + UserText::Format(UserText::Plural("The columns %1 are not book columns and are ignored.",
                                                   "The column %1 is not a book column and is ignored.",
                                                   check.ignoredColumns.size()),
                                  {names});
}

std::string Confirmation(const ImportCheck& check)
{
    //: %1 is "N rows of the file can be imported".
    return UserText::Format(UserText::Plural("%1, %n rows cannot.", "%1, %n row cannot.", check.refusedRows),
                            {UserText::Plural("%n rows of the file can be imported",
                                              "%n row of the file can be imported", check.PassingRows())}) +
           IgnoredColumns(check);
}

// Each refused row the check kept, one a line: "Line 4, "Dune": the reason".
std::string RefusedList(const ImportCheck& check)
{
    std::string list;
    for (const RefusedRow& row : check.refused) {
        //: %1 is the line's number, %2 the book's title and %3 why the row cannot be imported.
        list += UserText::Format(UserText::Tr("Line %1, \"%2\": %3"), {std::to_string(row.line), row.title, row.reason}) +
                "\n";
    }
    if (check.refusedRows > check.refused.size())
        list += UserText::Plural("... and %n rows more; save the refused rows to see them all.",
                                 "... and %n row more; save the refused rows to see them all.",
                                 check.refusedRows - check.refused.size()) +
                "\n";
    return list;
}

// Where the refused rows go: beside the file, named after it.
std::string RefusedRowsName(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() > 4 && name.ends_with(".csv"))
        name.resize(name.size() - 4);
    return name + "-refused.csv";
}

}  // namespace

void CCatalogDlg::OnProgramImportBooks()
{
    const std::string caption = Caption();
    CFileDialog chooser(TRUE, "csv", nullptr, OFN_FILEMUSTEXIST, CsvFiles().c_str(), this);
    chooser.SetTitle(caption.c_str());
    if (chooser.DoModal() != IDOK)
        return;
    const std::string path = chooser.GetPathName().str();

    ImportCheck check;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, caption.c_str());
        check = CheckImportFile(path, connection, *this, work);
    }
    if (check.outcome == ImportCheck::FileRefused) {
        MessageBoxA(check.refusal, caption, MB_ICONWARNING);
        return;
    }
    if (check.outcome == ImportCheck::Cancelled) {
        MessageBoxA(UserText::Tr("The import was cancelled, so nothing was imported."), caption, MB_ICONINFORMATION);
        return;
    }

    // The user decides; the refused rows may be saved first, as often as wanted.
    const std::string importChoice = UserText::Tr("&Import"), saveChoice = UserText::Tr("&Save Refused Rows..."),
                      cancelChoice = UserText::Tr("Cancel"), closeChoice = UserText::Tr("Close");
    for (;;) {
        const std::string text = Confirmation(check);
        const std::string list = RefusedList(check);
        const bool any = check.PassingRows() > 0;
        int choice;
        if (check.refusedRows == 0)
            choice = ShowChoiceBox(*this, text.c_str(), caption.c_str(), MB_ICONINFORMATION, nullptr,
                                   {importChoice.c_str(), cancelChoice.c_str()});
        else if (any)
            choice = ShowChoiceBox(*this, text.c_str(), caption.c_str(), MB_ICONWARNING, list.c_str(),
                                   {importChoice.c_str(), saveChoice.c_str(), cancelChoice.c_str()});
        else
            choice = 1 + ShowChoiceBox(*this, text.c_str(), caption.c_str(), MB_ICONWARNING, list.c_str(),
                                       {saveChoice.c_str(), closeChoice.c_str()});
        const bool import = choice == 0;
        const bool saveRefused = check.refusedRows > 0 && choice == 1;
        if (import)
            break;
        if (!saveRefused)
            return;
        const std::string saveCaption = UserText::Tr("Save Refused Rows");
        CFileDialog target(FALSE, "csv", RefusedRowsName(path).c_str(), OFN_OVERWRITEPROMPT, CsvFiles().c_str(), this);
        target.SetTitle(saveCaption.c_str());
        std::string failure;
        if (target.DoModal() == IDOK && !SaveRefusedRows(path, check, target.GetPathName().str(), failure))
            MessageBoxA(UserText::Format(UserText::Tr("The refused rows could not be saved, because %1."), {failure}),
                        saveCaption, MB_ICONERROR);
    }

    ImportWrite write;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, caption.c_str());
        write = WriteImport(path, check, connection, *this, work);
    }
    switch (write.outcome) {
    case ImportWrite::Imported:
        break;
    case ImportWrite::NotImported:
        MessageBoxA(write.reason, caption, MB_ICONERROR);
        return;
    case ImportWrite::Cancelled:
        MessageBoxA(UserText::Tr("The import was cancelled, so nothing was imported."), caption, MB_ICONINFORMATION);
        return;
    case ImportWrite::Unknown:
        MessageBoxA(UserText::Tr("The connection to the server was lost while the books were being committed, so it "
                                 "is not known whether they were imported. Press Reload once the server can be "
                                 "reached to see."),
                    caption, MB_ICONWARNING);
        return;
    }
    //: %1 is "N books were imported".
    const std::string summary =
        UserText::Format(UserText::Plural("%1; %n rows of the file were not.", "%1; %n row of the file was not.",
                                          check.rows - write.imported),
                         {UserText::Plural("%n books were imported", "%n book was imported", write.imported)}) +
        IgnoredColumns(check);
    MessageBoxA(summary, caption, MB_ICONINFORMATION);
    OnLogin();
}
