// The system cursors. The wait cursor shows over the whole application until the
// mouse next moves, when the window's own cursor comes back, or until the arrow is set.
// While an operation waits (Waiting.h) the pointer is busy whatever the program set,
// until the operation ends.

#include "Busy.h"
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
bool g_busyShown = false;  // the waits' busy pointer
bool g_overridden = false;

// One override cursor stands for both the program's wait cursor and the busy pointer.
void ApplyCursor()
{
    const bool wait = g_waitShown || g_busyShown;
    if (wait && !g_overridden) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_overridden = true;
    } else if (!wait && g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
}

void ShowWaitCursor()
{
    auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (g_waitShown || !app)
        return;
    if (!g_watcher)
        g_watcher = new MouseMoveWatcher;  // lives as long as the process
    app->installEventFilter(g_watcher);
    g_waitShown = true;
    ApplyCursor();
}

void HideWaitCursor()
{
    if (!g_waitShown)
        return;
    g_waitShown = false;
    QCoreApplication::instance()->removeEventFilter(g_watcher);
    ApplyCursor();
}

}  // namespace

void ShowBusyCursor(bool busy)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    g_busyShown = busy;
    ApplyCursor();
}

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
