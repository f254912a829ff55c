#pragma once

// A stand-in for the viewer of compiled help: a script named xchm that records the
// arguments of every start, so a test sees what Help > Contents and F1 asked for.
// The program looks for its viewer once per process, so each test program puts the
// stand-in (or nothing) on PATH before its first request for help.

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

class StandInViewer {
public:
    // Writes `directory`/xchm, which appends its argument count and then its
    // arguments, one a line, to `directory`/calls.
    explicit StandInViewer(const QString& directory)
        : script_(QDir(directory).filePath("xchm")), record_(QDir(directory).filePath("calls"))
    {
        QFile file(script_);
        if (!file.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << script_.toStdString();
            return;
        }
        // The folder is the test's own temporary one, whose name holds no quote.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >>'" + record_.toUtf8() + "'\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The arguments of each start so far, in order.
    std::vector<QStringList> Calls() const
    {
        std::vector<QStringList> calls;
        QFile file(record_);
        if (!file.open(QIODevice::ReadOnly))
            return calls;
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size();) {
            const qsizetype count = lines[i++].toLongLong();
            calls.push_back(lines.mid(i, count));
            i += count;
        }
        return calls;
    }

    // Waits until the viewer was started `count` times in all; the viewer runs
    // detached, so its record comes a moment after the request.
    bool WaitForCalls(size_t count, int timeoutMs = 10000) const
    {
        for (int waited = 0; Calls().size() < count && waited < timeoutMs; waited += 20)
            QTest::qWait(20);
        return Calls().size() == count;
    }

    bool WasEverStarted() const { return QFile::exists(record_); }

private:
    QString script_;
    QString record_;
};
