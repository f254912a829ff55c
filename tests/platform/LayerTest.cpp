// SPDX-License-Identifier: GPL-3.0-or-later

// The platform layer on Qt's offscreen platform: a dialog built from the test
// template, driven through its real widgets.

#include "LayerTestFixture.h"

#include "shell/platform/Waiting.h"
#include "shell/platform/qt/DialogUnits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

std::vector<std::string> Log(std::initializer_list<const char*> names)
{
    return {names.begin(), names.end()};
}

TEST_F(LayerTest, ControlsFollowTheirTemplateStyles)
{
    EXPECT_EQ(Control<QLineEdit>(IDC_NAME)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Control<QLineEdit>(IDC_SECRET)->echoMode(), QLineEdit::Password);

    auto notes = Control<QPlainTextEdit>(IDC_NOTES);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(notes->tabChangesFocus());

    auto list = Control<QListView>(IDC_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->uniformItemSizes());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    EXPECT_TRUE(Control<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_FALSE(Control<QPushButton>(IDOK)->isDefault());
    EXPECT_TRUE(Control<QPushButton>(IDOK)->autoDefault());
    EXPECT_FALSE(Control<QPushButton>(IDC_OFF)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_OFF)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_HIDDEN)->IsWindowVisible());
    EXPECT_EQ(Control<QGroupBox>(IDC_GROUP)->title(), "Group");
    EXPECT_EQ(Control<QLabel>(IDC_ICON)->pixmap().size(), QSize(32, 32));

    // Labels name the control right of them; "&" is a mnemonic unless SS_NOPREFIX.
    auto nameLabel = Control<QLabel>(IDC_NAME_LABEL);
    EXPECT_EQ(nameLabel->buddy(), Control<QLineEdit>(IDC_NAME));
    EXPECT_EQ(Control<QLineEdit>(IDC_NAME)->accessibleName(), "Name");
    EXPECT_EQ(notes->accessibleName(), "Notes");
    // With no label, a control is named after its group box; a hint beside an edit describes it.
    EXPECT_EQ(Control<QListView>(IDC_LIST)->accessibleName(), "Group");
    EXPECT_EQ(Control<QLineEdit>(IDC_SECRET)->accessibleDescription(), "Any text");
    EXPECT_EQ(Control<QLineEdit>(IDC_NAME)->accessibleDescription(), "");
    EXPECT_EQ(Control<QLabel>(IDC_NO_PREFIX)->text(), "Fish & Chips");
    EXPECT_EQ(Control<QLabel>(IDC_PREFIXED)->text(), "Salt & Vinegar");
    EXPECT_EQ(dialog.GetDlgItem(IDC_PREFIXED)->GetWindowText(), "Salt && &Vinegar");

    // A fixed-size window with a minimise box, its caption and its menu over the client area.
    EXPECT_EQ(window->windowTitle(), "Layer Test");
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto menuBar = window->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 1);
    EXPECT_EQ(menuBar->actions().front()->text(), "&File");

    QWidget* client = ClientAreaOfDialog(dialog.m_hWnd);
    RECT rect;
    dialog.GetClientRect(&rect);
    EXPECT_EQ(rect.right, client->width());
    EXPECT_EQ(rect.bottom, client->height());
    const int clientTop = client->mapTo(window, QPoint(0, 0)).y();
    EXPECT_EQ(clientTop + client->height(), window->height());
    EXPECT_GE(clientTop, menuBar->height());

    // Dialog units scale with the font: the name edit starts at 40 of the 200 units.
    const int nameX = Control<QLineEdit>(IDC_NAME)->mapTo(client, QPoint(0, 0)).x();
    EXPECT_NEAR(nameX * 200.0 / 40.0, client->width(), 5.0);
    // The template's 8-point font stands for the desktop's general font, as it is.
    EXPECT_EQ(client->font(), QApplication::font());
}

// The group box is the parent of the controls it holds, so screen readers find them
// in it; they keep their places, and clicks through the window still reach them.
TEST_F(LayerTest, GroupBoxHoldsItsControls)
{
    auto group = Control<QGroupBox>(IDC_GROUP);
    QWidget* client = ClientAreaOfDialog(dialog.m_hWnd);
    EXPECT_EQ(group->parentWidget(), client);
    for (int id : {IDC_NAME, IDC_LIST, IDC_FIRST, IDC_NAME_LABEL, IDC_HIDDEN})
        EXPECT_EQ(WidgetOfWindow(dialog.GetDlgItem(id)->m_hWnd)->parentWidget(), group) << id;
    EXPECT_FALSE(dialog.GetDlgItem(IDC_HIDDEN)->IsWindowVisible());

    const DialogUnits units = DialogUnits::ForTemplate(client->font(), *FindDialogTemplate(IDD_LAYER_TEST));
    EXPECT_EQ(Control<QPushButton>(IDC_FIRST)->mapTo(client, QPoint(0, 0)), units.ToPixels(150, 20, 0, 0).topLeft());

    auto first = Control<QPushButton>(IDC_FIRST);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, first->mapTo(window, first->rect().center()));
    EXPECT_EQ(g_log, Log({"First"}));
}

// The box's own painting (no children, no background) over the window's colour.
QImage PaintedAlone(QWidget& box)
{
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(box.palette().color(QPalette::Window));
    box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The largest difference of one colour channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A group box keeps a picture of its frame and title: whatever changes, the first
// paint and the ones after it show what a plain group box shows.
TEST_F(LayerTest, GroupBoxPaintsWhatTheStyleDraws)
{
    CWnd* item = dialog.GetDlgItem(IDC_GROUP);
    auto group = Control<QGroupBox>(IDC_GROUP);
    const std::function<void()> changes[] = {
        [] {},
        [&] { item->SetWindowText("A much longer title than before"); },
        [&] { item->EnableWindow(FALSE); },
        [&] { item->EnableWindow(TRUE); },
        [&] { group->resize(group->width() - 40, group->height() - 30); },
        [&] { group->setFont(QFont(group->font().family(), group->font().pointSize() + 4)); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        QGroupBox plain(group->title(), group->parentWidget());
        plain.setGeometry(group->geometry());
        plain.setFont(group->font());
        plain.setEnabled(group->isEnabled());
        const QImage expected = PaintedAlone(plain);
        for (int paint = 0; paint < 3; ++paint)
            EXPECT_LE(LargestDifference(PaintedAlone(*group), expected), 2) << "change " << i << ", paint " << paint;
    }
}

// An edit's panel is drawn once for each look and copied from then on: every look,
// drawn or copied, at a whole pixel or half-way into one, is what the style draws.
TEST_F(LayerTest, EditPanelsPaintWhatTheStyleDraws)
{
    auto edit = Control<QLineEdit>(IDC_NAME);
    auto dialogStyle = qobject_cast<QProxyStyle*>(edit->style());
    ASSERT_NE(dialogStyle, nullptr);
    QStyle* plain = dialogStyle->baseStyle();
    const auto panel = [&](QStyle* style, QStyle::State state, QSize size, qreal offset) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = QRect(QPoint(0, 0), size);
        option.state = state;
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        QImage image(size + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(edit->palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.translate(offset, 0);
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
        return image;
    };
    const QStyle::State looks[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_HasFocus,
                                   QStyle::State_None, QStyle::State_Enabled | QStyle::State_ReadOnly};
    for (const QSize size : {edit->size(), QSize(200, 30)}) {
        for (const qreal offset : {0.0, 0.5}) {
            for (const QStyle::State look : looks) {
                const QImage expected = panel(plain, look, size, offset);
                for (int paint = 0; paint < 2; ++paint)
                    EXPECT_LE(LargestDifference(panel(edit->style(), look, size, offset), expected), 1)
                        << "state " << uint(look) << ", offset " << offset << ", paint " << paint;
            }
        }
    }
}

// A list entry is one line of text over the list's colour, or the highlight's once
// it is selected.
TEST_F(LayerTest, ListEntriesPaintTheirTextAndSelection)
{
    auto view = Control<QListView>(IDC_LIST);
    dialog.List.AddString("Selected");
    dialog.List.AddString("Not selected");
    dialog.List.SetCurSel(0);
    QCoreApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    const auto colours = [&](int row) {
        std::set<QRgb> seen;
        const QRect rect = view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect();
        for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
            for (int x = rect.left() + 1; x < std::min(rect.right(), 60); ++x)
                seen.insert(image.pixel(x, y));
        }
        return seen;
    };
    const QPalette palette = view->palette();
    const std::set<QRgb> selected = colours(0), other = colours(1);
    EXPECT_TRUE(selected.count(palette.color(QPalette::Highlight).rgb()));
    EXPECT_TRUE(other.count(palette.color(QPalette::Base).rgb()));
    EXPECT_FALSE(other.count(palette.color(QPalette::Highlight).rgb()));
    EXPECT_GT(selected.size(), 2u);  // the text drawn over the highlight
    EXPECT_GT(other.size(), 2u);
}

// The template's sizes were measured in another typeface: where the desktop's font
// is wider, the units widen until every one-line text fits its control.
TEST_F(LayerTest, DialogUnitsWidenUntilEveryTextFits)
{
    QWidget* client = ClientAreaOfDialog(dialog.m_hWnd);
    const QFont font = client->font();
    const DialogTemplate& layerTemplate = *FindDialogTemplate(IDD_LAYER_TEST);
    EXPECT_GE(DialogUnits::ForTemplate(font, layerTemplate).baseX, DialogUnits::OfFont(font).baseX);
    EXPECT_EQ(DialogUnits::ForTemplate(font, layerTemplate).baseY, DialogUnits::OfFont(font).baseY);

    const QFontMetrics metrics(font);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
        }
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString shown = QString(button->text()).remove(u'&');
        EXPECT_LE(metrics.horizontalAdvance(shown) + ButtonTextMargin(button), button->width()) << shown.toStdString();
    }

    // A font twice as large gives units about twice as large.
    QFont large = font;
    large.setPointSize(font.pointSize() * 2);
    EXPECT_NEAR(DialogUnits::ForTemplate(large, layerTemplate).baseX,
                2 * DialogUnits::ForTemplate(font, layerTemplate).baseX, 2);
}

TEST_F(LayerTest, WindowHandlesAndBasicOperations)
{
    CWnd* list = dialog.GetDlgItem(IDC_LIST);
    ASSERT_NE(list, nullptr);
    // DDX_Control bound the member to the same control; GetDlgItem stays the dialog's object.
    EXPECT_EQ(dialog.List.m_hWnd, list->m_hWnd);
    EXPECT_EQ(dialog.GetDlgItem(IDC_LIST), list);
    EXPECT_EQ(list->GetDlgCtrlID(), IDC_LIST);
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);

    CWnd* name = dialog.GetDlgItem(IDC_NAME);
    EXPECT_FALSE(name->EnableWindow(FALSE));
    EXPECT_TRUE(name->EnableWindow(TRUE));
    EXPECT_FALSE(name->EnableWindow(TRUE));

    dialog.GetDlgItem(IDC_SECRET)->SetFocus();
    EXPECT_EQ(name->SetFocus(), dialog.GetDlgItem(IDC_SECRET));
    EXPECT_EQ(CWnd::GetFocus(), name);

    dialog.SetWindowText("Caption \xC3\xA9");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Caption \xC3\xA9"));
    EXPECT_EQ(dialog.GetDlgItem(IDC_FIRST)->GetWindowText(), "F&irst");

    CString greeting;
    EXPECT_TRUE(greeting.LoadString(IDS_LAYER_GREETING));
    EXPECT_EQ(greeting, "Hello, world");
    EXPECT_FALSE(greeting.LoadString(4242));
    EXPECT_TRUE(greeting.IsEmpty());
}

TEST_F(LayerTest, DataExchangeCarriesCrLfAndCountsBytes)
{
    dialog.Name = "Zo\xC3\xAB";
    dialog.Notes = "one\r\ntwo\r\n";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(Control<QLineEdit>(IDC_NAME)->text(), QString::fromUtf8("Zo\xC3\xAB"));
    EXPECT_EQ(Control<QPlainTextEdit>(IDC_NOTES)->toPlainText(), "one\ntwo\n");

    Control<QPlainTextEdit>(IDC_NOTES)->setPlainText(QString::fromUtf8("a\nb\xC2\xA0" "c\n"));
    Control<QLineEdit>(IDC_SECRET)->setText("pw");
    dialog.GetDlgItem(IDC_SECRET)->EnableWindow(FALSE);  // a disabled edit is read all the same
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.Notes, "a\r\nb\xC2\xA0" "c\r\n");
    EXPECT_EQ(dialog.Notes.GetLength(), 9);
    EXPECT_EQ(dialog.Name.GetLength(), 4);
    EXPECT_EQ(dialog.Secret, "pw");
}

struct RouteCase {
    const char* name;
    WPARAM wParam;
    std::vector<std::string> log;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class Routing : public LayerTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, CommandReachesItsHandler)
{
    dialog.SendMessage(WM_COMMAND, GetParam().wParam);
    EXPECT_EQ(g_log, GetParam().log);
    EXPECT_TRUE(dialog.IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, Routing,
    testing::Values(RouteCase{"OwnEntry", MAKEWPARAM(IDC_FIRST, BN_CLICKED), Log({"First"})},
                    RouteCase{"MenuCommand", MAKEWPARAM(ID_FILE_OPEN, 0), Log({"Open"})},
                    RouteCase{"BaseClassMap", MAKEWPARAM(ID_FILE_EXIT, 0), Log({"Exit"})},
                    RouteCase{"ApplicationMap", MAKEWPARAM(WORD(ID_HELP), 0), Log({"Help"})},
                    RouteCase{"DialogMapToOverriddenOnOK", MAKEWPARAM(IDOK, BN_CLICKED), Log({"OK"})},
                    RouteCase{"CodeMustMatch", MAKEWPARAM(IDC_LIST, BN_CLICKED), Log({})},
                    RouteCase{"UnknownCommand", MAKEWPARAM(4242, 0), Log({})}),
    [](const testing::TestParamInfo<RouteCase>& param) { return param.param.name; });

TEST_F(LayerTest, NotificationsAndMenuItemsSendCommands)
{
    QTest::mouseClick(Control<QPushButton>(IDC_FIRST), Qt::LeftButton);
    window->findChild<QMenuBar*>()->actions().front()->menu()->actions().front()->trigger();
    EXPECT_EQ(g_log, Log({"First", "Open"}));
}

TEST_F(LayerTest, CancelEndsTheDialogThroughOnCancel)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(g_log, Log({"Cancel"}));
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(LayerTest, TabFollowsTheTemplateSkippingDisabledAndHidden)
{
    const std::vector<int> order = {IDC_NAME, IDC_SECRET, IDC_NOTES, IDC_PLAIN_NOTES, IDC_LIST, IDC_FIRST, IDOK, IDCANCEL, IDC_NAME};
    dialog.GetDlgItem(IDC_NAME)->SetFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        Type(Qt::Key_Tab);
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(order[i])) << "after " << order[i - 1];
    }
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDCANCEL));

    // A control enabled later takes its place in the order.
    dialog.GetDlgItem(IDC_OFF)->EnableWindow(TRUE);
    dialog.GetDlgItem(IDC_FIRST)->SetFocus();
    Type(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_OFF));
    dialog.NextDlgCtrl();
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDOK));
    dialog.PrevDlgCtrl();
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_OFF));
}

TEST_F(LayerTest, OnInitDialogFocusesTheFirstTabStop)
{
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_NAME));
}

struct KeyCase {
    const char* name;
    int focus;  // 0: wherever the dialog put it
    int key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> log;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class Keyboard : public LayerTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(Keyboard, KeyRunsItsCommand)
{
    if (GetParam().focus)
        dialog.GetDlgItem(GetParam().focus)->SetFocus();
    Type(GetParam().key, GetParam().modifiers);
    // A mnemonic presses its button the way a click looks: released a moment later.
    const std::size_t expected = GetParam().log.size();
    if (expected > 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return g_log.size() >= expected; }, 1000));
    }
    EXPECT_EQ(g_log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    DialogManager, Keyboard,
    testing::Values(
        KeyCase{"EnterOnFocusedButton", IDC_FIRST, Qt::Key_Return, Qt::NoModifier, Log({"First"})},
        KeyCase{"EnterOnOtherButtonIsNotDefault", IDOK, Qt::Key_Enter, Qt::KeypadModifier, Log({"OK"})},
        KeyCase{"EnterInEditPressesDefault", IDC_NAME, Qt::Key_Return, Qt::NoModifier, Log({"Cancel"})},
        KeyCase{"EnterInEditPressesTheButtonTheDialogNames", IDC_SECRET, Qt::Key_Return, Qt::NoModifier, Log({"First"})},
        KeyCase{"EnterInListPressesDefault", IDC_LIST, Qt::Key_Return, Qt::NoModifier, Log({"Cancel"})},
        KeyCase{"EnterInPlainMultiLinePressesDefault", IDC_PLAIN_NOTES, Qt::Key_Return, Qt::NoModifier, Log({"Cancel"})},
        KeyCase{"EnterInWantReturnEditStaysThere", IDC_NOTES, Qt::Key_Return, Qt::NoModifier, Log({})},
        KeyCase{"EscapeCancels", IDC_NOTES, Qt::Key_Escape, Qt::NoModifier, Log({"Cancel"})},
        KeyCase{"AltF4IsSystemClose", IDC_NAME, Qt::Key_F4, Qt::AltModifier, Log({"SysCommand F060", "Cancel"})},
        KeyCase{"F1IsHelp", IDC_LIST, Qt::Key_F1, Qt::NoModifier, Log({"Help"})},
        KeyCase{"MnemonicPressesButton", IDC_NAME, Qt::Key_I, Qt::AltModifier, Log({"First"})}),
    [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

// The dialog may name a button or a command for Enter: a disabled button stays
// unpressed, a command without a button is sent as it is.
TEST_F(LayerTest, EnterPressesWhatTheDialogNames)
{
    dialog.GetDlgItem(IDC_SECRET)->SetFocus();
    dialog.SecretEnterButton = IDC_OFF;
    Type(Qt::Key_Return);
    EXPECT_EQ(g_log, Log({}));

    dialog.SecretEnterButton = IDOK;  // a button, pressed like any other
    Type(Qt::Key_Return);
    dialog.SecretEnterButton = ID_FILE_OPEN;
    Type(Qt::Key_Return);
    EXPECT_EQ(g_log, Log({"OK", "Open"}));
    EXPECT_TRUE(dialog.IsWindowVisible());
}

// A dialog may name a list for Enter: Enter there tells the dialog of a double-click,
// as the mouse would, and presses no button.
TEST_F(LayerTest, EnterInAListTheDialogNamesOpensItsEntry)
{
    dialog.EnterOpensListEntry = true;
    dialog.GetDlgItem(IDC_LIST)->SetFocus();
    Type(Qt::Key_Return);
    Type(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(g_log, Log({"ListDblclk", "ListDblclk"}));
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(LayerTest, EnterInWantReturnEditStartsALine)
{
    dialog.GetDlgItem(IDC_NOTES)->SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    Type(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "c");
    EXPECT_EQ(dialog.GetDlgItem(IDC_NOTES)->GetWindowText(), "ab\r\nc");
}

TEST_F(LayerTest, CloseButtonArrivesAsSystemClose)
{
    EXPECT_FALSE(window->close());  // the window stays until the dialog ends itself
    EXPECT_EQ(g_log, Log({"SysCommand F060", "Cancel"}));
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(LayerTest, AltOpensTheMenusByTheirMnemonics)
{
    Type(Qt::Key_F, Qt::AltModifier);
    auto popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions().front()->text(), "&Open");
    popup->close();

    Type(Qt::Key_Space, Qt::AltModifier);
    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, SystemMenuOfDialog(dialog.m_hWnd));
    EXPECT_EQ(popup->objectName(), "systemMenu");
    popup->close();
}

TEST_F(LayerTest, SystemMenuHasTheStandardItemsAndSendsSysCommands)
{
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x10, "&About..."));

    QMenu* qmenu = SystemMenuOfDialog(dialog.m_hWnd);
    qmenu->popup(window->mapToGlobal(QPoint()));  // brings the items' states up to date
    QStringList texts;
    QStringList keys;
    QList<bool> enabled;
    for (QAction* action : qmenu->actions()) {
        texts << action->text();
        keys << action->shortcut().toString();
        enabled << action->isEnabled();
    }
    qmenu->close();
    EXPECT_EQ(texts, QStringList({"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close", "",
                                  "&About..."}));
    // The text after a tab is the item's key, shown beside it.
    EXPECT_EQ(keys, QStringList({"", "", "", "", "", "", "Alt+F4", "", ""}));
    EXPECT_EQ(enabled, QList<bool>({false, true, false, true, false, true, true, true, true}));

    qmenu->actions().back()->trigger();
    EXPECT_EQ(g_log, Log({"SysCommand 10"}));  // no default processing for an unknown command

    // Minimise and restore, as the system menu's commands.
    dialog.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(dialog.IsIconic());
    dialog.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(dialog.IsIconic());

    // Reverting brings back the standard items only.
    EXPECT_EQ(dialog.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(qmenu->actions().size(), 7);
}

TEST_F(LayerTest, ListBoxMessages)
{
    CListBox& list = dialog.List;
    for (const char* title : {"banana", "Apple", "cherry", "apple"})
        list.AddString(title);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    CString text;
    EXPECT_EQ(list.GetText(0, text), 5);
    EXPECT_EQ(text, "Apple");
    list.GetText(1, text);
    EXPECT_EQ(text, "apple");
    EXPECT_EQ(list.GetText(4, text), LB_ERR);

    EXPECT_EQ(list.SetCurSel(2), 2);
    list.AddString("aardvark");
    QCoreApplication::processEvents();  // the queued settle
    auto view = Control<QListView>(IDC_LIST);
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(list.GetCurSel(), 3);  // "banana" stays selected
    list.GetText(list.GetCurSel(), text);
    EXPECT_EQ(text, "banana");

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    list.AddString("only");
    EXPECT_EQ(list.GetCurSel(), LB_ERR);  // adding selects nothing
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
}

TEST_F(LayerTest, AListEntryKeepsEveryByteOfItsText)
{
    using namespace std::string_literals;
    CListBox& list = dialog.List;
    // A NUL byte inside or at the end, and bytes that are not UTF-8 (shown alike).
    const std::vector<std::string> texts = {"Dune", "Dune\0X"s, "Dune\0"s, "\xE9\xFF", "\xE9\xFE", ""};
    for (const std::string& text : texts)
        list.AddString(CString(text));
    list.AddString("Dune\0cut here");  // a plain C string ends at its NUL
    ASSERT_EQ(list.GetCount(), static_cast<int>(texts.size()) + 1);

    std::vector<std::string> read;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        const int length = list.GetText(i, text);
        EXPECT_EQ(length, text.GetLength());
        read.push_back(text.str());
    }
    std::vector<std::string> expected = texts;
    expected.push_back("Dune");
    std::ranges::sort(read);
    std::ranges::sort(expected);
    EXPECT_EQ(read, expected);
}

TEST_F(LayerTest, DoubleClickBelowTheEntriesNotifiesWithNothingSelected)
{
    dialog.List.AddString("one");
    QCoreApplication::processEvents();
    QWidget* viewport = Control<QListView>(IDC_LIST)->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, viewport->height() - 3));
    EXPECT_EQ(g_log, Log({"ListDblclk"}));
    EXPECT_EQ(dialog.List.GetCurSel(), LB_ERR);
}

TEST_F(LayerTest, HorizontalExtentScrollsTheList)
{
    auto view = Control<QListView>(IDC_LIST);
    dialog.List.AddString("a short title");
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    dialog.List.SetHorizontalExtent(2048);
    EXPECT_EQ(dialog.List.SendMessage(LB_GETHORIZONTALEXTENT), 2048);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 2048 - view->viewport()->width());
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
}

TEST_F(LayerTest, WaitCursorShowsUntilTheMouseMoves)
{
    const auto waitShown = [] { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_TRUE(waitShown());
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));  // shown once, however often it is set
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitShown());
    QTest::mouseMove(window, QPoint(20, 20));
    QTest::mouseMove(window, QPoint(30, 30));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

bool BusyPointerShown()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// A handler waits for a socket that a peer writes to a while later: meanwhile the
// dialog repaints and the pointer is busy; a request to close the window waits until
// the handler has returned, and then closes it as it would have.
TEST_F(LayerTest, WaitingHandlerKeepsPaintingAndHoldsTheCloseBack)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::thread peer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(write(ends[1], "x", 1), 1);
    });

    UINT ready = 0;
    int paintsDuringWait = 0;
    bool busyAfterWait = false;
    bool shownAfterWait = false;
    dialog.whileFirst = [&] {
        const int paintsBefore = dialog.Paints;
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));  // what the program shows does not matter
        ClientAreaOfDialog(dialog.m_hWnd)->update();
        QCoreApplication::postEvent(window, new QCloseEvent);
        ready = WaitForSocket(ends[0], WAIT_READ, -1);
        paintsDuringWait = dialog.Paints - paintsBefore;
        busyAfterWait = BusyPointerShown();
        shownAfterWait = dialog.IsWindowVisible();
    };
    Control<QPushButton>(IDC_FIRST)->click();
    peer.join();

    EXPECT_EQ(ready, WAIT_READ);
    EXPECT_GE(paintsDuringWait, 1);
    EXPECT_TRUE(busyAfterWait);  // until the handler returns
    EXPECT_TRUE(shownAfterWait);
    EXPECT_FALSE(BusyPointerShown());
    EXPECT_EQ(g_log, Log({"First"}));
    QCoreApplication::processEvents();  // the close that waited
    EXPECT_EQ(g_log, Log({"First", "SysCommand F060", "Cancel"}));
    close(ends[0]);
    close(ends[1]);
}

TEST_F(LayerTest, WaitThatRunsOutOfTimeGivesNothingReady)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    EXPECT_EQ(WaitForSocket(ends[0], WAIT_READ, 30), 0u);
    EXPECT_EQ(WaitForSocket(ends[0], WAIT_WRITE, 30), WAIT_WRITE);
    close(ends[1]);
    EXPECT_EQ(WaitForSocket(ends[0], WAIT_READ, -1), WAIT_READ);  // the peer's end is news too
    EXPECT_EQ(WaitForSocket(-1, WAIT_READ, -1), WAIT_READ);        // no socket: nothing to wait for
    EXPECT_FALSE(BusyPointerShown());  // a wait outside any handler ends with itself
    close(ends[0]);
}

struct BoxCase {
    const char* name;
    LPCSTR caption;
    UINT type;
    QString title;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxes : public LayerTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, ShowsTextCaptionIconAndOneOkButton)
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            text = box->text(), title = box->windowTitle(), icon = box->icon();
            buttons = box->buttons().size();
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        }
    });
    EXPECT_EQ(dialog.MessageBoxA("Is the server running?", GetParam().caption, GetParam().type), IDOK);
    EXPECT_EQ(text, "Is the server running?");
    EXPECT_EQ(title, GetParam().title);
    EXPECT_EQ(icon, GetParam().icon);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(owner, window);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxes,
    testing::Values(BoxCase{"Error", "Unable to connect!", MB_ICONERROR, "Unable to connect!", QMessageBox::Critical},
                    BoxCase{"Warning", "Input Error!", MB_ICONWARNING, "Input Error!", QMessageBox::Warning},
                    BoxCase{"Information", "Done", MB_ICONINFORMATION, "Done", QMessageBox::Information},
                    BoxCase{"NullCaption", nullptr, MB_OK, "Error", QMessageBox::NoIcon}),
    [](const testing::TestParamInfo<BoxCase>& param) { return param.param.name; });

TEST_F(LayerTest, PaintGoesThroughTheMessageMapAndDrawsTheIcon)
{
    dialog.Icon = AfxGetApp()->LoadIcon(IDI_LAYER_ICON);
    ASSERT_NE(dialog.Icon, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_LAYER_ICON)), dialog.Icon);  // one handle per group
    EXPECT_EQ(AfxGetApp()->LoadIcon(4242), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);

    dialog.Paints = 0;
    const QImage image = ClientAreaOfDialog(dialog.m_hWnd)->grab().toImage();
    EXPECT_EQ(dialog.Paints, 1);
    const qreal scale = image.devicePixelRatio();
    const QPoint iconCentre(TestDialog::IconX + 16, TestDialog::IconY + 16);
    const auto isRed = [&](QPoint point) {
        const QColor colour = image.pixelColor(point * scale);
        return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
    };
    EXPECT_TRUE(isRed(iconCentre));
    EXPECT_FALSE(isRed(iconCentre + QPoint(20, 0)));

    // Outside a paint event there is nothing to paint on.
    CPaintDC dc(&dialog);
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_FALSE(dc.DrawIcon(0, 0, dialog.Icon));

    EXPECT_EQ(dialog.SetIcon(dialog.Icon, TRUE), nullptr);
    EXPECT_EQ(dialog.SetIcon(dialog.Icon, TRUE), dialog.Icon);
    EXPECT_FALSE(window->windowIcon().isNull());
}

// A modal dialog over the test dialog: run from a timer, since DoModal returns only at its end.
TEST_F(LayerTest, ModalDialogIsOwnedByTheMainWindowAndEndsWithItsResult)
{
    theTestApp.m_pMainWnd = &dialog;
    CDialog owned(IDD_LAYER_OWNED);
    QWidget* ownedWindow = nullptr;
    BOOL mainEnabled = TRUE;
    QTimer::singleShot(0, [&] {
        ownedWindow = WidgetOfWindow(owned.m_hWnd);
        mainEnabled = dialog.IsWindowEnabled();
        // No default push button: Enter is IDOK, and CDialog's OnOK ends the dialog.
        QTest::keyClick(ownedWindow->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(owned.DoModal(), IDOK);
    ASSERT_NE(ownedWindow, nullptr);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(dialog.IsWindowEnabled());
    EXPECT_EQ(owned.m_hWnd, nullptr);
    EXPECT_EQ(theTestApp.m_pMainWnd, &dialog);
}

TEST_F(LayerTest, ModalMainWindowIsForgottenWhenItEnds)
{
    CDialog modal(IDD_LAYER_OWNED);
    theTestApp.m_pMainWnd = &modal;
    QTimer::singleShot(0, [&] { modal.EndDialog(7); });
    EXPECT_EQ(modal.DoModal(), 7);
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);

    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
}

// A dialog of another template of the layer's, modeless and active while it lives.
class OtherDialog {
public:
    explicit OtherDialog(UINT id) : dialog(id)
    {
        if (dialog.Create(id)) {
            window = WidgetOfWindow(dialog.m_hWnd);
            client = ClientAreaOfDialog(dialog.m_hWnd);
            active = QTest::qWaitForWindowActive(window);
        }
    }
    ~OtherDialog() { dialog.DestroyWindow(); }

    QRect PlaceInClient(int id) const
    {
        QWidget* control = ControlWidget<QWidget>(dialog, id);
        return QRect(control->mapTo(client, QPoint(0, 0)), control->size());
    }

    CDialog dialog;
    QWidget* window = nullptr;
    QWidget* client = nullptr;
    bool active = false;
};

// The enabled state of the system menu's items, as it opens.
QList<bool> SystemMenuEnabled(const CDialog& dialog, QWidget& window)
{
    QMenu* menu = SystemMenuOfDialog(dialog.m_hWnd);
    menu->popup(window.mapToGlobal(QPoint()));
    QList<bool> enabled;
    for (QAction* action : menu->actions())
        enabled << action->isEnabled();
    menu->close();
    return enabled;
}

// A template with anchors: the window can be made larger than the template, never
// smaller, and each control follows it as its row of anchors says, a group box's
// controls from the box's own place.
TEST(GrowingDialog, ControlsFollowTheirAnchors)
{
    OtherDialog grows(IDD_LAYER_GROWS);
    ASSERT_TRUE(grows.active);
    QWidget& window = *grows.window;
    EXPECT_EQ(window.minimumSize(), grows.client->size());
    EXPECT_NE(window.maximumSize(), window.minimumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);

    const std::map<int, QRect> atTemplateSize = {
        {IDC_GROW_GROUP, grows.PlaceInClient(IDC_GROW_GROUP)}, {IDC_GROW_LIST, grows.PlaceInClient(IDC_GROW_LIST)},
        {IDC_GROW_EDIT, grows.PlaceInClient(IDC_GROW_EDIT)},   {IDC_GROW_LABEL, grows.PlaceInClient(IDC_GROW_LABEL)},
        {IDC_GROW_BUTTON, grows.PlaceInClient(IDC_GROW_BUTTON)},
    };
    const QSize templateSize = grows.client->size();
    window.resize(window.size() + QSize(100, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grows.client->size() == templateSize + QSize(100, 60); }, 1000));
    EXPECT_EQ(grows.PlaceInClient(IDC_GROW_GROUP), atTemplateSize.at(IDC_GROW_GROUP).adjusted(0, 0, 100, 60));
    EXPECT_EQ(grows.PlaceInClient(IDC_GROW_LIST), atTemplateSize.at(IDC_GROW_LIST).adjusted(0, 0, 50, 60));
    EXPECT_EQ(grows.PlaceInClient(IDC_GROW_EDIT), atTemplateSize.at(IDC_GROW_EDIT).adjusted(50, 0, 100, 0));
    EXPECT_EQ(grows.PlaceInClient(IDC_GROW_LABEL), atTemplateSize.at(IDC_GROW_LABEL).translated(0, 60));
    EXPECT_EQ(grows.PlaceInClient(IDC_GROW_BUTTON), atTemplateSize.at(IDC_GROW_BUTTON).translated(100, 60));

    // Back at the smallest size, every control is where the template puts it.
    window.resize(window.minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grows.client->size() == templateSize; }, 1000));
    for (const auto& [id, place] : atTemplateSize)
        EXPECT_EQ(grows.PlaceInClient(id), place) << id;
}

// The system menu's Size and Maximize work for a dialog that grows; maximised, it
// can be restored but not moved or sized.
TEST(GrowingDialog, SystemMenuMaximisesAndRestores)
{
    OtherDialog grows(IDD_LAYER_GROWS);
    ASSERT_TRUE(grows.active);
    // Restore, Move, Size, Minimize, Maximize, the separator, Close.
    EXPECT_EQ(SystemMenuEnabled(grows.dialog, *grows.window), QList<bool>({false, true, true, true, true, true, true}));

    grows.dialog.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grows.window->isMaximized(); }, 1000));
    EXPECT_EQ(SystemMenuEnabled(grows.dialog, *grows.window),
              QList<bool>({true, false, false, true, false, true, true}));

    grows.dialog.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grows.window->isMaximized(); }, 1000));
}

// A template larger than the screen: the window takes no more than the screen's
// available area, the client area keeps the template's size and scrolls, and the
// control that takes the focus comes into sight. The keys that scroll a scroll area
// stay the dialog's.
TEST(LargeDialog, ScrollsAndBringsTheFocusIntoSight)
{
    OtherDialog large(IDD_LAYER_LARGE);
    ASSERT_TRUE(large.active);
    const DialogTemplate& largeTemplate = *FindDialogTemplate(IDD_LAYER_LARGE);
    EXPECT_EQ(large.client->size(), DialogUnits::ForTemplate(large.client->font(), largeTemplate)
                                        .ToPixels(0, 0, largeTemplate.cx, largeTemplate.cy)
                                        .size());
    EXPECT_TRUE(large.window->screen()->availableGeometry().contains(large.window->frameGeometry()));

    QWidget* shown = large.client->parentWidget();
    const auto inSight = [&](int id) {
        QWidget* control = ControlWidget<QWidget>(large.dialog, id);
        return shown->rect().contains(QRect(control->mapTo(shown, QPoint(0, 0)), control->size()));
    };
    ASSERT_EQ(CWnd::GetFocus(), large.dialog.GetDlgItem(IDC_LARGE_FIRST));
    EXPECT_TRUE(inSight(IDC_LARGE_FIRST));
    EXPECT_FALSE(inSight(IDC_LARGE_LAST));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), large.dialog.GetDlgItem(IDC_LARGE_LAST));
    EXPECT_TRUE(inSight(IDC_LARGE_LAST));
    EXPECT_FALSE(inSight(IDC_LARGE_FIRST));

    const QPoint scrolled = large.client->pos();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(large.client->pos(), scrolled);

    large.dialog.GetDlgItem(IDC_LARGE_FIRST)->SetFocus();  // as the program moves it
    EXPECT_TRUE(inSight(IDC_LARGE_FIRST));
}

}  // namespace
