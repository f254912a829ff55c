#pragma once

// The items of the dialogs' menus. As in a menu template, a tab ends an item's
// name: what follows names its key, shown beside the name (the dialog itself
// handles the key; inside the open menu it chooses the item).

#include "shell/platform/WinTypes.h"

class QAction;
class QMenu;

// Adds a string item to a menu.
QAction* AddMenuItem(QMenu& menu, LPCSTR text);

// Adds an item of the system menu, which carries its command (SC_CLOSE, or one of
// the program's) to the WM_SYSCOMMAND that choosing it sends.
QAction* AddSystemMenuItem(QMenu& menu, LPCSTR text, UINT_PTR command);

// The command of an item of the system menu.
UINT_PTR SystemMenuCommand(const QAction& item);
