// SPDX-License-Identifier: GPL-3.0-or-later

// The dialog in the user's language. ctest runs this program once in each language
// the program speaks (LC_ALL names it): every text of the templates, the menu and the
// system menu shows as that language's translations give it, read here from the same
// .qm file the program loaded; the accessible names follow the translated labels;
// message boxes, counts and Qt's own buttons speak the language too. A few texts are
// spelt out, to see that the translations are the language's own.

#include "BookFormSupport.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/UserText.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/qt/WindowHandle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// The language that LC_ALL names: "de" of "de_DE.UTF-8".
std::string LocaleLanguage()
{
    const char* locale = std::getenv("LC_ALL");
    return std::string(locale ? locale : "").substr(0, 2);
}

const QTranslator& Translations()
{
    static QTranslator translations;
    static const bool loaded =
        translations.load(QString::fromStdString("tomaret_" + LocaleLanguage()), QStringLiteral(TOMARET_TRANSLATIONS_DIR));
    EXPECT_TRUE(loaded);
    return translations;
}

// What the translations make of an English text; the English itself where they have
// none, which no text of the program is left with.
QString Translated(const char* english)
{
    const QString translated = Translations().translate("UserText", english);
    EXPECT_FALSE(translated.isNull()) << "no translation of \"" << english << "\"";
    return translated.isNull() ? QString::fromUtf8(english) : translated;
}

QString Shown(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Each text-bearing control of a dialog against its template's text, translated.
void ExpectTemplateTranslated(const DialogTemplate& dialogTemplate, HWND dialog, int& differing)
{
    const QList<QWidget*> controls = ControlWidgetsOfDialog(dialog);
    ASSERT_EQ(controls.size(), qsizetype(dialogTemplate.items.size()));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const DialogItemTemplate& item = dialogTemplate.items[std::size_t(i)];
        if (!item.text)
            continue;
        const QString expected = Translated(item.text);
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(controls[i]))
            shown = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(controls[i]))
            shown = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(controls[i]))
            shown = box->title();
        EXPECT_EQ(Shown(shown).toStdString(), Shown(expected).toStdString()) << "the control of \"" << item.text << "\"";
        differing += expected != QString::fromUtf8(item.text);
    }
}

// The spelt-out checks: one label, button and message of each language.
struct LanguageSample {
    const char* save;
    const char* loginId;
    const char* enterLoginId;
    const char* yes;  // Qt's own
};

const std::map<std::string, LanguageSample> Samples = {
    {"de", {"&Speichern", "Benutzername:", "Bitte geben Sie den Benutzernamen ein!", "&Ja"}},
    {"fr", {"&Enregistrer", "Identifiant\u00a0:", "Veuillez saisir l'identifiant\u00a0!", "&Oui"}},
    {"es", {"&Guardar", "Usuario:", "¡Escriba el usuario!", "&Sí"}},
};

const LanguageSample& Sample()
{
    return Samples.at(LocaleLanguage());
}

TEST(Language, TheProgramSpeaksTheLanguageOfTheLocale)
{
    EXPECT_EQ(TestLanguage(), LocaleLanguage());
    EXPECT_EQ(UserText::Tr("&Save"), Sample().save);
}

TEST(Language, EveryTextOfTheMainDialogAndTheAboutBoxIsTranslated)
{
    DialogDriver dlg;
    int differing = 0;
    ExpectTemplateTranslated(*FindDialogTemplate(IDD_CATALOG_DIALOG), dlg.Dialog().m_hWnd, differing);
    EXPECT_EQ(qobject_cast<QPushButton*>(&dlg.Control(IDC_SAVE))->text().toStdString(), Sample().save);

    std::string aboutCaption;
    dlg.Recorder().WhileDialogShown([&](QDialog& about) {
        aboutCaption = about.windowTitle().toStdString();
        ExpectTemplateTranslated(*FindDialogTemplate(IDD_ABOUTBOX), HandleOfWidget(&about), differing);
    });
    ChooseMenuItem(dlg.Window(), Translated("&Help").toStdString(), Translated("&About").toStdString());
    EXPECT_EQ(aboutCaption, Translated("About tomaret").toStdString());
    // Names such as "ISBN:" may stay as they are; the rest is the language's own.
    EXPECT_GT(differing, 25);
}

TEST(Language, TheMenusAndTheSystemMenuAreTranslated)
{
    DialogDriver dlg;
    const auto* menuBar = dlg.Window().findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    const MenuTemplate& menu = *FindMenuTemplate(IDR_MAIN_MENU);
    ASSERT_EQ(menuBar->actions().size(), qsizetype(menu.popups.size()));
    for (std::size_t p = 0; p < menu.popups.size(); ++p) {
        QAction* popup = menuBar->actions()[qsizetype(p)];
        EXPECT_EQ(popup->text(), Translated(menu.popups[p].text));
        qsizetype a = 0;
        for (const MenuItemTemplate& item : menu.popups[p].items) {
            QAction* action = popup->menu()->actions()[a++];
            if (item.text) {
                EXPECT_EQ(action->text(), Translated(item.text).section(u'\t', 0, 0));
            }
        }
    }
    // The window's own items, and the program's About item after them.
    QStringList systemItems;
    for (QAction* action : SystemMenuOfDialog(dlg.Dialog().m_hWnd)->actions()) {
        if (!action->isSeparator())
            systemItems << action->text();
    }
    ASSERT_FALSE(systemItems.isEmpty());
    EXPECT_EQ(systemItems.back(), Translated("&About tomaret..."));
    for (const char* english : {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close"})
        EXPECT_FALSE(systemItems.contains(QString::fromUtf8(english))) << english;
    EXPECT_TRUE(systemItems.contains(Translated("&Restore")));
}

TEST(Language, ScreenReadersHearTheTranslatedLabels)
{
    DialogDriver dlg;
    const QString loginId = Shown(Translated("Login ID:")).remove(u':').trimmed();
    EXPECT_EQ(dlg.Control(IDC_LOGIN_ID).accessibleName(), loginId);
    EXPECT_EQ(loginId.toStdString() + (LocaleLanguage() == "fr" ? "\u00a0:" : ":"), Sample().loginId);
    EXPECT_EQ(dlg.Control(IDC_SEARCH_TEXT).accessibleName(), Translated("Search titles beginning with"));
    EXPECT_EQ(dlg.Control(IDC_DATE_PURCHASED).accessibleDescription(), Translated("Format is YYYY-MM-DD"));
}

TEST(Language, MessageBoxesSpeakTheLanguage)
{
    DialogDriver dlg;
    dlg.Click(IDC_LOGIN);
    const MessageBoxRecord enterLoginId{Translated("Please enter Login ID!").toStdString(),
                                        Translated("Input Error!").toStdString(), QMessageBox::Warning};
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{enterLoginId});
    EXPECT_EQ(enterLoginId.text, Sample().enterLoginId);

    // No server answers the socket that this test names.
    dlg.LogIn("someone", "secret");
    const MessageBoxRecord cannotConnect{Translated("Is MySQL server running?").toStdString(),
                                         Translated("Unable to connect to server!").toStdString(),
                                         QMessageBox::Critical};
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{cannotConnect});
}

TEST(Language, CountsTakeTheLanguagesForms)
{
    const char* many = "%n rows of the file can be imported";
    const char* one = "%n row of the file can be imported";
    for (int count : {0, 1, 2, 11}) {
        SCOPED_TRACE(count);
        const QString expected = Translations().translate("UserText", many, one, count).replace(
            QStringLiteral("%n"), QString::number(count));
        EXPECT_EQ(UserText::Plural(many, one, count), expected.toStdString());
    }
    // French counts no books as one does: "0 ligne", where German says "0 Zeilen".
    if (LocaleLanguage() == "fr") {
        EXPECT_EQ(UserText::Plural(many, one, 0).rfind("0 ligne du fichier", 0), 0u);
    }
    if (LocaleLanguage() == "de") {
        EXPECT_EQ(UserText::Plural(many, one, 0).rfind("0 Zeilen der Datei", 0), 0u);
    }
}

TEST(Language, QtsOwnButtonsComeFromQtsTranslations)
{
    QTranslator qt;
    ASSERT_TRUE(qt.load(QString::fromStdString("qtbase_" + LocaleLanguage()),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), qt.translate("QPlatformTheme", "&Yes"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), qt.translate("QPlatformTheme", "&No"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), qt.translate("QPlatformTheme", "Cancel"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), Sample().yes);
}

}  // namespace
