// The style the dialogs paint with: the application's own, through a proxy. A
// single-line edit's panel (its background and rounded, smoothed frame) costs the
// style more than the text in it, and a form repaints ten of them at once when it
// is emptied; the proxy draws each look of a panel once into a picture and copies
// it from then on.

#include "DialogStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOptionFrame>

namespace {

class DialogStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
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
