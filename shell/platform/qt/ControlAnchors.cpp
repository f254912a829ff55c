// SPDX-License-Identifier: GPL-3.0-or-later

// The controls' places as the dialog grows, from their anchors.

#include "ControlAnchors.h"

#include <QWidget>

#include <algorithm>

namespace {

// An edge's share of the growth, in whole pixels.
int Share(int growth, BYTE percent)
{
    return (growth * percent + 50) / 100;
}

}  // namespace

ControlAnchors::ControlAnchors(std::span<const DialogItemAnchors> anchors,
                               const std::vector<std::unique_ptr<HWND__>>& controls, const QWidget& client)
{
    const std::size_t count = std::min(anchors.size(), controls.size());
    for (std::size_t i = 0; i < count; ++i) {
        QWidget* widget = controls[i]->widget;
        if (widget)
            controls_.push_back({widget, QRect(widget->mapTo(&client, QPoint(0, 0)), widget->size()), anchors[i]});
    }
}

QRect ControlAnchors::PlaceOf(const Anchored& control, QSize growth) const
{
    const QRect& at = control.atTemplateSize;
    const DialogItemAnchors& edges = control.anchors;
    return QRect(QPoint(at.left() + Share(growth.width(), edges.left), at.top() + Share(growth.height(), edges.top)),
                 QPoint(at.right() + Share(growth.width(), edges.right),
                        at.bottom() + Share(growth.height(), edges.bottom)));
}

void ControlAnchors::Place(QSize growth) const
{
    for (const Anchored& control : controls_) {
        if (!control.widget)
            continue;
        // A control inside a group box is placed from the box's own new place.
        QPoint parentCorner;
        const auto parent = std::find_if(controls_.begin(), controls_.end(), [&](const Anchored& other) {
            return other.widget && other.widget == control.widget->parentWidget();
        });
        if (parent != controls_.end())
            parentCorner = PlaceOf(*parent, growth).topLeft();
        control.widget->setGeometry(PlaceOf(control, growth).translated(-parentCorner));
    }
}
