// SPDX-License-Identifier: GPL-3.0-or-later

// One override cursor for every holder of the wait cursor.

#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool g_programHolds = false;
bool g_operationHolds = false;
// Qt stacks override cursors, so this remembers whether ours is set: each set gets exactly one
// restore, however often a holder repeats its call.
bool g_overridden = false;

}  // namespace

void HoldWaitCursor(WaitCursorHolder holder, bool hold)
{
    // The cast gives null for a QCoreApplication without graphics too; the hold is then not even
    // recorded.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    (holder == WaitCursorHolder::Program ? g_programHolds : g_operationHolds) = hold;
    const bool wait = g_programHolds || g_operationHolds;
    if (wait && !g_overridden) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_overridden = true;
    } else if (!wait && g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
}
