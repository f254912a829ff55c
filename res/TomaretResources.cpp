// SPDX-License-Identifier: GPL-3.0-or-later

// The string table, the icon group and the module that gathers every resource.

#include "res/TomaretResources.h"

#include "res/TomaretIcon.h"
#include "res/resource.h"
#include "shell/platform/UserText.h"

namespace {

constexpr StringResource Strings[] = {
    {IDS_ABOUTBOX, UserText::Mark("&About tomaret...")},
};

constexpr IconImage MainFrameImages[] = {
    {32, TomaretIcon32},
    {16, TomaretIcon16},
};

constexpr IconResource Icons[] = {
    {IDR_MAINFRAME, MainFrameImages},
};

}  // namespace

const ResourceModule& TomaretResources()
{
    static const DialogTemplate dialogs[] = {CatalogDialogTemplate, AboutBoxTemplate};
    static const MenuTemplate menus[] = {MainMenuTemplate};
    static const ResourceModule module = {dialogs, menus, Strings, Icons, "example.tomaret.Tomaret", "tomaret"};
    return module;
}
