// SPDX-License-Identifier: GPL-3.0-or-later

// Menu items from a template's text, and the command an item carries.

#include "MenuItems.h"

#include "TextConversion.h"

#include <QKeySequence>
#include <QMenu>
#include <QVariant>

// Builds menu actions from template text and keeps each command in the action's data, where
// ItemCommand reads it back for FindCommandItem's search.
QAction* AddMenuItem(QMenu& menu, LPCSTR text)
{
    const QString item = FromNarrow(text ? text : "");
    // Without a tab this is -1, and left(-1) keeps the whole text; "Open\tCtrl+O" splits into
    // "Open" and Ctrl+O.
    const qsizetype tab = item.indexOf(u'\t');
    QAction* action = menu.addAction(item.left(tab));
    if (tab >= 0) {
        action->setShortcut(QKeySequence::fromString(item.mid(tab + 1)));
        // Keeps the key from firing window-wide, where the dialog handles it itself.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

QAction* AddCommandItem(QMenu& menu, LPCSTR text, UINT_PTR command)
{
    QAction* action = AddMenuItem(menu, text);
    action->setData(QVariant::fromValue(static_cast<qulonglong>(command)));
    return action;
}

UINT_PTR ItemCommand(const QAction& item)
{
    // An item without data gives 0, so command 0 also matches plain AddMenuItem items.
    return static_cast<UINT_PTR>(item.data().toULongLong());
}

QAction* FindCommandItem(const QWidget& menu, UINT_PTR command)
{
    // Depth first, the first match wins; an item that opens a submenu is not compared itself.
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inside = FindCommandItem(*action->menu(), command))
                return inside;
        } else if (!action->isSeparator() && ItemCommand(*action) == command) {
            return action;
        }
    }
    return nullptr;
}
