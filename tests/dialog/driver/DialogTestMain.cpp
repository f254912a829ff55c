// The main of every dialog test program: the application the dialogs need, the
// program's resources, and the socket link that lets a test cut the server off.

#include "StoppedServer.h"

#include "res/TomaretResources.h"
#include "shell/platform/Resources.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RedirectServerSocket();  // before the first connection, which reads MYSQL_UNIX_PORT
    QApplication application(argc, argv);
    AfxSetResourceHandle(TomaretResources());
    return RUN_ALL_TESTS();
}
