// SPDX-License-Identifier: GPL-3.0-or-later

// The running operation: its depth of dispatches and waits, its busy pointer, what
// waits for its end, and waiting with painting. A wait polls its socket in short
// slices, and between them the event loop runs with user input excluded, which
// leaves keys and clicks queued until the running handler has returned.

#include "Operation.h"

#include "WaitCursor.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait polls before it lets the windows paint again, and how long work
// that does not wait may go on without a paint pass.
constexpr std::chrono::milliseconds PaintSlice(10);
constexpr std::chrono::milliseconds PaintDue(40);

int g_dispatchDepth = 0;
int g_paintPassDepth = 0;
int g_waitDepth = 0;
bool g_busy = false;
Clock::time_point g_lastPass;
std::vector<std::function<void()>> g_afterOperation;

void BeginBusy()
{
    if (!g_busy) {
        g_busy = true;
        HoldWaitCursor(WaitCursorHolder::Operation, true);
        // What a quick operation changes is painted once, when it ends; the first paint
        // pass comes when the operation has gone on for a slice.
        g_lastPass = Clock::now();
    }
}

void EndBusy()
{
    if (g_busy) {
        g_busy = false;
        HoldWaitCursor(WaitCursorHolder::Operation, false);
    }
}

void OperationEnded()
{
    if (g_waitDepth > 0)
        return;  // a paint pass inside a wait ends no operation
    EndBusy();
    std::vector<std::function<void()>> actions;
    actions.swap(g_afterOperation);
    for (auto& action : actions)
        action();
}

}  // namespace

void PaintPendingWindows()
{
    ++g_paintPassDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // What is due to be repainted is painted now, whether or not its own request has
    // come round yet (it may wait for a timer that a nested loop does not run).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window, &update);
        }
    }
    --g_paintPassDepth;
    g_lastPass = Clock::now();
}

Dispatch::Dispatch()
{
    ++g_dispatchDepth;
}

Dispatch::~Dispatch()
{
    if (--g_dispatchDepth == 0)
        OperationEnded();  // the handler has returned: what waited for it may go
}

bool InDispatch()
{
    return g_dispatchDepth > 0;
}

bool InOperation()
{
    return g_waitDepth > 0 || InDispatch();
}

void PaintIfDue()
{
    // Outside an operation the caller runs the event loop when it likes.
    if (g_paintPassDepth > 0 || !InOperation())
        return;
    BeginBusy();
    if (Clock::now() - g_lastPass >= PaintDue)
        PaintPendingWindows();
}

bool InPaintPass()
{
    return g_paintPassDepth > 0;
}

UINT WaitForSocket(int fd, UINT events, int timeoutMs)
{
    if (fd < 0)
        return events;  // nothing to wait for: the owner's next call finds out why
    ++g_waitDepth;
    BeginBusy();
    const bool unlimited = timeoutMs < 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    pollfd wanted = {fd, 0, 0};
    if (events & WAIT_READ)
        wanted.events |= POLLIN;
    if (events & WAIT_WRITE)
        wanted.events |= POLLOUT;
    if (events & WAIT_EXCEPT)
        wanted.events |= POLLPRI;

    UINT ready = 0;
    for (bool first = true;; first = false) {
        // Poll until the next paint pass is due, or the deadline, whichever is first.
        int slice = 0;
        if (!first) {
            const Clock::time_point now = Clock::now();
            Clock::time_point until = std::max(now, g_lastPass + PaintSlice);
            if (!unlimited)
                until = std::min(until, deadline);
            slice = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
        }
        wanted.revents = 0;
        const int polled = ::poll(&wanted, 1, slice);
        if (polled > 0) {
            if (wanted.revents & (POLLERR | POLLHUP | POLLNVAL))
                ready = events;  // the owner's next call finds out what went wrong
            else
                ready = ((wanted.revents & POLLIN) ? WAIT_READ : 0) | ((wanted.revents & POLLOUT) ? WAIT_WRITE : 0) |
                        ((wanted.revents & POLLPRI) ? WAIT_EXCEPT : 0);
            break;
        }
        if (polled < 0 && errno != EINTR) {
            ready = events;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (!unlimited && now >= deadline)
            break;
        if (now - g_lastPass >= PaintSlice)
            PaintPendingWindows();
    }

    --g_waitDepth;
    if (!InOperation())
        OperationEnded();  // a wait outside any handler is an operation of its own
    return ready;
}

void WhenOperationEnds(std::function<void()> action)
{
    if (InOperation())
        g_afterOperation.push_back(std::move(action));
    else
        action();
}

void PauseBusy()
{
    EndBusy();
}
