// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For tests and benchmarks only, which link it as a target of its own: the Qt
// objects behind the layer's handles, so that they can drive and read the real
// widgets. The program never links it.

#include "shell/platform/WinTypes.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <string>

class QMenu;
class QWidget;

// The widget of a window or control: a dialog's QDialog, an edit's QLineEdit or
// QPlainTextEdit, a list's QListView, a button's QPushButton or QGroupBox, a static's QLabel.
QWidget* WidgetOfWindow(HWND window);

// A dialog's client area, below its menu bar: the controls' parent and where it paints.
QWidget* ClientAreaOfDialog(HWND dialog);

// The widgets of a dialog's controls, in template order.
QList<QWidget*> ControlWidgetsOfDialog(HWND dialog);

// A dialog's system menu, or null when it has none.
QMenu* SystemMenuOfDialog(HWND dialog);

// The icon behind a handle of LoadIconA (an empty icon for null).
QIcon QIconOf(HICON icon);

// AfxLoadLanguage with the translations in `folder`, where a test program finds
// the build's: the language loaded, or empty for English.
std::string LoadLanguageFrom(const QString& folder);
