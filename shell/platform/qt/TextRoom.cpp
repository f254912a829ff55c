// SPDX-License-Identifier: GPL-3.0-or-later

// A text's room: the width it needs, the free space beside a label, and the strip
// that widens the dialog.

#include "TextRoom.h"

#include "Mnemonics.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

bool OnSameRow(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool IsEditOrList(WindowKind kind)
{
    return kind == WindowKind::Edit || kind == WindowKind::MultiLineEdit || kind == WindowKind::ListBox;
}

// The width a control's text needs in its font, or 0 for a control with no text to
// fit: an edit, an icon, a static of several lines (whose text wraps).
int NeededWidth(const HWND__& control)
{
    QWidget* widget = control.widget;
    const QFontMetrics metrics(widget->font());
    if (auto label = qobject_cast<QLabel*>(widget)) {
        if (!label->pixmap().isNull() || label->text().isEmpty() || label->height() >= 2 * metrics.height())
            return 0;
        return metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), int(label->alignment()),
                                    label->text())
            .width();
    }
    if (auto button = qobject_cast<QPushButton*>(widget))
        return metrics.horizontalAdvance(WithoutMnemonics(button->text())) + ButtonTextMargin(button);
    if (auto box = qobject_cast<QGroupBox*>(widget); box && !box->title().isEmpty())
        return metrics.horizontalAdvance(box->title()) + ButtonTextMargin(box);
    return 0;
}

// The smallest group box that holds the place, or null.
const QWidget* BoxAround(const std::vector<std::unique_ptr<HWND__>>& controls, const QRect& place)
{
    const QWidget* around = nullptr;
    for (const auto& control : controls) {
        const QWidget* box = control->widget;
        if (control->kind != WindowKind::GroupBox || box->geometry() == place || !box->geometry().contains(place))
            continue;
        if (!around || box->width() * box->height() < around->width() * around->height())
            around = box;
    }
    return around;
}

// How far a label that ends where the edit or list it names begins may grow to the
// left: up to a gap from the nearest control on its row, or from the inside of its
// group box; 0 for any other label.
int RoomOnTheLeft(const std::vector<std::unique_ptr<HWND__>>& controls, const HWND__& label, int gap)
{
    const QRect place = label.widget->geometry();
    const bool namesTheNext = std::any_of(controls.begin(), controls.end(), [&](const auto& control) {
        const QRect other = control->widget->geometry();
        return IsEditOrList(control->kind) && OnSameRow(place, other) && other.left() > place.right() &&
               other.left() - place.right() <= 2 * gap;
    });
    if (!namesTheNext)
        return 0;
    const QWidget* box = BoxAround(controls, place);
    int limit = box ? box->geometry().left() + gap : gap;
    for (const auto& control : controls) {
        const QRect other = control->widget->geometry();
        if (control.get() != &label && control->widget != box && OnSameRow(place, other) &&
            other.right() < place.left())
            limit = std::max(limit, other.right() + 1 + gap);
    }
    return std::max(0, place.left() - limit);
}

// A strip `width` pixels wide put into the dialog at x: what begins there or right of
// it moves over, and what stands across it widens.
void PutStrip(const std::vector<std::unique_ptr<HWND__>>& controls, int x, int width)
{
    for (const auto& control : controls) {
        QWidget* widget = control->widget;
        QRect place = widget->geometry();
        if (place.left() >= x)
            place.translate(width, 0);
        else if (place.left() + place.width() > x)
            place.setWidth(place.width() + width);
        else
            continue;
        widget->setGeometry(place);
    }
}

}  // namespace

int GiveTextsRoom(const std::vector<std::unique_ptr<HWND__>>& controls, const DialogUnits& units)
{
    const int gap = units.baseX;  // four dialog units, the template's own smallest margin
    int growth = 0;
    for (const auto& control : controls) {
        QWidget* widget = control->widget;
        int missing = NeededWidth(*control) - widget->width();
        if (missing <= 0)
            continue;
        if (control->kind == WindowKind::Static) {
            const int left = std::min(missing, RoomOnTheLeft(controls, *control, gap));
            widget->setGeometry(widget->geometry().adjusted(-left, 0, 0, 0));
            missing -= left;
        }
        if (missing <= 0)
            continue;
        // A group box's title widens the box from within; any other text, from its end.
        const QRect place = widget->geometry();
        const int x = control->kind == WindowKind::GroupBox ? place.right() : place.left() + place.width();
        PutStrip(controls, x, missing);
        if (control->kind != WindowKind::GroupBox)
            widget->setGeometry(place.adjusted(0, 0, missing, 0));
        growth += missing;
    }
    return growth;
}
