// SPDX-License-Identifier: GPL-3.0-or-later

// Resolving the "&" marks of a text.

#include "Mnemonics.h"

QString WithoutMnemonics(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}
