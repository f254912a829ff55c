// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help's messages page promises to list every message the program shows, with
// its caption. The message box recorder holds each box it sees against the page.

#include <string>

// Whether help/pages/messages.html lists this text with this caption. A part of a
// listed text set in italics (<i>column</i>) stands for any words; runs of white
// space count as one space.
bool HelpListsMessage(const std::string& text, const std::string& caption);
