// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's notes kept quiet, and watching for the first paint of a dialog in a child.

#include "ChildProcess.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.contains("propagateSizeHints") ||
        message.contains("XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) {
            done_ = true;
            // Once the paint event has been handled: the dialog is on the screen.
            QTimer::singleShot(0, [] {
                const char* stamp = std::getenv(StartStampVariable);
                const std::int64_t started = stamp ? std::atoll(stamp) : SteadyNs();
                std::printf("%lld\n", static_cast<long long>(SteadyNs() - started));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

void QuietQtNotes()
{
    qInstallMessageHandler(QuietMessages);
}

std::int64_t SteadyNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void WatchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}
