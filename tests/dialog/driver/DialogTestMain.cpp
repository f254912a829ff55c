// SPDX-License-Identifier: GPL-3.0-or-later

// The main of every dialog test program: the application the dialogs need, the
// program's resources in the user's language, and the socket link that lets a test
// cut the server off.

#include "MessageBoxRecorder.h"
#include "StoppedServer.h"

#include "res/TomaretResources.h"
#include "shell/platform/Resources.h"
#include "shell/platform/qt/QtBridge.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RedirectServerSocket();  // before the first connection, which reads MYSQL_UNIX_PORT
    QApplication application(argc, argv);
    AfxSetResourceHandle(TomaretResources());
    // The language that LC_ALL, LC_MESSAGES or LANG names, from the build's translations.
    SetTestLanguage(LoadLanguageFrom(QStringLiteral(TOMARET_TRANSLATIONS_DIR)));
    return RUN_ALL_TESTS();
}
