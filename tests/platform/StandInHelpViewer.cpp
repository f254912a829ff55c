// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for a help viewer on a real display: it shows a window, appends its
// process id and arguments to the file that STAND_IN_VIEWER_LOG names, one line
// for each start, and runs until it is ended.

#include <QApplication>
#include <QFile>
#include <QLabel>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("stand-in help viewer"));
    window.resize(300, 200);
    window.show();

    QFile log(QString::fromLocal8Bit(qgetenv("STAND_IN_VIEWER_LOG")));
    if (!log.open(QIODevice::Append))
        return 1;
    QByteArray line = QByteArray::number(getpid());
    for (const QString& argument : QApplication::arguments().mid(1))
        line += ' ' + argument.toUtf8();
    log.write(line + '\n');
    log.close();
    return application.exec();
}
