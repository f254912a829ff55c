// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts the user reads are written in English where the program makes them,
// and shown in the user's language. Qt's lupdate gathers them for the translators
// from the calls below, whose names the build teaches it, all in the one context
// "UserText"; the layer loads the translations into the user's language at start-up
// (Language.h) and hands them to these calls. Where none is loaded, or a text has
// none, the English shows exactly as it is written here.
//
//   MessageBoxA(UserText::Tr("Is MySQL server running?").c_str(), ...);
//   UserText::Format(UserText::Tr("The file could not be opened: %1."), {reason});
//   UserText::Plural("%n rows", "%n row", count);      // "1 row", "2 rows"
//   {Button, IDC_SAVE, UserText::Mark("&Save"), ...}   // a table's text, which
//   UserText::Translated(item.text);                   // is translated where shown
//
// A text is translated whole: a message made of parts is a pattern with places for
// them (Format), so that a translation can put them in its own order. Neither Qt
// nor the rest of the layer is needed here, so the catalog's rules use it as well.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace UserText {

// Marks a text that a table holds, for whoever shows it to translate with Tr.
constexpr const char* Mark(const char* english)
{
    return english;
}

// The text in the user's language. lupdate reads the text written in the call.
std::string Tr(const char* english);

// A text marked with Mark, or given by Tr's caller, in the user's language; a null
// text is the empty one.
std::string Translated(const char* english);

// A count's text: `many` and `one` are the English plural and singular, "%n" in
// them the count. A translation has as many forms as its language counts with, and
// chooses by the count as its language does; the translators see `one` beside
// `many`.
std::string Plural(const char* many, const char* one, std::uint64_t count);

// The pattern with "%1" to "%9" replaced by the inserts, in one pass: an insert is
// never read as a pattern. A place with no insert stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> inserts);

// The translations in force: the translation of a source text, with the
// disambiguation and the count of a plural (else null and -1), or false when there
// is none. The layer sets it once it knows the user's language.
using Translator = bool (*)(const char* source, const char* disambiguation, int count, std::string& translation);
void UseTranslator(Translator translator);

}  // namespace UserText
