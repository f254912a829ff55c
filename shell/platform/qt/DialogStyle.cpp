// SPDX-License-Identifier: GPL-3.0-or-later

// The style the dialogs paint with: the application's own, through a proxy. A
// single-line edit's panel (its background and rounded, smoothed frame) costs the
// style more than the text in it, and a form repaints ten of them at once when it
// is emptied; the proxy draws each look of a panel once into a picture and copies
// it from then on. And at a scale of the screen that is not a whole number, it
// draws the frame of a list or a multi-line edit on the screen's own pixels, where
// the style's drawing would be lost.

#include "DialogStyle.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

class DialogStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_Frame && frame && IsViewFrame(*frame, widget) && !OnWholePixels(*painter)) {
            DrawOnScreenPixels(element, *frame, *painter, widget);
            return;
        }
        if (element != PE_PanelLineEdit || !frame || !IsPlainEdit(widget) || !Copyable(*frame, *painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("tomaret-edit-panel:%1x%2:%3:%4:%5:%6:%7:%8")
                                .arg(frame->rect.width())
                                .arg(frame->rect.height())
                                .arg(uint(frame->state))
                                .arg(frame->palette.cacheKey())
                                .arg(ratio)
                                .arg(int(frame->direction))
                                .arg(frame->lineWidth)
                                .arg(uint(frame->features));
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = QPixmap(frame->rect.size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QStyleOptionFrame atOrigin = *frame;
            atOrigin.rect.moveTo(0, 0);
            QPainter onPicture(&picture);
            QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
            onPicture.end();
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(frame->rect.topLeft(), picture);
    }

private:
    // A scroll area (a list, a multi-line edit) paints its frame around the child that
    // shows its contents, and paints that child afterwards. On a screen at 150 % the
    // widget and the child each own the pixels their rectangles round to, edge by
    // edge, as the window system clips their painting; the style's one-pixel line
    // lands half a pixel away from them, so that the child paints over it on one side
    // and the clip cuts it off on another. The widget's outermost ring of pixels is
    // always its own and never the child's: the frame is drawn there, one pixel of
    // the screen wide, as the style draws it on a screen at 100 %.
    void DrawOnScreenPixels(PrimitiveElement element, const QStyleOptionFrame& frame, QPainter& painter,
                            const QWidget* widget) const
    {
        const QTransform toScreen = painter.deviceTransform();
        const QRectF exact = toScreen.mapRect(QRectF(frame.rect));
        const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                           QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
        if (pixels.isEmpty())
            return;
        QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QStyleOptionFrame onScreen = frame;
        onScreen.rect = QRect(QPoint(0, 0), pixels.size());
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &onScreen, &onPicture, widget);
        onPicture.end();
        // Copied pixel for pixel: the place in the widget's units that the screen's pixels come to.
        painter.drawImage(toScreen.inverted().mapRect(QRectF(pixels)), picture);
    }

    // The frame of the whole of a scroll area, painted on the widget itself.
    static bool IsViewFrame(const QStyleOptionFrame& frame, const QWidget* widget)
    {
        return qobject_cast<const QAbstractScrollArea*>(widget) && frame.rect == widget->rect();
    }

    // Whether the widget's units fall on whole pixels of the screen, as at 100 % or 200 %.
    static bool OnWholePixels(const QPainter& painter)
    {
        const QTransform toScreen = painter.deviceTransform();
        const auto whole = [](qreal value) { return value == std::round(value); };
        return toScreen.type() <= QTransform::TxScale && whole(toScreen.m11()) && whole(toScreen.m22()) &&
               whole(toScreen.dx()) && whole(toScreen.dy());
    }

    // An edit of its own: one inside a combo box or a spin box is drawn to suit it.
    static bool IsPlainEdit(const QWidget* widget)
    {
        if (!qobject_cast<const QLineEdit*>(widget))
            return false;
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
    }

    // A picture gives the same pixels only where nothing about the place it is copied
    // to would have changed the drawing: no scaling or turning, a corner that falls on
    // a whole pixel of the screen (at 150 % every other edit begins half-way into
    // one, and its smoothed edges are drawn for that), and a plain colour under the
    // text rather than a pattern that lines up with the window.
    static bool Copyable(const QStyleOptionFrame& frame, const QPainter& painter)
    {
        if (frame.rect.isEmpty() || painter.transform().type() > QTransform::TxTranslate ||
            frame.palette.base().style() != Qt::SolidPattern)
            return false;
        const QPointF corner = painter.deviceTransform().map(QPointF(frame.rect.topLeft()));
        return corner == corner.toPoint();
    }
};

}  // namespace

void UseDialogStyle()
{
    QStyle* current = QApplication::style();
    if (!current || dynamic_cast<DialogStyle*>(current))
        return;
    // A style sheet draws the edits itself, and a style with no name was made by a
    // program for itself: either stays as it is.
    if (!qApp->styleSheet().isEmpty() || current->name().isEmpty())
        return;
    QApplication::setStyle(new DialogStyle(current->name()));
}
