// SPDX-License-Identifier: GPL-3.0-or-later

// The progress window: a small dialog with a label, a bar and Cancel, shown without
// a modal loop of its own, since the work runs in the handler that made it.

#include "shell/platform/ProgressWindow.h"
#include "shell/platform/UserText.h"

#include "Operation.h"
#include "TextConversion.h"
#include "WindowHandle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Reports the progress of work that runs in the caller and lets the user cancel it. The caller's
// repeated Step calls drive everything: the first one 500 ms or more after construction builds the
// dialog, and from then on they update it and let Qt handle events, 40 ms or more apart. Cancel,
// Escape and closing set one flag, which nothing here acts on: the caller must stop when Step
// returns false. While the dialog exists, an event filter on the whole application keeps input
// from other windows.
constexpr std::chrono::milliseconds ShowAfter(500);
constexpr std::chrono::milliseconds InputDue(40);

// Close counts as input, so the user cannot close another window while the work runs; paint and
// timer events are not listed and pass.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

struct CProgressWindow::Window : QObject {
    QWidget* owner;
    QString caption;
    Clock::time_point started = Clock::now();
    // Starts from `started`, so it must be declared after it; the Step that shows the dialog thus
    // finds input due and handles events at once.
    Clock::time_point lastInput = started;
    QDialog* dialog = nullptr;  // made when it is first shown
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;
    bool cancelled = false;

    Window(QWidget* ownerWidget, QString title) : owner(ownerWidget), caption(std::move(title)) {}
    ~Window() override
    {
        if (dialog) {
            qApp->removeEventFilter(this);
            delete dialog;
        }
    }

    void Show()
    {
        dialog = new QDialog(owner ? owner->window() : nullptr);
        dialog->setWindowTitle(caption);
        auto* layout = new QVBoxLayout(dialog);
        label = new QLabel(dialog);
        bar = new QProgressBar(dialog);
        bar->setMinimumWidth(320);
        auto* cancel = new QPushButton(FromNarrow(UserText::Tr("Cancel")), dialog);
        layout->addWidget(label);
        layout->addWidget(bar);
        layout->addWidget(cancel, 0, Qt::AlignRight);
        QObject::connect(cancel, &QPushButton::clicked, dialog, [this] { cancelled = true; });
        QObject::connect(dialog, &QDialog::rejected, dialog, [this] { cancelled = true; });
        qApp->installEventFilter(this);
        dialog->show();
        dialog->activateWindow();
        PauseBusy();  // the window takes input while it is up
    }

    // Input for the progress window goes through; every other window's is dropped.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // Input that Qt delivers to a non-widget object, such as a QWindow, passes here and is
        // judged when it reaches a widget.
        if (!IsUserInput(event->type()) || !target->isWidgetType())
            return false;
        QWidget* widget = static_cast<QWidget*>(target);
        if (widget->window() == dialog) {
            // The close is ignored, so the dialog stays up until the caller ends the work and
            // destroys this object.
            if (event->type() == QEvent::Close && widget == dialog) {
                cancelled = true;
                event->ignore();
                return true;
            }
            return false;
        }
        return true;
    }
};

CProgressWindow::CProgressWindow(CWnd& owner, LPCSTR caption)
    : window_(std::make_unique<Window>(owner.m_hWnd ? owner.m_hWnd->widget.data() : nullptr,
                                       FromNarrow(caption ? caption : "")))
{
}

CProgressWindow::~CProgressWindow() = default;

bool CProgressWindow::Step(LPCSTR text, std::uint64_t done, std::uint64_t total)
{
    Window& window = *window_;
    const Clock::time_point now = Clock::now();
    if (!window.dialog && now - window.started >= ShowAfter)
        window.Show();
    if (window.dialog) {
        window.label->setText(FromNarrow(text ? text : ""));
        if (total > 0) {
            window.bar->setRange(0, 1000);
            // `done` is capped at `total`: 3 of 8 gives 375, 9 of 8 gives 1000.
            window.bar->setValue(static_cast<int>(std::min<std::uint64_t>(done, total) * 1000 / total));
        } else {
            window.bar->setRange(0, 0);  // a bar that moves without an end
        }
        if (now - window.lastInput >= InputDue) {
            // Set before events run, so that a Step called from one of their handlers does not
            // handle events again at once.
            window.lastInput = now;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            PaintPendingWindows();
        }
    } else {
        PaintIfDue();
    }
    return !window.cancelled;
}

bool CProgressWindow::Cancelled() const
{
    return window_->cancelled;
}
