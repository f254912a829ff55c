// SPDX-License-Identifier: GPL-3.0-or-later

// With no viewer of compiled help to be found, Help > Contents and F1 do nothing
// and say nothing, and the program does not look for a viewer again.

#include "BookFormSupport.h"
#include "MenuHelpViewer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MenuHelpWithoutViewer, HelpDoesNothingAndNeverLooksAgain)
{
    QTemporaryDir pathDir;
    ASSERT_TRUE(pathDir.isValid());
    // PATH names one empty folder: no viewer and no desktop opener.
    qputenv("PATH", QFile::encodeName(pathDir.path()));

    DialogDriver dlg;
    ChooseMenuItem(dlg.Window(), "&Help", "Contents");
    EXPECT_TRUE(dlg.TakeBoxes().empty());

    // A viewer that turns up later is not looked for.
    StandInViewer viewer(pathDir.path());
    ChooseMenuItem(dlg.Window(), "&Help", "Contents");
    dlg.Focus(IDC_LOGIN_ID);
    dlg.PressKey(Qt::Key_F1);
    QTest::qWait(1000);
    EXPECT_FALSE(viewer.WasEverStarted());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    EXPECT_TRUE(dlg.IsShown());
}

}  // namespace
