// Exporting every book of the catalog to a CSV file that the user names.

#include "catalog/BookExport.h"
#include "catalog/WorkWindow.h"
#include "shell/CatalogDlg.h"

void CCatalogDlg::OnProgramExportBooks()
{
    constexpr const char* Caption = "Export Books";
    CFileDialog chooser(FALSE, "csv", "tomaret-books.csv", OFN_OVERWRITEPROMPT,
                        "CSV Files (*.csv)|*.csv|All Files (*)|*||", this);
    chooser.SetTitle(Caption);
    if (chooser.DoModal() != IDOK)
        return;
    const std::string path = chooser.GetPathName().str();

    BookExport exported;
    {
        CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
        if (!connection)
            return;
        WorkWindow work(*this, Caption);
        exported = ExportBooks(connection, path, work);
    }
    switch (exported.outcome) {
    case BookExport::Exported: {
        const std::string done = std::to_string(exported.books) + (exported.books == 1 ? " book was" : " books were") +
                                 " exported to " + path.substr(path.rfind('/') + 1) + ".";
        MessageBoxA(done.c_str(), Caption, MB_ICONINFORMATION);
        return;
    }
    case BookExport::Failed:
        MessageBoxA(exported.reason.c_str(), Caption, MB_ICONERROR);
        return;
    case BookExport::Cancelled:
        MessageBoxA("The export was cancelled, so no file was written.", Caption, MB_ICONINFORMATION);
        return;
    }
}
