// The start-up figure: a child process from exec to its dialog painted, the
// program's own start against a bare Qt dialog of the same controls.

#include "StartupFigure.h"

#include "res/resource.h"
#include "shell/platform/Platform.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// In the child: once a dialog has painted, prints the time since the parent started
// it and ends the process.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) {
            done_ = true;
            QTimer::singleShot(0, [] {
                const std::int64_t started = std::atoll(std::getenv("TOMARET_BENCH_T0"));
                std::printf("%lld\n", static_cast<long long>(NowNs() - started));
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

void WatchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

int RunBareDialog(int argc, char** argv)
{
    QApplication application(argc, argv);
    WatchFirstPaint();
    const DialogTemplate* dialogTemplate = FindDialogTemplate(IDD_CATALOG_DIALOG);
    QDialog dialog;
    dialog.setWindowTitle(dialogTemplate->caption);
    const QFontMetrics metrics(dialog.font());
    const double ux = metrics.averageCharWidth() / 4.0;
    const double uy = metrics.height() / 8.0;
    auto menuBar = new QMenuBar(&dialog);
    if (const MenuTemplate* menu = FindMenuTemplate(dialogTemplate->menuId)) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            QMenu* m = menuBar->addMenu(popup.text);
            for (const MenuItemTemplate& item : popup.items)
                item.text ? (void)m->addAction(item.text) : (void)m->addSeparator();
        }
    }
    auto client = new QWidget(&dialog);
    const int top = menuBar->sizeHint().height();
    for (const DialogItemTemplate& item : dialogTemplate->items) {
        QWidget* widget = nullptr;
        const QString text = item.text ? QString::fromUtf8(item.text) : QString();
        switch (item.kind) {
        case ControlClass::Edit:
            if (item.style & ES_MULTILINE)
                widget = new QPlainTextEdit(client);
            else
                widget = new QLineEdit(client);
            break;
        case ControlClass::ListBox:
            widget = new QListView(client);
            break;
        case ControlClass::Button:
            if ((item.style & BS_TYPEMASK) == BS_GROUPBOX)
                widget = new QGroupBox(text, client);
            else
                widget = new QPushButton(text, client);
            break;
        default:
            widget = new QLabel(text, client);
            break;
        }
        widget->setGeometry(int(item.x * ux), int(item.y * uy), int(item.cx * ux), int(item.cy * uy));
    }
    client->setGeometry(0, top, int(dialogTemplate->cx * ux), int(dialogTemplate->cy * uy));
    dialog.setFixedSize(client->width(), top + client->height());
    dialog.show();
    return application.exec();
}

double SpawnStartup(const char* self, const char* kind)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "TOMARET_BENCH_T0=", 17) != 0)
            environment.emplace_back(*e);
    }
    environment.push_back("TOMARET_BENCH_T0=" + std::to_string(NowNs()));
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--startup"), const_cast<char*>(kind), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, &actions, nullptr, args, envp.data()) != 0)
        throw std::runtime_error("could not start the start-up child");
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0)
        throw std::runtime_error(std::string("the start-up child printed nothing: ") + kind);
    return std::atof(buffer) / 1e6;
}
