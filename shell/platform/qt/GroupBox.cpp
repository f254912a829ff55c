// SPDX-License-Identifier: GPL-3.0-or-later

// A group box that copies its frame and title from a picture of them.

#include "GroupBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

void GroupBox::paintEvent(QPaintEvent* event)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatio();
    Look* look = nullptr;
    for (Look& known : looks_) {
        if (known.Is(option, ratio))
            look = &known;
    }
    if (!look) {
        // The look painted longest ago makes way.
        look = &looks_[lastUsed_ == 0 ? 1 : 0];
        *look = Look{option, ratio, QPixmap()};
        lastUsed_ = look == &looks_[0] ? 0 : 1;
        QPainter painter(this);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        return;
    }
    lastUsed_ = look == &looks_[0] ? 0 : 1;
    if (look->picture.isNull()) {
        look->picture = QPixmap(option.rect.size() * ratio);
        look->picture.setDevicePixelRatio(ratio);
        look->picture.fill(Qt::transparent);
        QPainter painter(&look->picture);
        // What a painter on the box itself starts with.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setLayoutDirection(layoutDirection());
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    }
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawPixmap(area, look->picture, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void GroupBox::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        looks_ = {};  // the style draws from these too
        break;
    default:
        break;  // a new state or size is a new look
    }
    QGroupBox::changeEvent(event);
}

bool GroupBox::Look::Is(const QStyleOptionGroupBox& other, qreal otherRatio) const
{
    return !option.rect.isEmpty() && option.state == other.state && option.rect == other.rect &&
           option.text == other.text && ratio == otherRatio;
}
