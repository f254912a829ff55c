// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where each control of a dialog stands as the dialog grows. The template gives
// every place at the template's own size, and the smallest; the anchors give how
// far each edge of a control follows the growth, so that a list grows, a field
// widens and a button keeps to its corner, each by its row of data.

#include "shell/platform/Resources.h"

#include "WindowHandle.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <span>
#include <vector>

class ControlAnchors {
public:
    // Takes each control's place as built, in the client area, as its place at the
    // template's size; `anchors` go row for row with the controls.
    ControlAnchors(std::span<const DialogItemAnchors> anchors, const std::vector<std::unique_ptr<HWND__>>& controls,
                   const QWidget& client);

    // Places every control for a client area `growth` pixels larger than the
    // template's each way (a group box's controls stay inside it, at their own places).
    void Place(QSize growth) const;

private:
    struct Anchored {
        QPointer<QWidget> widget;
        QRect atTemplateSize;  // in the client area
        DialogItemAnchors anchors;
    };
    QRect PlaceOf(const Anchored& control, QSize growth) const;

    std::vector<Anchored> controls_;
};
