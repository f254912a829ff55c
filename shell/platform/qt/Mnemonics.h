// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "&" marks of a template's texts: "&Catalog No.:" underlines the C, and "&&"
// stands for one "&".

#include <QString>

// A text as it shows with its marks resolved: "Salt && &Vinegar" shows "Salt & Vinegar".
QString WithoutMnemonics(const QString& text);
