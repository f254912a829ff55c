#pragma once

// Everything the program's own code takes from the platform layer: the face of the
// layer, whose headers know no Qt type.
//
// The layer is a face and a back. The face is the headers of this folder, which
// catalog/, shell/ and res/ include and nothing else of the layer: the window
// system's types and messages (WinTypes.h), the class library's objects (CString,
// CWnd, CDialog, CWinApp, message maps, painting) and the system's services
// (resources, cursors, icons, help, waiting for a socket). The back, in qt/, carries
// them out over Qt 6 Widgets; its folder is a private include directory of the
// layer's target, so nothing outside the layer can build against a Qt header. It
// stands on five floors, and a file includes only headers of its own floor or below:
//   1. text: the conversion to Qt's strings, mnemonics, dialog units, the dialogs'
//      style, and the sorted list of a list box's entries (a library of its own, over
//      Qt Core alone);
//   2. window handles and what lies behind the other handles (icons, cursors), and
//      the running operation: dispatch, waits with painting, the busy pointer;
//   3. the controls: edits, the list box, group boxes, statics, the menus' items, the
//      factory with one builder per control class, and how the template's places
//      nest and name the controls;
//   4. the dialog window, which reaches its owner only through callbacks;
//   5. the class library's objects (CWnd, CDialog, CWinApp, painting) and help.
// tests/platform/check-floors holds each file's floor and checks the rule, and that
// calls run down the floors too; the test-only QtBridge (qt/QtBridge.h) lets tests
// reach the widgets behind the handles.

#include "shell/platform/CDialog.h"
#include "shell/platform/CString.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/CWnd.h"
#include "shell/platform/Cursor.h"
#include "shell/platform/HtmlHelp.h"
#include "shell/platform/Icons.h"
#include "shell/platform/MessageMap.h"
#include "shell/platform/Painting.h"
#include "shell/platform/Resources.h"
#include "shell/platform/Waiting.h"
#include "shell/platform/WinTypes.h"
