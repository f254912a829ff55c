// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <signal.h>

#include <vector>

class StandInViewer {
public:
    // Writes `directory`/xchm, which appends its process id to `directory`/pids,
    // and then its argument count and its arguments, one a line, to
    // `directory`/calls.
    explicit StandInViewer(const QString& directory)
        : script_(QDir(directory).filePath("xchm")),
          record_(QDir(directory).filePath("calls")),
          pids_(QDir(directory).filePath("pids"))
    {
        QFile file(script_);
        if (!file.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << script_.toStdString();
            return;
        }
        // The folder is the test's own temporary one, whose name holds no quote.
        // The process id first: once a call is recorded, its viewer is known.
        file.write("#!/bin/sh\necho $$ >>'" + pids_.toUtf8() + "'\n");
        file.write("printf '%s\\n' \"$#\" \"$@\" >>'" + record_.toUtf8() + "'\n");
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

    // Waits until every viewer started so far has ended. Help brings a viewer that
    // still runs forward instead of starting another, so a test that wants a new
    // start waits for the last one to end first.
    bool WaitUntilEnded(int timeoutMs = 10000) const
    {
        for (int waited = 0; waited < timeoutMs; waited += 20) {
            if (!AnyRunning())
                return true;
            QTest::qWait(20);
        }
        return !AnyRunning();
    }

private:
    bool AnyRunning() const
    {
        QFile file(pids_);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const pid_t pid = line.toInt();
            if (pid <= 0 || kill(pid, 0) != 0)
                continue;
            // One that has ended but is not yet reaped by its new parent has ended.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (stat.open(QIODevice::ReadOnly)) {
                const QByteArray fields = stat.readAll();
                const qsizetype afterName = fields.lastIndexOf(')');
                if (afterName >= 0 && fields.mid(afterName + 2, 1) == "Z")
                    continue;
            }
            return true;
        }
        return false;
    }

    QString script_;
    QString record_;
    QString pids_;
};
