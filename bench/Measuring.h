// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog benchmark's instruments: the peak of memory during one operation, the
// moment a widget has painted, the longest wait between two chances to paint,
// message boxes answered once they have painted, a file dialog answered with a
// file, and a child process that measures one thing and prints it.

#include "Figures.h"

#include <QObject>
#include <QWidget>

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

// A tiny widget in a window that asks to be painted again each time it is, and
// notes the longest time between two of its paints while it runs.
class PaintGapProbe : public QWidget {
public:
    explicit PaintGapProbe(QWidget* parent);
    void Start();
    // The longest gap since Start, in milliseconds.
    double Stop();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool running_ = false;
    Clock::time_point last_;
    double longest_ = 0;
};

// Answers the next `boxes` message boxes, each once it has painted, with its OK
// button or else its default one (an import's confirmation: Import), noting when
// the last of them was shown.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer();
    ~BoxAnswerer() override;
    void Arm(int boxes = 1);
    std::optional<Clock::time_point> Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int boxes_ = 0;
    QObject* answering_ = nullptr;  // the box whose answer is on its way
    std::optional<Clock::time_point> shown_;
};

// Answers the next file dialog with this file, noting when it accepted it: where
// the work behind a command that asks for a file begins.
class FileAnswerer : public QObject {
public:
    FileAnswerer();
    ~FileAnswerer() override;
    void Arm(std::string path);
    std::optional<Clock::time_point> Accepted() const { return accepted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string path_;
    bool armed_ = false;
    std::optional<Clock::time_point> accepted_;
};
// Runs the program with the arguments, the benchmark's environment and, when
// stamped, the moment it was started (ChildProcess.h), and gives what it printed.
std::string RunChild(const std::string& program, const std::vector<std::string>& arguments, bool stamped = false);

// The benchmark's own program, as the kernel names it, and a program beside it.
std::string SelfProgram();
std::string ProgramBeside(const std::string& name);
