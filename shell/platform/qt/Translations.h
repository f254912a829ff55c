// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The translations in force (Language.h): the user's language as the environment
// tells it, the program's translations into it and Qt's own, and the look-up that
// UserText.h's calls go through. Qt Core alone: it works before the application
// object exists, for --help, and Qt's translator joins the application once there
// is one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// The languages to try, best first, from the environment that `variable` reads;
// empty for English ("C", "POSIX", or nothing set).
QStringList UserLanguages(const std::function<QByteArray(const char*)>& variable);

// Loads the first of `languages` that the program has translations into, from the
// first folder that holds them, and Qt's own into that language; the language
// loaded, or empty when none was (the program then speaks English). Only the first
// call loads; later ones give what it loaded.
std::string LoadTranslations(const QString& name, const QStringList& languages, const QStringList& folders);

// Qt's own translations join the running application, for its dialogs and buttons.
void InstallQtTranslations();
