// SPDX-License-Identifier: GPL-3.0-or-later

// The main dialog's menu, 129.

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/UserText.h"

namespace {

constexpr MenuItemTemplate ProgramItems[] = {
    {UserText::Mark("&Import Books..."), ID_PROGRAM_IMPORT_BOOKS},
    {UserText::Mark("&Export Books..."), ID_PROGRAM_EXPORT_BOOKS},
    {nullptr, 0},
    {UserText::Mark("&Logout"), ID_PROGRAM_LOGOUT},
    {UserText::Mark("E&xit"), ID_PROGRAM_EXIT},
};

constexpr MenuItemTemplate HelpItems[] = {
    // After the tab, the key shown beside the item: F1 opens the same guide.
    {UserText::Mark("Contents\tF1"), ID_HELP_CONTENTS},
    {nullptr, 0},
    {UserText::Mark("&About"), ID_HELP_ABOUT},
};

constexpr MenuPopupTemplate MainMenuPopups[] = {
    {UserText::Mark("&Program"), ProgramItems},
    {UserText::Mark("&Help"), HelpItems},
};

}  // namespace

const MenuTemplate MainMenuTemplate = {IDR_MAIN_MENU, MainMenuPopups};
