#pragma once

// The main dialog. Its window side (start-up, system menu, painting, the message
// map) lives in shell/; the catalog operations its buttons, list and menu start
// live in catalog/, one file for each.

#include "catalog/CatalogForm.h"
#include "shell/platform/Platform.h"

class CCatalogDlg : public CDialog, public CatalogForm {
public:
    explicit CCatalogDlg(CWnd* parent = nullptr);

    CButton LoginButton;
    CButton DeleteButton;
    CButton SaveButton;
    CListBox RecordList;

    HICON AppIcon = nullptr;

    // Catalog operations.
    void OnLogin();
    void OnReload();
    void OnSearch();
    void OnDblclkRecordList();
    void OnSave();
    void OnDelete();
    void OnClear();
    void OnProgramLogout();
    void OnProgramImportBooks();
    void OnProgramExportBooks();

    // Menu commands.
    void OnProgramExit();
    void OnHelpAbout();
    void OnHelpContents();

    // Window side.
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnGetDefID(WPARAM, LPARAM);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const MessageMap* GetMessageMap() const override;

    // Enables or greys the menu's CatalogCommands.
    void EnableCatalogCommands(BOOL enable);

private:
    // The title selected in the list; when none is, says so and gives false.
    bool GetSelectedTitle(CString& title);

    // The title the opened book had when it was fetched; empty when none is open.
    CString openedTitle_;
};
