// SPDX-License-Identifier: GPL-3.0-or-later

// The user's language, the translations into it, and the look-up of the user's texts.

#include "Translations.h"

#include "shell/platform/Language.h"
#include "shell/platform/Resources.h"
#include "shell/platform/UserText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <optional>

namespace {

// Every text of the program is in the one context of UserText.h.
constexpr const char* Context = "UserText";

QTranslator* g_program = nullptr;
QTranslator* g_qt = nullptr;
std::optional<std::string> g_loaded;

bool Look(const char* source, const char* disambiguation, int count, std::string& translation)
{
    const QString found = g_program->translate(Context, source, disambiguation, count);
    if (found.isNull())
        return false;
    translation = found.toStdString();
    return true;
}

// "C", "POSIX", and either with a code set or modifier ("C.UTF-8") name no language.
bool IsPosixDefault(const QByteArray& locale)
{
    QByteArray name = locale;
    for (const char end : {'.', '@'}) {
        if (const qsizetype at = name.indexOf(end); at >= 0)
            name.truncate(at);
    }
    return name.isEmpty() || name == "C" || name == "POSIX";
}

}  // namespace

QStringList UserLanguages(const std::function<QByteArray(const char*)>& variable)
{
    QByteArray messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = variable(name);
        if (!messages.isEmpty())
            break;
    }
    if (IsPosixDefault(messages))
        return {};
    QStringList languages;
    for (const QByteArray& preferred : variable("LANGUAGE").split(':')) {
        if (!preferred.isEmpty())
            languages << QString::fromLatin1(preferred);
    }
    languages << QString::fromLatin1(messages);
    return languages;
}

std::string LoadTranslations(const QString& name, const QStringList& languages, const QStringList& folders)
{
    if (g_loaded)
        return *g_loaded;
    g_loaded.emplace();
    for (const QString& language : languages) {
        // English is the texts' own language: nothing to load, and it ends the search.
        if (language == u"en" || language.startsWith(u"en_") || language.startsWith(u"en.") ||
            IsPosixDefault(language.toLatin1()))
            return *g_loaded;
        auto program = new QTranslator;
        bool found = false;
        for (const QString& folder : folders) {
            // "tomaret_de_AT.UTF-8" is looked for, then "tomaret_de_AT", then "tomaret_de".
            if ((found = program->load(name + u'_' + language, folder)))
                break;
        }
        if (!found) {
            delete program;
            continue;
        }
        g_program = program;
        UserText::UseTranslator(&Look);
        g_qt = new QTranslator;
        if (!g_qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete g_qt;
            g_qt = nullptr;
        }
        InstallQtTranslations();
        g_loaded = program->language().toStdString();
        return *g_loaded;
    }
    return *g_loaded;
}

void InstallQtTranslations()
{
    // Installing one translator twice keeps it once.
    if (QCoreApplication::instance() && g_qt)
        QCoreApplication::installTranslator(g_qt);
}

std::string AfxLoadLanguage()
{
    const char* name = AfxGetResourceHandle().translations;
    if (!name)
        return LoadTranslations({}, {}, {});
    const QString module = QString::fromUtf8(name);
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QStringList folders = {programFolder + QStringLiteral("/translations"),
                                 QDir::cleanPath(programFolder + QStringLiteral("/../share/") + module +
                                                 QStringLiteral("/translations"))};
    return LoadTranslations(module, UserLanguages([](const char* variable) { return qgetenv(variable); }), folders);
}
