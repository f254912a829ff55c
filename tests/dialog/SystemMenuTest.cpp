// The system menu's About item, and which system commands open the About box.

#include "DialogDriver.h"

#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> AboutBoxShown = {"About tomaret"};

TEST(SystemMenu, EndsWithTheAboutItemThatOpensTheAboutBoxOverTheDialog)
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

    // As the user chooses it: Alt+Space opens the menu, A picks "&About tomaret...".
    dlg.PressKey(Qt::Key_Space, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), systemMenu);
    dlg.PressKey(Qt::Key_A);

    EXPECT_EQ(dlg.Recorder().TakeDialogs(), AboutBoxShown);
    EXPECT_TRUE(ownedAndModal);
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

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
