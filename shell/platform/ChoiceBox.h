// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message box whose buttons the program names, for a question with more than a
// yes and a no: a text, a list that the box shows below it (scrolled when long), and
// the buttons in order; the first is the default, the last is what Esc and the
// close box press.

#include "shell/platform/CWnd.h"

#include <initializer_list>

// Shows the box modally over the owner and gives the index of the button pressed.
int ShowChoiceBox(CWnd& owner, LPCSTR text, LPCSTR caption, UINT icon, LPCSTR list,
                  std::initializer_list<LPCSTR> buttons);
