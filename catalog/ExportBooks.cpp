// SPDX-License-Identifier: GPL-3.0-or-later

// Exporting every book of the catalog to a CSV file that the user names.

#include "catalog/BookExport.h"
#include "catalog/WorkWindow.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

void CCatalogDlg::OnProgramExportBooks()
{
    const std::string Caption = UserText::Tr("Export Books");
    //: The file dialog's filters: a name, "|", the patterns, "|", and so on; only the names are translated.
    CFileDialog chooser(FALSE, "csv", "tomaret-books.csv", OFN_OVERWRITEPROMPT,
                        UserText::Tr("CSV Files (*.csv)|*.csv|All Files (*)|*||").c_str(), this);
    chooser.SetTitle(Caption.c_str());
    if (chooser.DoModal() != IDOK)
        return;
    const std::string path = chooser.GetPathName().str();

    BookExport exported;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, Caption.c_str());
        exported = ExportBooks(connection, path, work);
    }
    switch (exported.outcome) {
    case BookExport::Exported: {
        //: %1 is the file's name.
        const std::string done = UserText::Format(
            UserText::Plural("%n books were exported to %1.", "%n book was exported to %1.", exported.books),
            {path.substr(path.rfind('/') + 1)});
        MessageBoxA(done, Caption, MB_ICONINFORMATION);
        return;
    }
    case BookExport::Failed:
        MessageBoxA(exported.reason, Caption, MB_ICONERROR);
        return;
    case BookExport::Cancelled:
        MessageBoxA(UserText::Tr("The export was cancelled, so no file was written."), Caption, MB_ICONINFORMATION);
        return;
    }
}
