// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a static control, shown with its "&" marks as the style and the
// label's buddy want them.

#include "StaticControl.h"

#include "Mnemonics.h"
#include "TextConversion.h"

#include <QLabel>

void StaticHandle::SetText(std::string_view text)
{
    text_ = text;
    Show();
}

void StaticHandle::Show()
{
    auto label = qobject_cast<QLabel*>(widget.data());
    if (!label || (style & SS_TYPEMASK) == SS_ICON)
        return;
    QString shown = FromNarrow(text_);
    const bool noPrefix = (style & SS_NOPREFIX) != 0;
    if (label->buddy()) {
        // With a buddy the label reads "&" itself, as a mnemonic that focuses the buddy.
        if (noPrefix)
            shown.replace(u'&', QStringLiteral("&&"));
    } else if (!noPrefix) {
        // No buddy: resolve the marks here, "&&" standing for one "&".
        shown = WithoutMnemonics(shown);
    }
    label->setText(shown);
}

StaticHandle* StaticOf(HWND__& handle)
{
    return handle.kind == WindowKind::Static ? static_cast<StaticHandle*>(&handle) : nullptr;
}
