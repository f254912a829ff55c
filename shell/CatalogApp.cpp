// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CatalogApp.h"

#include "shell/CatalogDlg.h"
#include "shell/MenuCommands.h"

CCatalogApp theApp;

const MessageMap* CCatalogApp::GetMessageMap() const
{
    // F1 raises the framework's help command, which the main dialog passes on to here.
    static const MessageMap map = {
        CWinApp::GetThisMessageMap(),
        {CommandEntry(ID_HELP, &CCatalogApp::OnHelpContents)},
    };
    return &map;
}

BOOL CCatalogApp::InitInstance()
{
    Enable3dControls();

    CCatalogDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();

    // No message loop of the application's own: the program ends with the dialog.
    return FALSE;
}

void CCatalogApp::OnHelpContents()
{
    ShowHelpContents();
}
