#pragma once

// The catalog benchmark's instruments: the peak of memory during one operation, the
// moment a widget has painted, and a message box answered once it has painted.

#include "Figures.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// The peak of the resident set from construction on, above where it began.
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
