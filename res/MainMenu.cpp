// The main dialog's menu, 129.

#include "res/TomaretResources.h"
#include "res/resource.h"

namespace {

constexpr MenuItemTemplate ProgramItems[] = {
    {"&Import Books...", ID_PROGRAM_IMPORT_BOOKS},
    {"&Export Books...", ID_PROGRAM_EXPORT_BOOKS},
    {nullptr, 0},
    {"&Logout", ID_PROGRAM_LOGOUT},
    {"E&xit", ID_PROGRAM_EXIT},
};

constexpr MenuItemTemplate HelpItems[] = {
    // After the tab, the key shown beside the item: F1 opens the same guide.
    {"Contents\tF1", ID_HELP_CONTENTS},
    {nullptr, 0},
    {"&About", ID_HELP_ABOUT},
};

constexpr MenuPopupTemplate MainMenuPopups[] = {
    {"&Program", ProgramItems},
    {"&Help", HelpItems},
};

}  // namespace

const MenuTemplate MainMenuTemplate = {IDR_MAIN_MENU, MainMenuPopups};
