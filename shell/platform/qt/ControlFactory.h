// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds the controls of a dialog from their items of the template. Each class of
// control (edit, list box, button, static) has its builder, which turns the class
// and the style bits into a Qt widget and its settings, and gives the control the
// handle of its kind: the handle that carries the control's text, its messages and
// its notifications.

#include "shell/platform/Resources.h"

#include "DialogUnits.h"
#include "WindowHandle.h"

#include <memory>

class QWidget;

// One control of a dialog, built in the client area at the item's place; the caller
// wires its notifications (HWND__::SendNotifications).
std::unique_ptr<HWND__> CreateControl(const DialogItemTemplate& item, QWidget* parent, const DialogUnits& units);
