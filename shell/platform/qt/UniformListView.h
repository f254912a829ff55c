// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A list view whose rows all have the height of one line of text and the list's
// width, so that where a row lies is arithmetic: laying out ten million rows costs
// what laying out ten does, and nothing is kept per row. QListView's own layout
// visits and records every row in one step once the model has changed (half a
// second for ten million, with eight bytes a row), so this view answers every
// question of place itself, while staying a QListView, which is what screen readers
// are shown: a list whose children are its rows. Rows scroll one at a time, or
// pixel by pixel when the style asks for that; sideways the list scrolls by pixels
// as far as its content width reaches.

#include <QListView>
#include <QPersistentModelIndex>

class UniformListView : public QListView {
    Q_OBJECT

public:
    explicit UniformListView(QWidget* parent);

    // How wide the rows are; wider than the list, they scroll sideways that far.
    void SetContentWidth(int pixels);
    // The height of every row: one line of the view's font, as the style pads it.
    int RowHeight() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int RowCount() const;
    QModelIndex Row(int row) const;
    bool ScrollsByRows() const { return verticalScrollMode() == ScrollPerItem; }
    // The first row shown, and how far above the viewport's top it begins.
    int TopRow() const;
    int TopRowHidden() const;
    // The viewport's y where a row begins, clamped to what a QRect holds.
    int RowTop(int row) const;
    // The row at the viewport's y, or -1 above the first; may be past the last.
    qint64 RowAtY(int y) const;
    int RowsInView() const;

    int contentWidth_ = 0;
    mutable int rowHeight_ = 0;
    QPersistentModelIndex hover_;
};
