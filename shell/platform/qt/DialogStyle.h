// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puts the dialogs' style in place of the application's, once: the same style,
// painting the same pixels, with what it draws most often kept as pictures.
void UseDialogStyle();
