// SPDX-License-Identifier: GPL-3.0-or-later

// The system cursors of Cursor.h. The program's wait cursor holds the application's
// wait cursor (WaitCursor.h) until the mouse next moves or the arrow is set.

#include "shell/platform/Cursor.h"

#include "WaitCursor.h"
#include "WindowHandle.h"

#include <QEvent>
#include <QGuiApplication>

namespace {

HICON__ ArrowCursor = {QIcon(), true, Qt::ArrowCursor};
HICON__ WaitCursor = {QIcon(), true, Qt::WaitCursor};

void HideWaitCursor();

class MouseMoveWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            HideWaitCursor();
        return false;
    }
};

MouseMoveWatcher* g_watcher = nullptr;
bool g_waitShown = false;  // the program's wait cursor

void ShowWaitCursor()
{
    auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (g_waitShown || !app)
        return;
    if (!g_watcher)
        g_watcher = new MouseMoveWatcher;  // lives as long as the process
    app->installEventFilter(g_watcher);
    g_waitShown = true;
    HoldWaitCursor(WaitCursorHolder::Program, true);
}

void HideWaitCursor()
{
    if (!g_waitShown)
        return;
    g_waitShown = false;
    QCoreApplication::instance()->removeEventFilter(g_watcher);
    HoldWaitCursor(WaitCursorHolder::Program, false);
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (instance)
        return nullptr;  // the program has no cursors of its own
    if (name == IDC_ARROW)
        return &ArrowCursor;
    if (name == IDC_WAIT)
        return &WaitCursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_waitShown ? &WaitCursor : &ArrowCursor;
    if (cursor == &WaitCursor)
        ShowWaitCursor();
    else
        HideWaitCursor();
    return previous;
}
