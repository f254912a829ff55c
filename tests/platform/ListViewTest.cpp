// SPDX-License-Identifier: GPL-3.0-or-later

// The list box's view of uniform rows: where its rows lie, how the keys, the mouse
// and the scroll bar reach every one of a long list, and that laying out a long list
// does not visit its rows. What a screen reader is told about them is
// ListAccessibilityTest.cpp.

#include "LayerTestFixture.h"

#include "shell/platform/qt/UniformListView.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Whether the row is wholly inside the list's viewport.
bool RowShown(QListView& view, int row)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    return rect.isValid() && rect.top() >= 0 && rect.bottom() < view.viewport()->height();
}

}  // namespace

// Every row lies one row height below the one before, wherever the list is scrolled
// to, and the point in a row finds that row.
TEST_F(LayerTest, RowsLieOneBelowAnother)
{
    constexpr int Count = 300'000;
    FillList(dialog.List, Count);
    auto view = Control<UniformListView>(IDC_LIST);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->rowCount(), Count);
    const int height = view->RowHeight();
    EXPECT_GE(height, view->fontMetrics().height());

    for (const int top : {0, 1, 12'345, Count / 2}) {
        view->verticalScrollBar()->setValue(top);
        for (const int row : {top, top + 1, top + 3}) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            EXPECT_EQ(rect.top(), (row - top) * height) << "top " << top << ", row " << row;
            EXPECT_EQ(rect.height(), height);
            EXPECT_GE(rect.width(), view->viewport()->width());
            EXPECT_EQ(view->indexAt(rect.center()).row(), row);
        }
        CString text;
        dialog.List.GetText(top, text);
        EXPECT_EQ(text.str(), ListEntry(top));
    }
    // The scroll bar stops where the last row shows at the bottom.
    const int shown = view->viewport()->height() / height;
    EXPECT_EQ(view->verticalScrollBar()->maximum(), Count - shown);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_TRUE(RowShown(*view, Count - 1));
    EXPECT_FALSE(view->indexAt(QPoint(2, shown * height + 1)).isValid());  // below the last row

    // A click on a row far down selects that row.
    const QRect last = view->visualRect(view->model()->index(Count - 2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    EXPECT_EQ(dialog.List.GetCurSel(), Count - 2);
}

// The keys move the selection as a list box's do, and the list scrolls to keep it in sight.
TEST_F(LayerTest, KeysReachEveryRowOfALongList)
{
    constexpr int Count = 200'000;
    FillList(dialog.List, Count);
    auto view = Control<UniformListView>(IDC_LIST);
    const int page = view->viewport()->height() / view->RowHeight() - 1;
    ASSERT_GE(page, 1);
    view->setFocus();
    dialog.List.SetCurSel(0);

    struct Case {
        Qt::Key key;
        int row;  // the selected row after the key
    };
    const Case cases[] = {
        {Qt::Key_End, Count - 1},  {Qt::Key_Down, Count - 1}, {Qt::Key_Up, Count - 2},
        {Qt::Key_PageUp, Count - 2 - page}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
        {Qt::Key_PageDown, page},  {Qt::Key_PageDown, 2 * page}, {Qt::Key_Down, 2 * page + 1},
    };
    for (const Case& c : cases) {
        QTest::keyClick(view, c.key);
        EXPECT_EQ(dialog.List.GetCurSel(), c.row) << QKeySequence(c.key).toString().toStdString();
        EXPECT_TRUE(RowShown(*view, c.row)) << QKeySequence(c.key).toString().toStdString();
    }

    // Selecting a row by message scrolls to it, too.
    dialog.List.SetCurSel(123'456);
    EXPECT_TRUE(RowShown(*view, 123'456));
}

namespace {

// Counts the paints of a list view's frame and of its viewport.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QAbstractScrollArea& view) : view_(view)
    {
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }
    int frame = 0;
    int rows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++(watched == &view_ ? frame : rows);
        return false;
    }

private:
    QAbstractScrollArea& view_;
};

}  // namespace

// A handler that fills the empty list has it painted once, when it has returned:
// frame and rows, in the places the scroll bars that the rows need leave them.
TEST_F(LayerTest, AFilledListIsPaintedOnce)
{
    auto view = Control<UniformListView>(IDC_LIST);
    dialog.List.SetHorizontalExtent(2048);
    QCoreApplication::processEvents();
    ASSERT_FALSE(view->verticalScrollBar()->isVisible());

    PaintCounter counter(*view);
    dialog.whileFirst = [&] {
        for (int i = 0; i < 200; ++i)
            dialog.List.AddString(ListEntry(i).c_str());
    };
    QTest::mouseClick(Control<QPushButton>(IDC_FIRST), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(counter.frame, 1);
    EXPECT_EQ(counter.rows, 1);
}

namespace {

// A model of many rows that counts how often a view asks it for one of them.
class CountingModel : public QAbstractListModel {
public:
    explicit CountingModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        ++asked;
        return QAbstractListModel::index(row, column, parent);
    }
    void Reset(int rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    mutable long long asked = 0;

private:
    int rows_;
};

}  // namespace

// Laying a long list out, once its model has changed, asks for about the rows that
// show, not for every row: a list of millions is laid out at once.
TEST(UniformListView, LaysOutWithoutVisitingEveryRow)
{
    CountingModel model(0);
    UniformListView view(nullptr);
    view.resize(200, 150);
    view.setModel(&model);
    view.show();
    QCoreApplication::processEvents();

    model.Reset(2'000'000);
    model.asked = 0;
    view.doItemsLayout();
    view.viewport()->repaint();
    EXPECT_LT(model.asked, 1'000);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 2'000'000 - view.viewport()->height() / view.RowHeight());
}
