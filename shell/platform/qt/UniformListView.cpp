// SPDX-License-Identifier: GPL-3.0-or-later
#include "UniformListView.h"

#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Floor division, for places above the first row too.
qint64 FloorDivide(qint64 value, qint64 by)
{
    const qint64 quotient = value / by;
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

int ClampToInt(qint64 value)
{
    // Half the range, so that a rectangle's top and bottom both fit.
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

UniformListView::UniformListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
}

void UniformListView::SetContentWidth(int pixels)
{
    contentWidth_ = std::max(0, pixels);
    updateGeometries();
    viewport()->update();
}

int UniformListView::RowHeight() const
{
    if (rowHeight_ == 0) {
        // What the style gives one line of text: every entry is drawn on one line.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("X");
        rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return rowHeight_;
}

int UniformListView::RowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformListView::Row(int row) const
{
    return model()->index(row, modelColumn(), rootIndex());
}

int UniformListView::TopRow() const
{
    const int value = verticalScrollBar()->value();
    return ScrollsByRows() ? value : value / RowHeight();
}

int UniformListView::TopRowHidden() const
{
    return ScrollsByRows() ? 0 : verticalScrollBar()->value() % RowHeight();
}

int UniformListView::RowTop(int row) const
{
    return ClampToInt((qint64(row) - TopRow()) * RowHeight() - TopRowHidden());
}

qint64 UniformListView::RowAtY(int y) const
{
    return std::max<qint64>(-1, TopRow() + FloorDivide(qint64(y) + TopRowHidden(), RowHeight()));
}

int UniformListView::RowsInView() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

QRect UniformListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn() || index.row() >= RowCount())
        return {};
    // As wide as the list, or as the content where that is wider.
    return QRect(-horizontalOffset(), RowTop(index.row()), std::max(contentWidth_, viewport()->width()), RowHeight());
}

QModelIndex UniformListView::indexAt(const QPoint& point) const
{
    const qint64 row = RowAtY(point.y());
    if (row < 0 || row >= RowCount())
        return {};
    const QModelIndex index = Row(static_cast<int>(row));
    return visualRect(index).contains(point) ? index : QModelIndex();
}

void UniformListView::doItemsLayout()
{
    // Nothing to place row by row: the font or the style may have changed the height.
    rowHeight_ = 0;
    // As QListView does: a scroll bar shown meanwhile resizes the viewport, which in
    // the Adjust resize mode would otherwise start another layout.
    const State before = state();
    setState(ExpandingState);
    QAbstractItemView::doItemsLayout();
    setState(before);
}

void UniformListView::updateGeometries()
{
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int rows = RowCount();
    if (geometry().isEmpty() || rows <= 0) {
        horizontal->setRange(0, 0);
        vertical->setRange(0, 0);
    } else {
        const int height = RowHeight();
        const QSize area = viewport()->size();
        const qint64 contentHeight = qint64(rows) * height;

        // With both bars shown as needed, one bar's room can make the other needed and
        // then not: the sideways bar shows only where the rows are wider than the list
        // would be with the vertical bar beside them.
        const QSize bare = contentsRect().marginsRemoved(viewportMargins()).size();
        const bool tall = contentHeight > bare.height();
        const bool wide = contentWidth_ > bare.width() - (tall ? vertical->sizeHint().width() : 0);
        const bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                                  horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        const bool sideways = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !(bothAsNeeded && !wide);
        horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
        horizontal->setPageStep(area.width());
        horizontal->setRange(0, sideways ? std::max(0, contentWidth_ - area.width()) : 0);

        if (ScrollsByRows()) {
            const int shown = RowsInView();
            vertical->setSingleStep(1);
            vertical->setPageStep(shown);
            vertical->setRange(0, contentHeight > area.height() ? rows - shown : 0);
        } else {
            vertical->setSingleStep(height);
            vertical->setPageStep(area.height());
            vertical->setRange(0, ClampToInt(std::max<qint64>(0, contentHeight - area.height())));
        }
    }
    QAbstractItemView::updateGeometries();
    // The scroll area shows or hides a bar whose range changed only at the next turn of
    // the event loop: lay the bars and the viewport out now, as QListView does, so that
    // the rows are painted once, in the viewport they end up in.
    QEvent layout(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&layout);
}

int UniformListView::horizontalOffset() const
{
    const QScrollBar* bar = horizontalScrollBar();
    return isRightToLeft() ? bar->maximum() - bar->value() : bar->value();
}

int UniformListView::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    return ScrollsByRows() ? ClampToInt(qint64(value) * RowHeight()) : value;
}

void UniformListView::scrollContentsBy(int dx, int dy)
{
    const qint64 down = ScrollsByRows() ? qint64(dy) * RowHeight() : dy;
    const int across = isRightToLeft() ? -dx : dx;
    // A jump past the whole viewport repaints it; only a shorter one moves pixels.
    if (std::abs(down) >= viewport()->height() || std::abs(across) >= viewport()->width())
        viewport()->update();
    else
        viewport()->scroll(across, static_cast<int>(down));
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    executeDelayedItemsLayout();  // the bar's range must know every row
    QScrollBar* bar = verticalScrollBar();
    const int row = index.row();
    if (ScrollsByRows()) {
        const int top = bar->value();
        const int shown = RowsInView();
        int value = top;
        if (hint == PositionAtTop || (hint == EnsureVisible && row < top))
            value = row;
        else if (hint == PositionAtBottom || (hint == EnsureVisible && row >= top + shown))
            value = row - shown + 1;
        else if (hint == PositionAtCenter)
            value = row - (shown - 1) / 2;
        bar->setValue(value);
        return;
    }
    const qint64 top = qint64(row) * RowHeight();
    const qint64 bottom = top + RowHeight();
    const int area = viewport()->height();
    qint64 value = bar->value();
    if (hint == PositionAtTop || (hint == EnsureVisible && top < value))
        value = top;
    else if (hint == PositionAtBottom || (hint == EnsureVisible && bottom > value + area))
        value = bottom - area;
    else if (hint == PositionAtCenter)
        value = top - (area - RowHeight()) / 2;
    bar->setValue(ClampToInt(value));
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = RowCount();
    if (rows <= 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return Row(0);
    // A page moves by the rows shown less one, so that one row stays in sight.
    const int page = std::max(1, RowsInView() - 1);
    qint64 row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;  // one column: nothing lies beside a row
    }
    return Row(static_cast<int>(std::clamp<qint64>(row, 0, rows - 1)));
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return;
    // The rows the rectangle reaches into, where it reaches across the rows at all.
    const QRect area = rect.normalized();
    const int left = -horizontalOffset();
    const int right = left + std::max(contentWidth_, viewport()->width()) - 1;
    const qint64 first = std::max<qint64>(RowAtY(area.top()), 0);
    const qint64 last = std::min<qint64>(RowAtY(area.bottom()), RowCount() - 1);
    QItemSelection rows;
    if (first <= last && area.left() <= right && area.right() >= left) {
        const QModelIndex top = Row(static_cast<int>(first));
        if (first < last || (model()->flags(top) & Qt::ItemIsEnabled))
            rows.select(top, Row(static_cast<int>(last)));
    }
    selection->select(rows, command);
}

void UniformListView::paintEvent(QPaintEvent* event)
{
    QAbstractItemDelegate* delegate = itemDelegate();
    const int rows = RowCount();
    if (!delegate || rows <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());

    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selection = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(RowAtY(area.top()), 0);
    const qint64 last = std::min<qint64>(RowAtY(area.bottom()), rows - 1);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = Row(static_cast<int>(row));
        option.rect = visualRect(index);
        option.state = state;
        if (selection && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover_);
        delegate->paint(&painter, option, index);
    }
}

bool UniformListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const QModelIndex under = event->type() == QEvent::HoverLeave
                                      ? QModelIndex()
                                      : indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (under != hover_) {
            viewport()->update(visualRect(hover_));
            hover_ = under;
            viewport()->update(visualRect(hover_));
        }
        break;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

// A screen reader is told which row became current or selected by its place among
// the list's children, which for a list of one column is the row itself.
void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void UniformListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection& rows, QAccessible::Event kind) {
            if (rows.isEmpty() || !rows.first().isValid())
                return;
            QAccessibleEvent event(this, kind);
            event.setChild(rows.first().top());
            QAccessible::updateAccessibility(&event);
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}
