// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a picture of a dialog must show, read from the real window on the display:
// each check gives one line for every fault it finds, naming the control.

#include "shell/platform/WinTypes.h"

#include <QString>

#include <string>
#include <vector>

class QDialog;
class QImage;
class QRect;
class QWidget;

// A control's text without its mnemonic marks, as it is drawn.
QString Shown(QString text);
// The control's class, its text and its accessible name, to name it by in a fault.
std::string Name(const QWidget& widget);
// A rectangle as "WxH at X,Y".
std::string Text(const QRect& rect);

// A text that does not fit its control, two controls over each other, a control
// that its parent clips.
std::vector<std::string> LayoutFaults(QDialog& window, HWND dialog);

// A control with a border whose frame does not show on one of its four sides, in
// `shown`: the window's own pixels, as the screen shows them.
std::vector<std::string> FrameFaults(QDialog& window, HWND dialog, const QImage& shown);

// A window that reaches out of the screen's available area, or a part of the client
// area that is out of sight and that no scroll bar reaches.
std::vector<std::string> ReachFaults(QDialog& window, HWND dialog);

// Tab pressed from control to control, round the dialog and back to where the focus
// was: a control that takes the focus and stays out of sight, and a tab stop that Tab
// never reaches.
std::vector<std::string> FocusFaults(QDialog& window, HWND dialog);
