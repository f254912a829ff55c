// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens the help file at its default topic, in a window of its own.
void ShowHelpContents();
