// SPDX-License-Identifier: GPL-3.0-or-later

// Help through a viewer found on the PATH: a stand-in viewer records what it was
// given. Each case runs in a process of its own, since the viewer is looked for
// once per process.

#include "shell/platform/HtmlHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "html_help_test";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
};

const testing::Environment* const g_qt = testing::AddGlobalTestEnvironment(new QtEnvironment);

// A viewer named xchm that appends each of its arguments, one a line, to a log.
void WriteStandInViewer(const QString& directory, const QString& log)
{
    QFile script(directory + "/xchm");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList ReadLog(const QString& log, qsizetype lines)
{
    QStringList read;
    // The viewer runs detached: wait a little for it to have written.
    for (int i = 0; i < 100; ++i) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            read = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (read.size() >= lines)
                break;
        }
        QTest::qWait(50);
    }
    return read;
}

TEST(HtmlHelp, StartsTheViewerWithTheFileFoundEachTime)
{
    QTemporaryDir bin, work;
    const QString log = bin.filePath("viewer.log");
    WriteStandInViewer(bin.path(), log);
    qputenv("PATH", bin.path().toUtf8());
    ASSERT_TRUE(QDir::setCurrent(work.path()));

    // Found nowhere: the bare name goes to the viewer, which reports it.
    EXPECT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(ReadLog(log, 1), QStringList({"tomaret.chm"}));

    // In the program's share folder, where it is installed: PREFIX/share/NAME
    // beside PREFIX/bin/NAME.
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString shareDir = programDir.filePath("../share/" + QCoreApplication::applicationName());
    ASSERT_FALSE(QFile::exists(shareDir));
    ASSERT_TRUE(QDir().mkpath(shareDir));
    const QString inShare = QDir::cleanPath(QDir(shareDir).filePath("tomaret.chm"));
    QFile(inShare).open(QIODevice::WriteOnly);
    EXPECT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(ReadLog(log, 2).value(1), inShare);

    // Beside the program, which comes before the share folder.
    const QString besideProgram = programDir.filePath("tomaret.chm");
    ASSERT_FALSE(QFile::exists(besideProgram));
    QFile(besideProgram).open(QIODevice::WriteOnly);
    EXPECT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(ReadLog(log, 3).value(2), besideProgram);
    QDir(shareDir).removeRecursively();
    QDir().rmdir(programDir.filePath("../share"));  // if this test made it

    // The current directory comes first; a name with a space stays one argument.
    QFile(work.filePath("tomaret.chm")).open(QIODevice::WriteOnly);
    QFile(work.filePath("my help.chm")).open(QIODevice::WriteOnly);
    EXPECT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_NE(HtmlHelpA(nullptr, "my help.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    QFile::remove(besideProgram);
    const QStringList calls = ReadLog(log, 5);
    EXPECT_EQ(calls.value(3), QDir(work.path()).filePath("tomaret.chm"));
    EXPECT_EQ(calls.value(4), QDir(work.path()).filePath("my help.chm"));
    EXPECT_EQ(calls.size(), 5);
}

TEST(HtmlHelp, WithoutViewerDoesNothingAndLooksOnlyOnce)
{
    QTemporaryDir bin;
    const QString log = bin.filePath("viewer.log");
    qputenv("PATH", bin.path().toUtf8());
    EXPECT_EQ(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);

    // A viewer that turns up later is not looked for again.
    WriteStandInViewer(bin.path(), log);
    EXPECT_EQ(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(log));
}

}  // namespace
