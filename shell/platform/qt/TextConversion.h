#pragma once

// Qt's text from the layer's UTF-8 text and back. Bytes that are not UTF-8 become
// U+FFFD on the way in; the edits keep the bytes they were given (EditControls.h).

#include <QString>

#include <string>
#include <string_view>

QString FromNarrow(std::string_view text);
std::string ToNarrow(const QString& text);
