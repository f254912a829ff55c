// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's resources as data: dialog templates, menus, the string table and
// icons. The program hands its module of resources to the framework at start-up.

#include "shell/platform/WinTypes.h"

#include <span>

enum class ControlClass { Button, Edit, Static, ListBox };

struct DialogItemTemplate {
    ControlClass kind;
    int id;              // -1 for controls the program never addresses
    LPCSTR text;         // caption or initial text; null for none
    DWORD style;
    short x, y, cx, cy;  // dialog units
    UINT iconId = 0;     // SS_ICON statics: the icon group shown
};

// How a control follows its dialog when the dialog grows past the template's size:
// each edge moves by its share of the growth, in percent. 0 keeps the edge where
// the template puts it; 100 moves it with the dialog's right or bottom edge; a left
// and right edge of 100 keep the control's size and its distance from the right.
struct DialogItemAnchors {
    BYTE left, top, right, bottom;
};

struct DialogTemplate {
    UINT id;
    LPCSTR caption;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    UINT menuId;         // 0 for no menu
    WORD pointSize;
    LPCSTR typeface;
    std::span<const DialogItemTemplate> items;  // template order, which is also the tab order
    // Row for row with the items: how each follows the dialog as it grows. A dialog
    // without them keeps the template's size.
    std::span<const DialogItemAnchors> anchors = {};
};

struct MenuItemTemplate {
    LPCSTR text;  // null for a separator
    UINT id;
};

struct MenuPopupTemplate {
    LPCSTR text;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    UINT id;
    std::span<const MenuPopupTemplate> popups;
};

struct StringResource {
    UINT id;
    LPCSTR text;
};

// An icon image as XPM text, the form the platform's image loader reads.
struct IconImage {
    int size;  // width and height in pixels
    const char* const* xpm;
};

struct IconResource {
    UINT id;
    std::span<const IconImage> images;
};

struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const MenuTemplate> menus;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
    // The id of the program's desktop entry (its file name without ".desktop"),
    // which ties the program's windows to their launcher, so that task bars show
    // the launcher's name and icon; null for none.
    LPCSTR desktopEntry = nullptr;
    // The name of the module's translations (NAME_de.qm: Language.h); null for none.
    // The module's texts are the English that UserText.h translates.
    LPCSTR translations = nullptr;
};

// The module whose resources the framework uses from now on.
void AfxSetResourceHandle(const ResourceModule& module);
const ResourceModule& AfxGetResourceHandle();

// Look-ups in the current module: null when it has no such resource.
const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);
LPCSTR FindStringResource(UINT id);
const IconResource* FindIconResource(UINT id);
