// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language the program speaks: the user's, where the program has translations
// into it, else English. The user's is the one of LC_ALL, LC_MESSAGES or LANG, the
// first of them that is set, as every POSIX program reads it; "C" and "POSIX" are
// English, and otherwise LANGUAGE, a list such as "fr:de", may name the languages
// to try first, as GNU programs let it. "de_AT.UTF-8" takes German where there is
// no Austrian German.
//
// The translations of the program's texts are NAME_LANGUAGE.qm files, NAME being
// the resource module's `translations`, in translations/ beside the program (the
// build folder) or in share/NAME/translations above it (where it is installed);
// Qt's own texts (OK, Cancel, the file dialog) come from Qt's translations into
// the same language.

#include <string>

// Chooses the language and loads its translations, once: the first call decides.
// The language loaded ("de", "fr"...), or empty for English.
std::string AfxLoadLanguage();
