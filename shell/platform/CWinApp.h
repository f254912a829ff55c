// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object and the framework's entry. The program defines one
// object of a class derived from CWinApp; AfxWinMain runs its InitInstance.

#include "shell/platform/CWnd.h"

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    // The program's own start; when it returns FALSE the application ends at once.
    virtual BOOL InitInstance();

    // Three-dimensional controls are the platform's only look: nothing to switch on.
    BOOL Enable3dControls() { return TRUE; }

    HICON LoadIcon(UINT id) const;

    CWnd* m_pMainWnd = nullptr;

protected:
    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The framework's entry: starts the window system, runs InitInstance of the
// application object and returns the program's exit code. When no window system
// can be started (no display, or a platform that does not exist), it ends the
// program with one line on standard error and exit status 1.
int AfxWinMain(int argc, char** argv);
