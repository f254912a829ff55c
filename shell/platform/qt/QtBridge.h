#pragma once

// For tests only: the Qt objects behind the layer's handles, so that a test can
// drive and read the real widgets.

#include "shell/platform/WinTypes.h"

#include <QIcon>
#include <QList>

class QMenu;
class QWidget;

// The widget of a window or control: a dialog's QDialog, an edit's QLineEdit or
// QPlainTextEdit, a list's QListView, a button's QPushButton or QGroupBox, a static's QLabel.
QWidget* AfxWidgetFromHandle(HWND window);

// A dialog's client area, below its menu bar: the controls' parent and where it paints.
QWidget* AfxClientAreaFromHandle(HWND dialog);

// The widgets of a dialog's controls, in template order.
QList<QWidget*> AfxControlWidgetsFromHandle(HWND dialog);

// A dialog's system menu, or null when it has none.
QMenu* AfxSystemMenuFromHandle(HWND dialog);

// The icon behind a handle of LoadIconA (an empty icon for null).
QIcon AfxIconFromHandle(HICON icon);
