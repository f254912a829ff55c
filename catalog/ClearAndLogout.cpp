// SPDX-License-Identifier: GPL-3.0-or-later

// Clear empties the list and the book; log-out forgets the account as well.
// Neither talks to the server: no connection is open between operations.

#include "shell/CatalogDlg.h"

void CCatalogDlg::OnClear()
{
    RecordList.ResetContent();
    ShowListNote("");
    EmptyBookFields(*this);
    UpdateData(FALSE);
    g_editMode = New;
}

void CCatalogDlg::OnProgramLogout()
{
    for (int id : LoginControls)
        GetDlgItem(id)->EnableWindow(TRUE);
    RecordList.ResetContent();
    LoginID.Empty();
    Password.Empty();
    SearchText.Empty();
    UpdateData(FALSE);
    for (int id : CatalogControls)
        GetDlgItem(id)->EnableWindow(FALSE);
    EnableCatalogCommands(FALSE);
    // Set last, so the focus lands here even when a button just disabled held it.
    GetDlgItem(IDC_LOGIN_ID)->SetFocus();
    g_editMode = New;
    OnClear();
}
