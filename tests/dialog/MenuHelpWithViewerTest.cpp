// SPDX-License-Identifier: GPL-3.0-or-later

// Help > Contents and F1 open the help file with the viewer found on PATH, each
// time they are asked, without a box and without blocking the dialog.

#include "BookFormSupport.h"
#include "MenuHelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MenuHelpWithViewer, ContentsAndF1OpenTheHelpFileInTheViewer)
{
    QTemporaryDir viewerDir;
    QTemporaryDir workDir;
    ASSERT_TRUE(viewerDir.isValid() && workDir.isValid());
    StandInViewer viewer(viewerDir.path());
    // The stand-in comes first, ahead of any viewer the machine has.
    qputenv("PATH", QFile::encodeName(viewerDir.path()) + ":" + qgetenv("PATH"));

    // The program names the help file bare; here it lies in the working folder.
    const QString helpFile = QDir(workDir.path()).filePath("tomaret.chm");
    QFile placeholder(helpFile);
    ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));

    DialogDriver dlg;
    ChooseMenuItem(dlg.Window(), "&Help", "Contents");
    ASSERT_TRUE(viewer.WaitForCalls(1));
    // Asked again once that viewer has ended, help starts one again. (One that
    // still runs is brought forward instead: the platform layer's test shows that.)
    ASSERT_TRUE(viewer.WaitUntilEnded());
    ChooseMenuItem(dlg.Window(), "&Help", "Contents");
    ASSERT_TRUE(viewer.WaitForCalls(2));
    ASSERT_TRUE(viewer.WaitUntilEnded());
    dlg.Focus(IDC_LOGIN_ID);
    dlg.PressKey(Qt::Key_F1);
    ASSERT_TRUE(viewer.WaitForCalls(3));

    for (const QStringList& arguments : viewer.Calls()) {
        ASSERT_EQ(arguments.size(), 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(QFileInfo(QDir(workDir.path()), arguments[0]).canonicalFilePath(),
                  QFileInfo(helpFile).canonicalFilePath())
            << arguments[0].toStdString();
    }
    EXPECT_TRUE(dlg.TakeBoxes().empty());
    // The viewer is no window of the dialog's: the dialog stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dlg.IsEnabled(IDC_LOGIN));

    QDir::setCurrent(startedIn);
}

}  // namespace
