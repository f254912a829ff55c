// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start: InitInstance runs the main dialog modally and returns,
// ending the program, as soon as the dialog ends.

#include "DialogDriver.h"

#include "shell/CatalogApp.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationRun, InitInstanceRunsTheDialogInItsStartStateAndEndsWithIt)
{
    MessageBoxRecorder recorder;
    bool modalInStartState = false;
    BOOL result = TRUE;

    RunWithMainWindow([&] { result = theApp.InitInstance(); },
                      [&](CCatalogDlg& running) {
                          DialogDriver dlg(running);
                          modalInStartState = QApplication::activeModalWidget() == &dlg.Window() &&
                                              dlg.Window().windowTitle() == "Tomaret" &&
                                              dlg.FocusedId() == IDC_LOGIN_ID && dlg.IsEnabled(IDC_LOGIN) &&
                                              !dlg.IsEnabled(IDC_SEARCH);
                          PressKey(Qt::Key_Escape);
                      });

    EXPECT_TRUE(modalInStartState);
    // FALSE: the framework starts no message loop of its own, so the program ends.
    EXPECT_EQ(result, FALSE);
    // The dialog was a local of InitInstance: nothing may point at it any more.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    EXPECT_TRUE(recorder.Take().empty());
}

}  // namespace
