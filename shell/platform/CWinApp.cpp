// The application object and the framework's entry.

#include "shell/platform/CWinApp.h"


#include <QApplication>

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return LoadIconA(nullptr, MAKEINTRESOURCEA(id));
}

const MessageMap* CWinApp::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CWinApp::GetThisMessageMap()
{
    static const MessageMap map = {CCmdTarget::GetThisMessageMap(), {}};
    return &map;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    int qtArgc = argc;
    QApplication application(qtArgc, argv);
    // The application's name stays the executable's, as the window system names it.
    // Windows end through their dialogs' own loops; hiding the last one ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);

    CWinApp* app = AfxGetApp();
    if (!app || !app->InitInstance())
        return 0;
    // An application that stays after InitInstance would need a message loop of
    // its own, which ends only with the process: there is no such program here.
    return 0;
}
