// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one conversion between the layer's text, bytes taken as UTF-8, and the text
// Qt shows. Every control that shows the layer's text goes through it, so that the
// same bytes look the same in a list as in an edit. Bytes that are not UTF-8
// become U+FFFD on the way in; a U+FEFF at the start is a character like any other.
// What comes back is the UTF-8 of what Qt holds: the controls that must give back
// the very bytes they were given keep those bytes themselves (EditControls.h,
// SortedTextList.h).

#include <QString>

#include <string>
#include <string_view>

QString FromNarrow(std::string_view text);
std::string ToNarrow(const QString& text);
