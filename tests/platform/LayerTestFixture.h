// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the layer's dialog tests: the test dialog, created modeless and
// active for each test and destroyed after it.

#include "LayerTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

class LayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(dialog.Create(IDD_LAYER_TEST));
        window = WidgetOfWindow(dialog.m_hWnd);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void TearDown() override
    {
        dialog.DestroyWindow();
        theTestApp.m_pMainWnd = nullptr;
    }

    template <class Widget>
    Widget* Control(int id)
    {
        return ControlWidget<Widget>(dialog, id);
    }

    // A key typed where the focus is, as the keyboard would send it.
    static void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    bool Ended() const { return !dialog.IsWindowVisible() && g_log.back() == "Cancel"; }

    TestDialog dialog;
    QWidget* window = nullptr;
};
