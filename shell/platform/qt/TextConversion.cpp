// SPDX-License-Identifier: GPL-3.0-or-later

// The conversions between the layer's UTF-8 text and Qt's.

#include "TextConversion.h"

QString FromNarrow(std::string_view text)
{
    QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // fromUtf8 drops a leading byte order mark, but here U+FEFF is a character of
    // the text like any other, and a field that begins with it keeps it when edited.
    if (text.starts_with("\xEF\xBB\xBF"))
        decoded.prepend(QChar(0xFEFF));
    return decoded;
}

std::string ToNarrow(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
