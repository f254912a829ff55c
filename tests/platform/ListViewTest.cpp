// The list box's view of uniform rows: laying out a long list does not visit its rows.

#include "shell/platform/qt/UniformListView.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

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
