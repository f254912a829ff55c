// SPDX-License-Identifier: GPL-3.0-or-later

// Dialog units from the font, and the pixels a template's measures come to.

#include "DialogUnits.h"

#include "Mnemonics.h"
#include "TextConversion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogUnits DialogUnits::OfFont(const QFont& font)
{
    // The dialog manager's average character: the width of the 52 letters, halved and
    // rounded, and the font's full height, rounded up so that a line of text fits
    // 8 units however its height falls between pixels.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (letters / 26 + 1) / 2);
    units.baseY = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font).height())));
    return units;
}

DialogUnits DialogUnits::ForTemplate(const QFont& font, const DialogTemplate& dialogTemplate)
{
    DialogUnits units = OfFont(font);
    const QFontMetrics metrics(font);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (!item.text || item.cx <= 0)
            continue;
        QString text = FromNarrow(item.text);
        int margin = 0;
        if (item.kind == ControlClass::Static) {
            // A static taller than a line wraps its text; an icon has none.
            if ((item.style & SS_TYPEMASK) == SS_ICON || MulDiv(item.cy, units.baseY, 8) >= 2 * metrics.height())
                continue;
            if (!(item.style & SS_NOPREFIX))
                text = WithoutMnemonics(text);
        } else if (item.kind == ControlClass::Button) {
            text = WithoutMnemonics(text);
            if ((item.style & BS_TYPEMASK) != BS_GROUPBOX)
                margin = ButtonTextMargin();
        } else {
            continue;
        }
        // The smallest whole unit with which the text fits: cx * baseX / 4 pixels.
        const int needed = metrics.horizontalAdvance(text) + margin;
        units.baseX = std::max(units.baseX, (needed * 4 + item.cx - 1) / item.cx);
    }
    return units;
}

int ButtonTextMargin(const QWidget* button)
{
    const QStyle* style = button ? button->style() : QApplication::style();
    return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    return {MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8)};
}
