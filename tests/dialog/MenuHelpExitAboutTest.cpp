// SPDX-License-Identifier: GPL-3.0-or-later

// Exit and the system menu's Close end the dialog; About, from the Help menu or the
// system menu, shows one About box modally over the dialog.

#include "BookFormSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(MenuHelpExit, ExitAndTheSystemMenusCloseEndTheModalLoopWithCancel)
{
    const std::vector<std::pair<std::string, std::function<void(QDialog&)>>> ways = {
        {"Program > Exit", [](QDialog& window) { ChooseMenuItem(window, "&Program", "E&xit"); }},
        {"system menu > Close", [](QDialog& window) { ChooseSystemMenuItem(window, "&Close"); }},
    };
    for (const auto& [name, endingWay] : ways) {
        SCOPED_TRACE(name);
        const auto& end = endingWay;  // a lambda may not capture a structured binding before clang 16
        MessageBoxRecorder recorder;
        CCatalogDlg dialog;
        const INT_PTR result = RunModal(dialog, [&](CCatalogDlg& running) {
            DialogDriver dlg(running);
            dlg.Type(IDC_LOGIN_ID, "unsaved");  // nothing asks about it
            end(dlg.Window());
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(recorder.Take().empty());
        EXPECT_TRUE(recorder.TakeDialogs().empty());
    }
}

// The About box as the user saw it.
struct AboutBoxSeen {
    std::string caption;
    std::vector<std::string> texts;  // its labels, in order
    bool showsIcon = false;
    std::string defaultButton;
    bool modalOverTheDialog = false;
    bool dialogTookAClick = false;
    bool endedAsAsked = false;
};

TEST(MenuHelpAbout, HelpAndTheSystemMenuShowTheSameModalAboutBox)
{
    struct Way {
        std::string name;
        std::function<void(QDialog&)> open;
        std::function<void(QDialog&)> end;
    };
    const auto clickOk = [](QDialog& about) {
        for (QPushButton* button : about.findChildren<QPushButton*>()) {
            if (button->text() == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
        }
    };
    const std::vector<Way> ways = {
        {"Help > About, OK", [](QDialog& w) { ChooseMenuItem(w, "&Help", "&About"); }, clickOk},
        {"system menu, Esc", [](QDialog& w) { ChooseSystemMenuItem(w, "&About tomaret..."); },
         [](QDialog& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        {"Help > About, Enter", [](QDialog& w) { ChooseMenuItem(w, "&Help", "&About"); },
         [](QDialog& about) { QTest::keyClick(&about, Qt::Key_Return); }},
    };

    std::vector<AboutBoxSeen> seen;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        DialogDriver dlg;
        QDialog& main = dlg.Window();
        AboutBoxSeen box;
        dlg.Recorder().WhileDialogShown([&](QDialog& about) {
            box.caption = about.windowTitle().toStdString();
            for (const QLabel* label : about.findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    box.texts.push_back(label->text().toStdString());
                if (!label->pixmap().isNull())
                    box.showsIcon = true;
            }
            for (const QPushButton* button : about.findChildren<QPushButton*>()) {
                if (button->isDefault())
                    box.defaultButton = button->text().toStdString();
            }
            box.modalOverTheDialog = QApplication::activeModalWidget() == &about;

            // A click on Login through the window system, as the user's mouse would:
            // with the empty Login ID it would say so, were the dialog not blocked.
            // A recorder of its own dismisses that box, since this one is busy here.
            MessageBoxRecorder insideAbout;
            QWidget& login = dlg.Control(IDC_LOGIN);
            QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              login.mapTo(&main, login.rect().center()));
            QTest::qWait(50);
            box.dialogTookAClick = !insideAbout.Take().empty();

            way.end(about);
            box.endedAsAsked = !about.isVisible();
        });
        way.open(main);

        EXPECT_EQ(dlg.Recorder().TakeDialogs(), std::vector<std::string>{"About tomaret"});
        EXPECT_EQ(box.caption, "About tomaret");
        EXPECT_TRUE(box.showsIcon);
        EXPECT_EQ(box.defaultButton, "OK");
        EXPECT_TRUE(box.modalOverTheDialog);
        EXPECT_FALSE(box.dialogTookAClick);
        EXPECT_TRUE(box.endedAsAsked);
        EXPECT_TRUE(dlg.TakeBoxes().empty());
        // Once the box is gone the dialog takes input again.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(dlg.IsShown());
        seen.push_back(box);
    }

    ASSERT_EQ(seen.size(), ways.size());
    const std::vector<std::string>& texts = seen.front().texts;
    EXPECT_NE(std::ranges::find(texts, "Tomaret Version 2.0"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "This an example program that shows how to"), texts.end());
    // The template's own lines as they stood, and the licence on a line after them.
    const std::vector<std::string> lines = {
        "Tomaret Version 2.0",
        "Copyright (C) the Tomaret developers",
        "This an example program that shows how to",
        "write client programs for MySQL.",
        "Visit https://tomaret.example/",
        "Free software under the GNU GPL, version 3 or later.",
    };
    EXPECT_EQ(texts, lines);
    for (const AboutBoxSeen& box : seen)
        EXPECT_EQ(box.texts, texts);
}

}  // namespace
