// SPDX-License-Identifier: GPL-3.0-or-later

// The system menu's About item, and which system commands open the About box.

#include "DialogDriver.h"

#include "res/resource.h"
#include "shell/platform/qt/QtBridge.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> AboutBoxShown = {"About tomaret"};

struct WayIn {
    const char* name;
    std::function<void(DialogDriver&)> open;
};

// A right-click at the point of the client area, as the window system sends it: to
// the window, which finds the widget under the pointer and asks it for a context menu.
void RightClickAt(DialogDriver& dlg, QPoint inClient)
{
    QWidget* client = ClientAreaOfDialog(dlg.Dialog().m_hWnd);
    QTest::mouseClick(dlg.Window().windowHandle(), Qt::RightButton, {}, client->mapTo(&dlg.Window(), inClient));
}

QPoint InClient(DialogDriver& dlg, const QWidget& widget)
{
    return widget.mapTo(ClientAreaOfDialog(dlg.Dialog().m_hWnd), widget.rect().center());
}

class SystemMenu : public testing::TestWithParam<WayIn> {};

// Window managers take Alt+Space for their own window menu; the right-click on the
// dialog's background is the way in that they leave to the program.
TEST_P(SystemMenu, EndsWithTheAboutItemThatOpensTheAboutBoxOverTheDialog)
{
    DialogDriver dlg;
    auto* systemMenu = dlg.Window().findChild<QMenu*>("systemMenu");
    ASSERT_NE(systemMenu, nullptr);

    const QList<QAction*> items = systemMenu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.back()->text().toStdString(), "&About tomaret...");

    bool ownedAndModal = false;
    dlg.Recorder().WhileDialogShown([&](QDialog& about) {
        ownedAndModal = about.parentWidget() && about.parentWidget()->window() == &dlg.Window() &&
                        QApplication::activeModalWidget() == &about;
    });

    // As the user chooses it: the menu opens, A picks "&About tomaret...".
    GetParam().open(dlg);
    ASSERT_EQ(QApplication::activePopupWidget(), systemMenu);
    dlg.PressKey(Qt::Key_A);

    EXPECT_EQ(dlg.Recorder().TakeDialogs(), AboutBoxShown);
    EXPECT_TRUE(ownedAndModal);
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    WaysIn, SystemMenu,
    testing::Values(WayIn{"AltSpace", [](DialogDriver& dlg) { dlg.PressKey(Qt::Key_Space, Qt::AltModifier); }},
                    WayIn{"RightClickOnTheBackground", [](DialogDriver& dlg) { RightClickAt(dlg, QPoint(2, 2)); }},
                    WayIn{"RightClickOnALabel",
                          [](DialogDriver& dlg) {
                              const auto labels = dlg.Window().findChildren<QLabel*>();
                              const auto remarks = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
                                  return label->text() == "Remarks:";
                              });
                              ASSERT_NE(remarks, labels.end());
                              RightClickAt(dlg, InClient(dlg, **remarks));
                          }},
                    WayIn{"RightClickOnAGroupBoxTitle",
                          [](DialogDriver& dlg) {
                              const auto boxes = dlg.Window().findChildren<QGroupBox*>();
                              const auto details = std::find_if(boxes.begin(), boxes.end(), [](const QGroupBox* box) {
                                  return box->title() == "Book Details";
                              });
                              ASSERT_NE(details, boxes.end());
                              RightClickAt(dlg, (*details)->mapTo(ClientAreaOfDialog(dlg.Dialog().m_hWnd),
                                                                  QPoint((*details)->width() / 2, 3)));
                          }}),
    [](const testing::TestParamInfo<WayIn>& test) { return test.param.name; });

struct SysCommandCase {
    UINT command;
    bool opensAboutBox;
};

class SysCommand : public testing::TestWithParam<SysCommandCase> {};

// The About item's command is 16, and the command's low four bits are the window
// system's own, so 16 to 31 all mean About.
TEST_P(SysCommand, OpensTheAboutBoxForSixteenToThirtyOneOnly)
{
    DialogDriver dlg;

    dlg.Dialog().SendMessage(WM_SYSCOMMAND, GetParam().command, 0);

    EXPECT_EQ(dlg.Recorder().TakeDialogs(), GetParam().opensAboutBox ? AboutBoxShown : std::vector<std::string>{});
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, SysCommand,
                         testing::Values(SysCommandCase{15, false}, SysCommandCase{16, true},
                                         SysCommandCase{17, true}, SysCommandCase{31, true},
                                         SysCommandCase{32, false}, SysCommandCase{0x10010, true}),
                         [](const testing::TestParamInfo<SysCommandCase>& test) {
                             return "Command" + std::to_string(test.param.command);
                         });

}  // namespace
