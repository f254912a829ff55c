// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/platform/CDialog.h"

// The About box, template 100: its OK button, Enter, Esc and its close box end it.
class CAboutBox : public CDialog {
public:
    CAboutBox();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Shows the About box modally over the main dialog.
void ShowAboutBox();
