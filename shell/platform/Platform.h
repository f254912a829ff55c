// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform layer is a face and a back. The face is this folder: headers that know
// no Qt type, the only part of the layer that the catalog, the shell and the resources
// include, and which this header includes whole: the window system's types and
// messages, the class library's objects (CString, message maps, CWnd, CDialog, CWinApp,
// painting, the file dialog), boxes and windows of the layer's own (a box of named
// choices, a progress window), the system's services (resources, cursors, icons, help,
// waiting for a socket), and the user's texts and language (UserText, whose few lines
// need no Qt, and Language). The back, qt/, carries the face out over Qt 6 and is a
// private include directory of the layer, on five floors, each file including and
// calling only what lies on its floor or below: 1. text (the conversions to Qt's
// strings, mnemonics, dialog units, the dialogs' style, the translations into the
// user's language, and the sorted entries of a list box, a library over Qt Core alone);
// 2. window handles and the handles of icons and cursors, the wait cursor, and the
// running operation (dispatch, waits that paint, the busy pointer); 3. the controls
// (edits, the list box and its view of uniform rows, group boxes, statics, menu items,
// the factory with one builder per control class, how the template's places nest and
// name them, the room a translated text takes, and how the controls follow a growing
// dialog); 4. the dialog window, which reaches its owner only through a callback, and
// the frame its client area scrolls in, and beside it the choice box and the progress
// window; 5. the class library's objects, the file dialog, help, and the tests'
// QtBridge to the widgets. tests/platform/check-floors knows each file's floor and
// checks the rule.

#include "shell/platform/CDialog.h"
#include "shell/platform/CString.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/CWnd.h"
#include "shell/platform/ChoiceBox.h"
#include "shell/platform/Cursor.h"
#include "shell/platform/FileDialog.h"
#include "shell/platform/HtmlHelp.h"
#include "shell/platform/Icons.h"
#include "shell/platform/Language.h"
#include "shell/platform/MessageMap.h"
#include "shell/platform/Painting.h"
#include "shell/platform/ProgressWindow.h"
#include "shell/platform/Resources.h"
#include "shell/platform/UserText.h"
#include "shell/platform/Waiting.h"
#include "shell/platform/WinTypes.h"
