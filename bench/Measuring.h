// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog benchmark's instruments: the peak of memory during one operation, the
// moment a widget has painted, a message box answered once it has painted, and a
// child process that measures one thing and prints it.

#include "Figures.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// The peak of the resident set from construction on, above where it began. Measure
// each side in a process of its own (RunChild): in one process, memory that one run
// freed but the allocator could not give back is counted in the next run's peak.
class PeakMemory {
public:
    PeakMemory();
    double Mb() const;

private:
    long base_;
};

// Waits for a widget to have painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* target);
    ~PaintWatch() override;

    // From now on, the next paint of the target once `ready` holds counts.
    void Arm(std::function<bool()> ready);
    // Runs the event loop until that paint has been done; false after ten seconds.
    bool Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    std::function<bool()> ready_;
    bool painted_ = false;
};

// Answers the next message box once it has painted, with its OK button, noting when
// it was shown and when OK was pressed.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer();
    ~BoxAnswerer() override;
    void Arm();
    std::optional<Clock::time_point> Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed_ = false;
    std::optional<Clock::time_point> shown_;
};

// Runs the program with the arguments, the benchmark's environment and, when
// stamped, the moment it was started (ChildProcess.h), and gives what it printed.
std::string RunChild(const std::string& program, const std::vector<std::string>& arguments, bool stamped = false);

// The benchmark's own program, as the kernel names it, and a program beside it.
std::string SelfProgram();
std::string ProgramBeside(const std::string& name);
