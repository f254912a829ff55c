// SPDX-License-Identifier: GPL-3.0-or-later

// The checks of a dialog's window on the display: its layout, its frames, and
// whether every control can be seen.

#include "WindowChecks.h"

#include "shell/platform/qt/DialogUnits.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/qt/WindowHandle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// A control's text without its mnemonic marks, as it is drawn.
QString Shown(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

std::string Name(const QWidget& widget)
{
    QString text;
    if (auto label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (auto button = qobject_cast<const QPushButton*>(&widget))
        text = button->text();
    else if (auto box = qobject_cast<const QGroupBox*>(&widget))
        text = box->title();
    return widget.metaObject()->className() + (" \"" + Shown(text) + "\"").toStdString() +
           (widget.accessibleName().isEmpty() ? "" : " (" + widget.accessibleName().toStdString() + ")");
}

// What a picture would show cut or hidden: a text that does not fit its control,
// two controls over each other, a control that its parent clips.
std::vector<std::string> LayoutFaults(QDialog& window, HWND dialog)
{
    std::vector<std::string> faults;
    const QList<QWidget*> controls = ControlWidgetsOfDialog(dialog);
    for (QWidget* control : controls) {
        if (!control->isVisible())
            continue;
        const QFontMetrics metrics(control->font());
        const QRect inside = control->contentsRect();
        if (auto label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull()) {
            const QRect needed =
                metrics.boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, Shown(label->text()));
            if (needed.width() > inside.width() || needed.height() > inside.height())
                faults.push_back(Name(*label) + " needs " + std::to_string(needed.width()) + "x" +
                                 std::to_string(needed.height()) + " and has " + std::to_string(inside.width()) + "x" +
                                 std::to_string(inside.height()));
        } else if (auto button = qobject_cast<QPushButton*>(control)) {
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            if (metrics.horizontalAdvance(Shown(button->text())) + ButtonTextMargin(button) > button->width() ||
                metrics.height() + 2 * frame > button->height())
                faults.push_back(Name(*button) + " is too small for its text");
        } else if (auto box = qobject_cast<QGroupBox*>(control)) {
            if (metrics.horizontalAdvance(box->title()) > box->width())
                faults.push_back(Name(*box) + " is too narrow for its title");
        } else if (auto edit = qobject_cast<QLineEdit*>(control)) {
            if (metrics.height() > edit->height())
                faults.push_back(Name(*edit) + " is lower than a line of text");
        }
        QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            faults.push_back(Name(*control) + " reaches outside " + Name(*parent));
    }

    // Two controls overlap unless one holds the other, as a group box does.
    for (qsizetype a = 0; a < controls.size(); ++a) {
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
            QWidget* first = controls[a];
            QWidget* second = controls[b];
            if (!first->isVisible() || !second->isVisible() || first->isAncestorOf(second) ||
                second->isAncestorOf(first))
                continue;
            const QRect one(first->mapTo(&window, QPoint(0, 0)), first->size());
            const QRect other(second->mapTo(&window, QPoint(0, 0)), second->size());
            if (one.intersects(other))
                faults.push_back(Name(*first) + " overlaps " + Name(*second));
        }
    }
    return faults;
}

std::string Text(const QRect& rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) +
           "," + std::to_string(rect.y());
}

namespace {

// The part of a control that its parents leave on show, in the window's coordinates.
QRect ShownPart(const QWidget& control, const QWidget& window)
{
    QRect shown(control.mapTo(&window, QPoint(0, 0)), control.size());
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
    return shown;
}

// A frame's line stands out from the window's colour and from the colour inside the
// control alike (a group box's shading or the list's background does not).
bool LooksLikeFrame(QRgb pixel, const QWidget& control)
{
    const QPalette::ColorGroup group = control.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const auto unlike = [pixel](const QColor& colour) { return std::abs(qGray(pixel) - qGray(colour.rgb())) >= 40; };
    const QPalette& palette = control.palette();
    return unlike(palette.color(group, QPalette::Window)) && unlike(palette.color(group, QPalette::Base));
}

// The frame the client area scrolls in, or null for a client area that does not.
QAbstractScrollArea* ScrollAreaOf(const QWidget& client)
{
    QWidget* viewport = client.parentWidget();
    return viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
}

}  // namespace

// Every control with a border shows its frame on all four sides, in the picture of
// the window as the screen shows it: along the middle half of each side, the
// control's two outermost pixels of the screen hold a line of the frame. A side
// painted over, or drawn where the control is clipped, shows none there.
std::vector<std::string> FrameFaults(QDialog& window, HWND dialog, const QImage& shown)
{
    std::vector<std::string> faults;
    const qreal scale = window.devicePixelRatio();
    for (QWidget* control : ControlWidgetsOfDialog(dialog)) {
        const HWND handle = HandleOfWidget(control);
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!handle || !(handle->style & WS_BORDER) || !control->isVisible() || ShownPart(*control, window) != place)
            continue;  // frameless, or scrolled partly out of sight
        const QRectF device(QPointF(place.topLeft()) * scale, QSizeF(place.size()) * scale);
        const int left = int(std::floor(device.left())), top = int(std::floor(device.top()));
        const int right = int(std::ceil(device.right())) - 1, bottom = int(std::ceil(device.bottom())) - 1;
        struct Side {
            const char* name;
            bool across;  // a side that runs across the picture, so the band goes down
            int outer;    // the outermost pixel's row or column
            int inward;   // +1 or -1
        };
        const Side sides[] = {{"left", false, left, +1}, {"right", false, right, -1},
                              {"top", true, top, +1}, {"bottom", true, bottom, -1}};
        for (const Side& side : sides) {
            const int from = side.across ? left : top, to = side.across ? right : bottom;
            const int length = to - from + 1;
            int samples = 0, framed = 0;
            for (int along = from + length / 4; along <= to - length / 4; ++along) {
                ++samples;
                for (int depth = 0; depth < 2; ++depth) {
                    const int across = side.outer + side.inward * depth;
                    const QPoint pixel = side.across ? QPoint(along, across) : QPoint(across, along);
                    if (shown.valid(pixel) && LooksLikeFrame(shown.pixel(pixel), *control)) {
                        ++framed;
                        break;
                    }
                }
            }
            if (samples == 0 || framed * 10 < samples * 9)
                faults.push_back(Name(*control) + " shows no frame on its " + side.name + " side (" +
                                 std::to_string(framed) + " of " + std::to_string(samples) + " pixels)");
        }
    }
    return faults;
}

std::vector<std::string> ReachFaults(QDialog& window, HWND dialog)
{
    std::vector<std::string> faults;
    const QRect room = window.screen()->availableGeometry();
    if (!room.contains(window.frameGeometry()))
        faults.push_back("the window (" + Text(window.frameGeometry()) +
                         ") reaches out of the screen's available area (" + Text(room) + ")");

    // Each control lies inside the client area (LayoutFaults), which is on show or
    // can be scrolled to, in both ways.
    const QWidget& client = *ClientAreaOfDialog(dialog);
    const QAbstractScrollArea* scroller = ScrollAreaOf(client);
    const QWidget& shownArea = scroller ? *scroller->viewport() : window;
    if (ShownPart(shownArea, window) != QRect(shownArea.mapTo(&window, QPoint(0, 0)), shownArea.size()))
        faults.push_back("the client area's frame is cut off by the window");
    struct Way {
        const char* name;
        int needed, shown;
        const QScrollBar* bar;
    };
    const Way ways[] = {
        {"across", client.width(), shownArea.width(), scroller ? scroller->horizontalScrollBar() : nullptr},
        {"down", client.height(), shownArea.height(), scroller ? scroller->verticalScrollBar() : nullptr},
    };
    for (const Way& way : ways) {
        if (way.needed <= way.shown)
            continue;
        if (!way.bar || !way.bar->isVisible() || way.bar->maximum() - way.bar->minimum() < way.needed - way.shown)
            faults.push_back("the client area is " + std::to_string(way.needed) + " pixels " + way.name + ", " +
                             std::to_string(way.shown) + " are on show, and no scroll bar reaches the rest");
    }
    return faults;
}

std::vector<std::string> FocusFaults(QDialog& window, HWND dialog)
{
    std::vector<std::string> faults;
    const QWidget& client = *ClientAreaOfDialog(dialog);
    const QAbstractScrollArea* scroller = ScrollAreaOf(client);
    const QWidget& shownArea = scroller ? *scroller->viewport() : client;
    QWidget* const start = QApplication::focusWidget();
    std::vector<QWidget*> reached;
    for (QWidget* focus = start; focus && window.isAncestorOf(focus) && reached.size() < 100;
         focus = QApplication::focusWidget()) {
        if (!reached.empty() && focus == start)
            break;
        reached.push_back(focus);
        // As much of the control as the part on show holds.
        const QRect place(focus->mapTo(&shownArea, QPoint(0, 0)), focus->size());
        const QRect inSight = place & shownArea.rect();
        if (inSight.width() < std::min(place.width(), shownArea.width()) ||
            inSight.height() < std::min(place.height(), shownArea.height()))
            faults.push_back(Name(*focus) + " has the focus out of sight (" + Text(place) + " of " +
                             Text(shownArea.rect()) + ")");
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
    }
    for (QWidget* control : ControlWidgetsOfDialog(dialog)) {
        const HWND handle = HandleOfWidget(control);
        const bool tabStop = handle && (handle->style & WS_TABSTOP) && control->isVisible() && control->isEnabled() &&
                             (control->focusPolicy() & Qt::TabFocus);
        if (tabStop && std::find(reached.begin(), reached.end(), control) == reached.end())
            faults.push_back(Name(*control) + " is a tab stop that Tab never reaches");
    }
    return faults;
}
