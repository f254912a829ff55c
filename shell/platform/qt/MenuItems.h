// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The items of the dialogs' menus. As in a menu template, a tab ends an item's
// name: what follows names its key, shown beside the name (the dialog itself
// handles the key; inside the open menu it chooses the item).

#include "shell/platform/WinTypes.h"

class QAction;
class QMenu;
class QWidget;

// Adds a string item to a menu.
QAction* AddMenuItem(QMenu& menu, LPCSTR text);

// Adds an item that carries its command: the id of the WM_COMMAND that an item of
// the menu bar sends, or the WM_SYSCOMMAND (SC_CLOSE, or one of the program's) of
// an item of the system menu.
QAction* AddCommandItem(QMenu& menu, LPCSTR text, UINT_PTR command);

// The command an item carries.
UINT_PTR ItemCommand(const QAction& item);

// The item that carries the command, in the menu (a menu bar or a menu) or in any
// menu it opens; null when there is none.
QAction* FindCommandItem(const QWidget& menu, UINT_PTR command);
