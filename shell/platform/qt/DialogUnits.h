// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialog units: a template measures its dialog and controls in quarters of the
// dialog font's average character width and eighths of its height, so that the
// dialog grows with its font.

#include "shell/platform/Resources.h"

#include <QFont>
#include <QRect>

class QWidget;

// Dialog units to pixels, from the dialog font's average character size.
struct DialogUnits {
    int baseX = 4;
    int baseY = 8;
    static DialogUnits OfFont(const QFont& font);
    // The font's units, widened where a one-line text of the template would not fit
    // its control in this font: the template was measured in another typeface.
    static DialogUnits ForTemplate(const QFont& font, const DialogTemplate& dialogTemplate);
    QRect ToPixels(int x, int y, int cx, int cy) const;
};

// The room a push button's frame and padding take beside its text, in pixels.
int ButtonTextMargin(const QWidget* button = nullptr);
