// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AboutBox.h"

#include "res/resource.h"

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX)
{
}

// No control of the About box holds data.
void CAboutBox::DoDataExchange(CDataExchange*)
{
}

void ShowAboutBox()
{
    CAboutBox about;
    about.DoModal();
}
