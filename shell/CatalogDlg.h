// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main dialog. Its window side (start-up, system menu, painting, the message
// map) lives in shell/CatalogDlg.cpp and its menu commands in shell/MenuCommands.cpp;
// the catalog operations its buttons, list and menu start live in catalog/, one
// file for each. Each handler below names the file that defines it.

#include "catalog/CatalogForm.h"
#include "shell/platform/Platform.h"

class CCatalogDlg : public CDialog, public CatalogForm {
public:
    explicit CCatalogDlg(CWnd* parent = nullptr);  // shell/CatalogDlg.cpp

    CButton LoginButton;
    CButton DeleteButton;
    CButton SaveButton;
    CListBox RecordList;

    HICON AppIcon = nullptr;

    // Catalog operations.
    void OnLogin();               // catalog/TitleList.cpp
    void OnReload();              // catalog/TitleList.cpp
    void OnSearch();              // catalog/TitleList.cpp
    void OnDblclkRecordList();    // catalog/OpenRecord.cpp
    void OnSave();                // catalog/SaveRecord.cpp
    void OnDelete();              // catalog/DeleteRecord.cpp
    void OnClear();               // catalog/ClearAndLogout.cpp
    void OnProgramLogout();       // catalog/ClearAndLogout.cpp
    void OnProgramImportBooks();  // catalog/ImportBooks.cpp
    void OnProgramExportBooks();  // catalog/ExportBooks.cpp

    // Menu commands.
    void OnProgramExit();   // shell/MenuCommands.cpp
    void OnHelpAbout();     // shell/MenuCommands.cpp
    void OnHelpContents();  // shell/MenuCommands.cpp

    // Window side.
    void OnSysCommand(UINT id, LPARAM lParam);  // shell/CatalogDlg.cpp
    void OnPaint();                             // shell/CatalogDlg.cpp
    HCURSOR OnQueryDragIcon();                  // shell/CatalogDlg.cpp
    LRESULT OnGetDefID(WPARAM, LPARAM);         // shell/CatalogDlg.cpp

protected:
    // shell/CatalogDlg.cpp, with the message map.
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const MessageMap* GetMessageMap() const override;

    // Enables or greys the menu's CatalogCommands (shell/CatalogDlg.cpp).
    void EnableCatalogCommands(BOOL enable);

private:
    // The title selected in the list; when none is, says so and gives false
    // (catalog/TitleList.cpp).
    bool GetSelectedTitle(CString& title);
    // The note under the list, which screen readers hear as the list's description;
    // empty for none (catalog/TitleList.cpp).
    void ShowListNote(const CString& note);

    // The title the opened book had when it was fetched; empty when none is open.
    CString openedTitle_;
};
