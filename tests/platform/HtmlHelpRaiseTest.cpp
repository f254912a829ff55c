// SPDX-License-Identifier: GPL-3.0-or-later

// Help a second time while the viewer is still open, on a real X display (Xvfb,
// without a window manager): the open viewer comes forward, above the window
// that covered it, and no second viewer starts; once it has ended, help starts
// a new one.

#include "shell/platform/HtmlHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "html_help_raise_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};

const testing::Environment* const g_qt = testing::AddGlobalTestEnvironment(new QtEnvironment);

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The root's children from bottom to top, each with the _NET_WM_PID it names.
std::vector<std::pair<xcb_window_t, uint32_t>> StackingOrder()
{
    xcb_connection_t* connection = Connection();
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    std::vector<std::pair<xcb_window_t, uint32_t>> order;
    for (int i = 0; tree && atom && i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t window = xcb_query_tree_children(tree)[i];
        xcb_get_property_reply_t* pid = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool named = pid && xcb_get_property_value_length(pid) == 4;
        order.emplace_back(window, named ? *static_cast<const uint32_t*>(xcb_get_property_value(pid)) : 0);
        std::free(pid);
    }
    std::free(tree);
    std::free(atom);
    return order;
}

// Where the first window of the process stands, counted from the bottom; -1 for none.
int StackPosition(uint32_t pid)
{
    const auto order = StackingOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].second == pid)
            return static_cast<int>(i);
    return -1;
}

// The process ids of the viewer's starts so far.
std::vector<uint32_t> Starts(const QString& log, size_t atLeast)
{
    std::vector<uint32_t> starts;
    for (int waited = 0; waited < 10000; waited += 50) {
        starts.clear();
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    starts.push_back(line.split(' ').value(0).toUInt());
        if (starts.size() >= atLeast)
            break;
        QTest::qWait(50);
    }
    return starts;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    for (int waited = 0; waited < 10000; waited += 50) {
        if (condition())
            return true;
        QTest::qWait(50);
    }
    return condition();
}

TEST(HtmlHelp, BringsTheOpenViewerForwardInsteadOfStartingAnother)
{
    QTemporaryDir bin, work;
    const QString log = bin.filePath("viewer.log");
    QFile script(bin.filePath("xchm"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec '" + QByteArray(STAND_IN_HELP_VIEWER) + "' \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.path().toUtf8());
    qputenv("STAND_IN_VIEWER_LOG", log.toUtf8());
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QFile(work.filePath("tomaret.chm")).open(QIODevice::WriteOnly);

    ASSERT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    const std::vector<uint32_t> first = Starts(log, 1);
    ASSERT_EQ(first.size(), 1u);
    const uint32_t viewer = first[0];
    ASSERT_TRUE(WaitUntil([&] { return StackPosition(viewer) >= 0; })) << "the viewer shows no window";

    // A window of the test's own covers the viewer.
    QWidget cover;
    cover.resize(400, 300);
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    const uint32_t self = static_cast<uint32_t>(QCoreApplication::applicationPid());
    ASSERT_TRUE(WaitUntil([&] { return StackPosition(self) > StackPosition(viewer); }));

    ASSERT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return StackPosition(viewer) > StackPosition(self); }))
        << "the open viewer was not brought forward";
    QTest::qWait(300);
    EXPECT_EQ(Starts(log, 1).size(), 1u) << "a second viewer was started";

    // Once the viewer has ended, help starts a new one.
    kill(static_cast<pid_t>(viewer), SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return kill(static_cast<pid_t>(viewer), 0) != 0; }));
    ASSERT_NE(HtmlHelpA(nullptr, "tomaret.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    const std::vector<uint32_t> starts = Starts(log, 2);
    ASSERT_EQ(starts.size(), 2u);
    kill(static_cast<pid_t>(starts[1]), SIGTERM);
}

}  // namespace
