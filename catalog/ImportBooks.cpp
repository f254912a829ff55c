// Importing books from a CSV file: the file is chosen, read and checked; a box says
// what can be imported and what cannot; the rows that pass go in together; a
// summary gives the counts, and the list is reloaded as after Save.

#include "catalog/BookImport.h"
#include "catalog/WorkWindow.h"
#include "shell/CatalogDlg.h"

namespace {

constexpr const char* Caption = "Import Books";
constexpr const char* CsvFiles = "CSV Files (*.csv)|*.csv|All Files (*)|*||";

std::string Counted(std::uint64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string IgnoredColumns(const ImportCheck& check)
{
    if (check.ignoredColumns.empty())
        return {};
    std::string names;
    for (const std::string& name : check.ignoredColumns)
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return (check.ignoredColumns.size() == 1 ? " The column " + names + " is not a book column and is ignored."
                                             : " The columns " + names + " are not book columns and are ignored.");
}

std::string Confirmation(const ImportCheck& check)
{
    return Counted(check.PassingRows(), "row", "rows") + " of the file can be imported, " +
           Counted(check.refusedRows, "row", "rows") + " cannot." + IgnoredColumns(check);
}

// Each refused row the check kept, one a line: "Line 4, "Dune": the reason".
std::string RefusedList(const ImportCheck& check)
{
    std::string list;
    for (const RefusedRow& row : check.refused)
        list += "Line " + std::to_string(row.line) + ", \"" + row.title + "\": " + row.reason + "\n";
    if (check.refusedRows > check.refused.size())
        list += "... and " + Counted(check.refusedRows - check.refused.size(), "row", "rows") +
                " more; save the refused rows to see them all.\n";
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
    CFileDialog chooser(TRUE, "csv", nullptr, OFN_FILEMUSTEXIST, CsvFiles, this);
    chooser.SetTitle(Caption);
    if (chooser.DoModal() != IDOK)
        return;
    const std::string path = chooser.GetPathName().str();

    ImportCheck check;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, Caption);
        check = CheckImportFile(path, connection, *this, work);
    }
    if (check.outcome == ImportCheck::FileRefused) {
        MessageBoxA(check.refusal.c_str(), Caption, MB_ICONWARNING);
        return;
    }
    if (check.outcome == ImportCheck::Cancelled) {
        MessageBoxA("The import was cancelled, so nothing was imported.", Caption, MB_ICONINFORMATION);
        return;
    }

    // The user decides; the refused rows may be saved first, as often as wanted.
    for (;;) {
        const std::string text = Confirmation(check);
        const std::string list = RefusedList(check);
        const bool any = check.PassingRows() > 0;
        int choice;
        if (check.refusedRows == 0)
            choice = ShowChoiceBox(*this, text.c_str(), Caption, MB_ICONINFORMATION, nullptr, {"&Import", "Cancel"});
        else if (any)
            choice = ShowChoiceBox(*this, text.c_str(), Caption, MB_ICONWARNING, list.c_str(),
                                   {"&Import", "&Save Refused Rows...", "Cancel"}) ;
        else
            choice = 1 + ShowChoiceBox(*this, text.c_str(), Caption, MB_ICONWARNING, list.c_str(),
                                       {"&Save Refused Rows...", "Close"});
        const bool import = choice == 0;
        const bool saveRefused = check.refusedRows > 0 && choice == 1;
        if (import)
            break;
        if (!saveRefused)
            return;
        CFileDialog target(FALSE, "csv", RefusedRowsName(path).c_str(), OFN_OVERWRITEPROMPT, CsvFiles, this);
        target.SetTitle("Save Refused Rows");
        std::string failure;
        if (target.DoModal() == IDOK && !SaveRefusedRows(path, check, target.GetPathName().str(), failure)) {
            const std::string message = "The refused rows could not be saved, because " + failure + ".";
            MessageBoxA(message.c_str(), "Save Refused Rows", MB_ICONERROR);
        }
    }

    ImportWrite write;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, Caption);
        write = WriteImport(path, check, connection, *this, work);
    }
    switch (write.outcome) {
    case ImportWrite::Imported:
        break;
    case ImportWrite::NotImported:
        MessageBoxA(write.reason.c_str(), Caption, MB_ICONERROR);
        return;
    case ImportWrite::Cancelled:
        MessageBoxA("The import was cancelled, so nothing was imported.", Caption, MB_ICONINFORMATION);
        return;
    case ImportWrite::Unknown:
        MessageBoxA("The connection to the server was lost while the books were being committed, so it is not "
                    "known whether they were imported. Press Reload once the server can be reached to see.",
                    Caption, MB_ICONWARNING);
        return;
    }
    const std::string summary = Counted(write.imported, "book was", "books were") + " imported; " +
                                Counted(check.rows - write.imported, "row", "rows") + " of the file " +
                                (check.rows - write.imported == 1 ? "was" : "were") + " not." +
                                IgnoredColumns(check);
    MessageBoxA(summary.c_str(), Caption, MB_ICONINFORMATION);
    OnLogin();
}
