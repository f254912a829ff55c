// The application object and the framework's entry.

#include "shell/platform/CWinApp.h"

#include "shell/platform/Icons.h"
#include "shell/platform/Resources.h"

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
    // The window system learns which launcher the windows belong to: the window's
    // application id on Wayland, and on X11 the desktop's match of the entry.
    if (LPCSTR entry = AfxGetResourceHandle().desktopEntry)
        QGuiApplication::setDesktopFileName(QString::fromUtf8(entry));

    CWinApp* app = AfxGetApp();
    if (!app || !app->InitInstance())
        return 0;
    // An application that stays after InitInstance would need a message loop of
    // its own, which ends only with the process: there is no such program here.
    return 0;
}
