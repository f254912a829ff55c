// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/platform/CWinApp.h"

// The application: it runs the main dialog and ends when the dialog ends.
class CCatalogApp : public CWinApp {
public:
    BOOL InitInstance() override;
    void OnHelpContents();

protected:
    const MessageMap* GetMessageMap() const override;
};

extern CCatalogApp theApp;
