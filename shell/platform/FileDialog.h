// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's dialog for choosing a file to open or a name to save under, as the
// class library offers it: filtered by a list of "description|patterns" pairs, with
// a suggested name, and (OFN_OVERWRITEPROMPT) a question before an existing file is
// chosen to be replaced.
//
//   CFileDialog dialog(FALSE, "csv", "books.csv", OFN_OVERWRITEPROMPT,
//                      "CSV Files (*.csv)|*.csv|All Files (*)|*||", this);
//   if (dialog.DoModal() == IDOK)
//       path = dialog.GetPathName();

#include "shell/platform/CString.h"
#include "shell/platform/CWnd.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr, DWORD flags = 0,
                LPCSTR filter = nullptr, CWnd* parent = nullptr);

    // The dialog's caption; without one the desktop's ("Open", "Save As").
    void SetTitle(LPCSTR title) { title_ = title; }
    // IDOK once a file is chosen, IDCANCEL when the dialog was closed without one.
    INT_PTR DoModal();
    // The file chosen, with its folder.
    CString GetPathName() const { return path_; }

private:
    bool open_;
    CString extension_;
    CString fileName_;
    DWORD flags_;
    CString filter_;
    CWnd* parent_;
    CString title_;
    CString path_;
};
