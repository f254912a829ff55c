// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told about the list box's rows, over the real
// accessibility bridge: on an X display, with the session's accessibility bus
// started (tests/platform/with-accessibility-bus), as when a screen reader runs.
// The events the bridge would send are caught on their way to it.

#include "LayerTestFixture.h"

#include "shell/platform/qt/UniformListView.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What the screen reader was told: each event's kind and the child it names.
std::vector<std::pair<QAccessible::Event, int>> g_told;

void Tell(QAccessibleEvent* event)
{
    g_told.emplace_back(event->type(), event->child());
}

}  // namespace

// The list's rows are its children, each with its entry's text and place, and the
// row that becomes current and selected is named by its number, as the list's child.
TEST_F(LayerTest, ScreenReadersSeeTheRows)
{
    constexpr int Count = 100'000;
    FillList(dialog.List, Count);
    auto view = Control<UniformListView>(IDC_LIST);
    view->setFocus();

    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(Tell);
    // The bridge turns itself on once it has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10'000);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->childCount(), Count);

    dialog.List.SetCurSel(70'000);
    QAccessibleInterface* row = list->child(70'000);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name).toStdString(), ListEntry(70'000));
    const QRect rect = view->visualRect(view->model()->index(70'000, 0));
    EXPECT_EQ(row->rect(), QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size()));
    EXPECT_TRUE(row->state().selected);
    EXPECT_EQ(list->childAt(row->rect().center().x(), row->rect().center().y()), row);

    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End}) {
        g_told.clear();
        QTest::keyClick(view, key);
        const int selected = dialog.List.GetCurSel();
        int focus = 0, selection = 0;
        for (const auto& [kind, child] : g_told) {
            if (kind == QAccessible::Focus || kind == QAccessible::SelectionAdd) {
                EXPECT_EQ(child, selected) << "event " << kind;
                ++(kind == QAccessible::Focus ? focus : selection);
            }
        }
        EXPECT_EQ(focus, 1) << "key " << key;
        EXPECT_EQ(selection, 1) << "key " << key;
    }
    EXPECT_EQ(dialog.List.GetCurSel(), Count - 1);

    QAccessible::installUpdateHandler(bridge);
}
