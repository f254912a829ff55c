// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's module of resources, which start-up hands to the framework.

#include "shell/platform/Resources.h"

extern const DialogTemplate CatalogDialogTemplate;
extern const DialogTemplate AboutBoxTemplate;
extern const MenuTemplate MainMenuTemplate;

const ResourceModule& TomaretResources();
