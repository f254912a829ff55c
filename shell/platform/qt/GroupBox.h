// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A group box is painted behind every control in it that repaints, and the style's
// frame is a stretched image over the whole box: the box keeps a picture of its
// frame and title for the looks it has painted more than once (active, say, and
// inactive while a message box is up), and copies from it what needs painting. A
// look painted for the first time is drawn as it is, so that one seen only once,
// as at start-up, costs no picture.

#include <QGroupBox>
#include <QPixmap>
#include <QStyleOptionGroupBox>

#include <array>

class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Look {
        bool Is(const QStyleOptionGroupBox& other, qreal otherRatio) const;
        QStyleOptionGroupBox option;
        qreal ratio = 1;
        QPixmap picture;
    };
    std::array<Look, 2> looks_;
    int lastUsed_ = 0;
};
