// SPDX-License-Identifier: GPL-3.0-or-later

// Compiled help, shown by a viewer of the platform's: the first of xchm and
// kchmviewer on the PATH, else the desktop's opener. The viewer is looked for once;
// when there is none, help does nothing for the rest of the run.
//
// As HTML Help keeps one window per help file, a request for the file that the
// viewer started last still shows, while that viewer runs, brings its window
// forward instead of starting a second viewer. Only X11 lets one program raise
// another's window: elsewhere the open viewer is left as it is.

#include "shell/platform/HtmlHelp.h"

#include "TextConversion.h"
#include "WindowHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString FindHelpViewer()
{
    for (const char* name : {"xchm", "kchmviewer", "xdg-open"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// A bare file name is looked for in the current directory, beside the program and
// in the program's share directory; found nowhere, it goes to the viewer as it is.
QString ResolveHelpFile(const QString& file)
{
    if (QFileInfo(file).isAbsolute())
        return file;
    QStringList places = {QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        places << programDir << programDir + QStringLiteral("/../share/") + QCoreApplication::applicationName();
    }
    for (const QString& place : places) {
        const QFileInfo candidate(QDir(place).filePath(file));
        if (candidate.isFile())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return file;
}

// True while the process runs. The viewer was started detached, so it is not our
// child and leaves no zombie of ours; one that has ended and not yet been reaped
// by its new parent counts as ended.
bool IsRunning(qint64 pid)
{
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;  // no /proc: kill's answer stands
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) != "Z";
}

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The windows of a property that holds a list of windows, such as the window
// manager's _NET_CLIENT_LIST.
std::vector<xcb_window_t> WindowList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 4096),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

uint32_t WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Raises and activates the top-level windows of the process on X11: through the
// window manager (_NET_ACTIVE_WINDOW, as a pager asks on the user's behalf) and,
// for a display without one, by restacking the window itself.
void BringForward(qint64 pid)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    const xcb_atom_t activeAtom = Atom(connection, "_NET_ACTIVE_WINDOW");

    // The window manager's list of application windows, else the root's children.
    std::vector<xcb_window_t> windows = WindowList(connection, root, Atom(connection, "_NET_CLIENT_LIST"));
    if (windows.empty()) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
    }

    for (const xcb_window_t window : windows) {
        if (WindowPid(connection, window, pidAtom) != static_cast<uint32_t>(pid))
            continue;
        xcb_client_message_event_t activate = {};
        activate.response_type = XCB_CLIENT_MESSAGE;
        activate.format = 32;
        activate.window = window;
        activate.type = activeAtom;
        activate.data.data32[0] = 2;  // the request stands for a direct action of the user's
        activate.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&activate));
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(connection);
}

// The viewer started last and the file it shows.
struct OpenViewer {
    qint64 pid = 0;
    QString file;
};

}  // namespace

HWND HtmlHelpA(HWND, LPCSTR file, UINT command, DWORD_PTR)
{
    static const QString viewer = FindHelpViewer();
    static OpenViewer open;
    static HWND__ helpWindow(WindowKind::Static, 0, 0, nullptr);  // stands for the viewer's window, which is not ours
    if (viewer.isEmpty() || !file || command != HH_DISPLAY_TOPIC)
        return nullptr;

    const QString path = ResolveHelpFile(FromNarrow(file));
    if (path == open.file && IsRunning(open.pid)) {
        BringForward(open.pid);
        return &helpWindow;
    }
    // An argument list, never a shell: the file name reaches the viewer as one argument.
    qint64 pid = 0;
    if (!QProcess::startDetached(viewer, {path}, QString(), &pid))
        return nullptr;
    open = {pid, path};
    return &helpWindow;
}
