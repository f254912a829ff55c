// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the peak of memory, watching paints and message boxes go by, and running
// a child that measures.

#include "Measuring.h"

#include "ChildProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// Measures a GUI from within its own process and starts child processes that measure apart from
// it. The watchers and answerers install themselves as event filters on the application object, so
// they see each event before its widget does, and they return false so that it still goes on. They
// count only what happens after Arm, which therefore comes before the action under test. Answers
// to dialogs are queued with zero timers and run once the event that triggered them has been
// handled.
extern char** environ;

namespace {

// Matches the field at the start of a line, colon included, and strtol skips the blanks and stops
// at the unit: "VmRSS:   5120 kB" gives 5120. A field that is not there gives 0.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return 0;
}

}  // namespace

PeakMemory::PeakMemory()
{
    // Freed heap pages go back to the kernel first; otherwise the measured work could reuse them
    // without the resident set growing.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    base_ = StatusKb("VmRSS:");
}

double PeakMemory::Mb() const
{
    // Both values are in kB: a base of 51200 and a peak of 61440 give 10.0.
    return static_cast<double>(StatusKb("VmHWM:") - base_) / 1024.0;
}

PaintWatch::PaintWatch(QWidget* target) : target_(target)
{
    qApp->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    qApp->removeEventFilter(this);
}

void PaintWatch::Arm(std::function<bool()> ready)
{
    ready_ = std::move(ready);
    painted_ = false;
}

bool PaintWatch::Wait()
{
    const auto start = Clock::now();
    while (!painted_) {
        // The 5 ms limit brings control back regularly, so the deadline below is checked even
        // while events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (MsSince(start) > 10'000)
            return false;
    }
    // The paint event was seen on its way in: let it finish.
    QCoreApplication::processEvents();
    return true;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Testing ready_ itself keeps a paint before the first Arm from calling an empty function,
    // which would throw.
    if (event->type() == QEvent::Paint && watched == target_ && ready_ && ready_())
        painted_ = true;
    return false;
}

BoxAnswerer::BoxAnswerer()
{
    qApp->installEventFilter(this);
}

BoxAnswerer::~BoxAnswerer()
{
    qApp->removeEventFilter(this);
}

void BoxAnswerer::Arm(int boxes)
{
    boxes_ = boxes;
    // A new box may get the address of an earlier one, so the old pointer must not outlast the
    // arming.
    answering_ = nullptr;
    shown_.reset();
}

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (boxes_ == 0 || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
    // A box and its children each get paint events, and all lead to the same window. Only the
    // first may count: after Arm(2), two boxes take boxes_ to 1 and then 0, however often each
    // paints.
    if (!box || box == answering_)
        return false;
    --boxes_;
    answering_ = box;
    // Clicking here would close the box in the middle of its own paint. With the box as context,
    // the timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [this, box] {
        shown_ = Clock::now();  // the box's paint is done
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else if (QPushButton* chosen = box->defaultButton())
            chosen->click();
    });
    return false;
}

PaintGapProbe::PaintGapProbe(QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, 2, 2);
    show();
}

void PaintGapProbe::Start()
{
    running_ = true;
    // The clock starts here, so the wait for the first paint counts as a gap too.
    last_ = Clock::now();
    longest_ = 0;
    update();
}

double PaintGapProbe::Stop()
{
    running_ = false;
    return longest_;
}

void PaintGapProbe::paintEvent(QPaintEvent*)
{
    if (!running_)
        return;
    const auto now = Clock::now();
    // Paints at 4, 9 and 30 ms after Start leave 21 here.
    longest_ = std::max(longest_, MsSince(last_, now));
    last_ = now;
    update();  // again at the next chance
}

FileAnswerer::FileAnswerer()
{
    qApp->installEventFilter(this);
}

FileAnswerer::~FileAnswerer()
{
    qApp->removeEventFilter(this);
}

void FileAnswerer::Arm(std::string path)
{
    path_ = std::move(path);
    armed_ = true;
    accepted_.reset();
}

bool FileAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (!armed_ || event->type() != QEvent::Show || !dialog)
        return false;
    armed_ = false;
    QTimer::singleShot(0, dialog, [this, dialog] {
        dialog->selectFile(QString::fromStdString(path_));
        accepted_ = Clock::now();
        // Invoked by name because accept is protected in QFileDialog. The direct call runs it at
        // once, so the time has to be noted before it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    return false;
}

std::string RunChild(const std::string& program, const std::vector<std::string>& arguments, bool stamped)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string stampPrefix = std::string(StartStampVariable) + "=";
    std::vector<std::string> environment;
    // A stamp this process was itself given is left out, so the child sees its own or none.
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, stampPrefix.c_str(), stampPrefix.size()) != 0)
            environment.emplace_back(*e);
    }
    std::vector<std::string> argumentTexts = {program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentTexts)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The stamp comes last, once everything else is ready.
    if (stamped)
        environment.push_back(stampPrefix + std::to_string(SteadyNs()));
    // These pointers lead into the strings of environment, so they are taken only after its last
    // push_back, which may move them.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop below would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("could not start " + program);
    }
    std::string output;
    char buffer[256];
    // Reading comes before waitpid: a child that fills the pipe blocks until someone reads, and
    // would never exit.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (output.empty())
        throw std::runtime_error("the child printed nothing: " + program + (arguments.empty() ? "" : " " + arguments[0]));
    return output;
}

std::string SelfProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string ProgramBeside(const std::string& name)
{
    return (std::filesystem::path(SelfProgram()).parent_path() / name).string();
}
