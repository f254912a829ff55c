// SPDX-License-Identifier: GPL-3.0-or-later

// The scrolling frame of a dialog's client area.

#include "ClientScrollArea.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Room left beside a control brought into sight, where the part on show has it.
constexpr int Margin = 8;

// Scrolls the least that brings the stretch from `start`, `length` long, into the
// part on show, `shown` long: all of it, or its first `shown` pixels.
void BringIntoSight(QScrollBar& bar, int start, int length, int shown)
{
    if (length + 2 * Margin <= shown) {
        start -= Margin;
        length += 2 * Margin;
    }
    length = std::min(length, shown);
    if (start < bar.value())
        bar.setValue(start);
    else if (start + length > bar.value() + shown)
        bar.setValue(start + length - shown);
}

}  // namespace

ClientScrollArea::ClientScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            BringIntoSight(*now);
    });
}

void ClientScrollArea::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

bool ClientScrollArea::focusNextPrevChild(bool next)
{
    // The focus change itself brings the control into sight: Qt's scroll area would
    // scroll again, to the text cursor alone.
    return QWidget::focusNextPrevChild(next);
}

void ClientScrollArea::BringIntoSight(const QWidget& control)
{
    const QPoint corner = control.mapTo(widget(), QPoint(0, 0));
    ::BringIntoSight(*horizontalScrollBar(), corner.x(), control.width(), viewport()->width());
    ::BringIntoSight(*verticalScrollBar(), corner.y(), control.height(), viewport()->height());
}
