// SPDX-License-Identifier: GPL-3.0-or-later

// The menu commands that are not catalog operations: Exit, About and Help Contents.

#include "shell/MenuCommands.h"

#include "shell/AboutBox.h"
#include "shell/CatalogDlg.h"

void CCatalogDlg::OnProgramExit()
{
    OnCancel();  // nothing is open between operations, so nothing is closed or asked
}

void CCatalogDlg::OnHelpAbout()
{
    ShowAboutBox();
}

void CCatalogDlg::OnHelpContents()
{
    ShowHelpContents();
}

void ShowHelpContents()
{
    // No owner: the help window stays independent of the dialog.
    HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0);
}
