// SPDX-License-Identifier: GPL-3.0-or-later

// The application object and the framework's entry.

#include "shell/platform/CWinApp.h"

#include "shell/platform/Icons.h"
#include "shell/platform/Language.h"
#include "shell/platform/Resources.h"
#include "shell/platform/UserText.h"

#include "Translations.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

CWinApp* g_app = nullptr;

// Qt ends the process from within the application's constructor when it can start
// no window system (no display, a display that does not answer, a platform that
// does not exist): it reports a fatal message and aborts, leaving a core dump and a
// page of messages about plugins. While the application is being made, Qt's
// messages are held back instead: a fatal one ends the program with one line that
// says what happened and exit status 1; the others are passed on once it stands.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler g_passOnTo = nullptr;
std::mutex g_heldLock;
std::vector<HeldMessage> g_held;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        //: %1 is the program's name.
        const std::string line = UserText::Format(
            UserText::Tr("%1: cannot open a window: no display could be reached (is DISPLAY set?)"),
            {program_invocation_short_name});
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(1);  // what Qt has made so far is half made: none of it is to run on exit
    }
    std::lock_guard lock(g_heldLock);
    g_held.push_back({type, context.file, context.line, context.function, context.category, text});
}

void PassOnHeldMessages()
{
    qInstallMessageHandler(g_passOnTo);
    std::lock_guard lock(g_heldLock);
    for (const HeldMessage& held : g_held) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        g_passOnTo(held.type, context, held.text);
    }
    std::vector<HeldMessage>().swap(g_held);
}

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
    AfxLoadLanguage();  // the program's own main has loaded it already, for --help
    g_passOnTo = qInstallMessageHandler(&HoldWhileStarting);
    QApplication application(qtArgc, argv);
    PassOnHeldMessages();
    InstallQtTranslations();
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
