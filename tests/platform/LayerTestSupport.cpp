// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayerTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// Builds what the layer's dialog tests run on: the Qt application, the resource tables and the
// message maps. Before the first test the global environment creates the application and installs
// LayerTestResources, so that dialogs can then be created by id from the tables. Messages go
// through the maps, from the derived class to its base, to handlers that append to the shared
// g_log. The fixture clears that log before each test, so a test reads in it which handlers ran
// and in what order.
std::vector<std::string> g_log;
TestApp theTestApp;

namespace {

// The application, made once for the whole test program, with the tests' resources.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must be static and not locals of SetUp.
        static int argc = 1;
        static char name[] = "platform_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // lives until the process ends
        // Each test destroys its dialog, often the last window open; that must not ask the
        // application to quit while later tests still need it.
        QApplication::setQuitOnLastWindowClosed(false);
        AfxSetResourceHandle(LayerTestResources());
    }
};

// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest owns the object and deletes it, so nothing here may.
const testing::Environment* const g_qt = testing::AddGlobalTestEnvironment(new QtEnvironment);

using enum ControlClass;

constexpr DWORD Visible = WS_CHILD | WS_VISIBLE;
constexpr DWORD EditStyle = Visible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Leaves out ES_WANTRETURN, which IDC_NOTES adds and IDC_PLAIN_NOTES does not: one edit takes
// Enter as a new line, the other leaves it to the dialog's default button.
constexpr DWORD NotesStyle = Visible | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;
// LBS_SORT lets FillList add in any order, and LBS_NOTIFY is what makes a double click reach
// OnListDblclk.
constexpr DWORD ListStyle =
    Visible | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;
constexpr DWORD ButtonStyle = Visible | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD LabelStyle = Visible | WS_GROUP | SS_LEFT;

// The order matters: as in a Win32 dialog it is the tab order, and the mnemonic of "&Name:" moves
// to the edit that follows the label. Cancel, not OK, is the default button. "Salt && &Vinegar"
// shows one ampersand and underlines the V, while SS_NOPREFIX keeps the single one in "Fish &
// Chips".
constexpr DialogItemTemplate TestItems[] = {
    {Static, IDC_NAME_LABEL, "&Name:", LabelStyle, 5, 7, 30, 8},
    {Edit, IDC_NAME, nullptr, EditStyle, 40, 5, 60, 12},
    {Edit, IDC_SECRET, nullptr, EditStyle | ES_PASSWORD, 110, 5, 60, 12},
    {Edit, IDC_NOTES, nullptr, NotesStyle | ES_WANTRETURN, 40, 20, 100, 30},
    {Edit, IDC_PLAIN_NOTES, nullptr, NotesStyle, 40, 52, 100, 20},
    {ListBox, IDC_LIST, nullptr, ListStyle, 40, 75, 100, 40},
    {Button, IDC_FIRST, "F&irst", ButtonStyle, 150, 20, 40, 14},
    {Button, IDC_OFF, "Off", ButtonStyle | WS_DISABLED, 150, 36, 40, 14},
    {Button, IDOK, "OK", ButtonStyle, 150, 52, 40, 14},
    {Button, IDCANCEL, "Cancel", Visible | WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 68, 40, 14},
    {Button, IDC_GROUP, "Group", Visible | BS_GROUPBOX, 2, 0, 196, 118},
    {Static, IDC_ICON, nullptr, Visible | SS_ICON, 170, 100, 20, 20, IDI_LAYER_ICON},
    {Edit, IDC_HIDDEN, nullptr, WS_CHILD | WS_BORDER | WS_TABSTOP, 5, 100, 20, 12},
    {Static, IDC_NO_PREFIX, "Fish & Chips", LabelStyle | SS_NOPREFIX, 142, 84, 50, 8},
    {Static, IDC_PREFIXED, "Salt && &Vinegar", LabelStyle, 142, 92, 50, 8},
    {Static, -1, "Notes:", LabelStyle, 5, 20, 30, 8},
    {Static, -1, "Any text", LabelStyle, 172, 7, 24, 8},  // a hint beside the secret edit
};

constexpr DialogItemTemplate OwnedItems[] = {
    {Edit, 201, nullptr, EditStyle, 5, 2, 50, 12},
    {Button, IDOK, "OK", ButtonStyle, 10, 16, 40, 14},
};

// A group box round a list and an edit that share its growth in width, a label at
// the bottom and a button in the corner.
constexpr DialogItemTemplate GrowingItems[] = {
    {Button, IDC_GROW_GROUP, "Grows", Visible | BS_GROUPBOX, 2, 0, 116, 70},
    {ListBox, IDC_GROW_LIST, nullptr, ListStyle, 8, 12, 60, 50},
    {Edit, IDC_GROW_EDIT, nullptr, EditStyle, 72, 12, 40, 12},
    {Static, IDC_GROW_LABEL, "Below", LabelStyle, 4, 76, 30, 8},
    {Button, IDC_GROW_BUTTON, "OK", ButtonStyle, 78, 72, 40, 14},
};
// One entry for each of GrowingItems, in the same order: the percentage of the dialog's growth
// that the left, top, right and bottom edges follow. Grown by 40 in width, the list goes from
// 8..68 to 8..88 and the edit from 72..112 to 92..132, so the gap of 4 between them stays.
constexpr DialogItemAnchors GrowingAnchors[] = {
    {0, 0, 100, 100}, {0, 0, 50, 100}, {50, 0, 100, 0}, {0, 100, 0, 100}, {100, 100, 100, 100},
};

// Far larger than the offscreen platform's screen of 800x600 pixels.
constexpr DialogItemTemplate LargeItems[] = {
    {Edit, IDC_LARGE_FIRST, nullptr, EditStyle, 5, 5, 60, 12},
    {Edit, IDC_LARGE_LAST, nullptr, EditStyle, 730, 480, 60, 12},
};

constexpr DWORD CentredStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME | DS_SETFONT;

constexpr DialogTemplate Dialogs[] = {
    {IDD_LAYER_TEST, "Layer Test", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_CENTER | DS_MODALFRAME | DS_SETFONT,
     0, 0, 0, 200, 120, IDR_LAYER_MENU, 8, "MS Sans Serif", TestItems},
    // No default push button, no menu, no minimise box, not centred.
    {IDD_LAYER_OWNED, "Owned", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 4, 4, 60, 34, 0, 8,
     "MS Sans Serif", OwnedItems},
    {IDD_LAYER_GROWS, "Grows", CentredStyle | WS_MINIMIZEBOX, 0, 0, 0, 120, 90, 0, 8, "MS Sans Serif", GrowingItems,
     GrowingAnchors},
    {IDD_LAYER_LARGE, "Large", CentredStyle, 0, 0, 0, 800, 500, 0, 8, "MS Sans Serif", LargeItems},
};

// Open is in TestDialog's own map but Exit only in BaseTestDialog's, so choosing Exit works only
// if the search goes on to the base map.
constexpr MenuItemTemplate FileItems[] = {
    {"&Open", ID_FILE_OPEN},
    {nullptr, 0},
    {"E&xit", ID_FILE_EXIT},
};
constexpr MenuPopupTemplate Popups[] = {{"&File", FileItems}};
constexpr MenuTemplate Menus[] = {{IDR_LAYER_MENU, Popups}};

constexpr StringResource Strings[] = {{IDS_LAYER_GREETING, "Hello, world"}};

// A red square with a transparent rim.
const char* const RedIcon32[] = {
    "32 32 2 1",
    ". c None",
    "r c #FF0000",
    "................................", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", "................................",
};
// Red to the edge, unlike the larger image, so a corner pixel differs between the two.
const char* const RedIcon16[] = {
    "16 16 1 1",
    "r c #FF0000",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
};
const IconImage IconImages[] = {{32, RedIcon32}, {16, RedIcon16}};
const IconResource Icons[] = {{IDI_LAYER_ICON, IconImages}};

}  // namespace

// The module is a static local, so the reference handed to AfxSetResourceHandle stays valid until
// the program ends.
const ResourceModule& LayerTestResources()
{
    static const ResourceModule module = {Dialogs, Menus, Strings, Icons};
    return module;
}

const MessageMap* BaseTestDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Static, so that TestDialog's map can name this one as its base without an object.
const MessageMap* BaseTestDialog::GetThisMessageMap()
{
    static const MessageMap map = {CDialog::GetThisMessageMap(), {CommandEntry(ID_FILE_EXIT, &BaseTestDialog::OnExit)}};
    return &map;
}

const MessageMap* TestDialog::GetMessageMap() const
{
    static const MessageMap map = {
        BaseTestDialog::GetThisMessageMap(),
        {
            SysCommandEntry(&TestDialog::OnSysCommand),
            PaintEntry(&TestDialog::OnPaint),
            MessageEntry(DM_GETDEFID, &TestDialog::OnGetDefID),
            NotifyEntry(BN_CLICKED, IDC_FIRST, &TestDialog::OnFirst),
            CommandEntry(ID_FILE_OPEN, &TestDialog::OnOpen),
            NotifyEntry(LBN_DBLCLK, IDC_LIST, &TestDialog::OnListDblclk),
        },
    };
    return &map;
}

// List is bound to its control here, during Create, which is why tests can use dialog.List as soon
// as the fixture is set up. Each DDX_Text call serves both directions; pDX decides whether the
// text goes to the control or to the member.
void TestDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, List);
    DDX_Text(pDX, IDC_NAME, Name);
    DDX_Text(pDX, IDC_SECRET, Secret);
    DDX_Text(pDX, IDC_NOTES, Notes);
    DDX_Text(pDX, IDC_PLAIN_NOTES, PlainNotes);
}

// Logs the command in upper-case hex without a prefix: SC_CLOSE (0xF060) gives "SysCommand F060".
// Default then passes the message on; without it, closing or minimising would be logged but not
// happen.
void TestDialog::OnSysCommand(UINT id, LPARAM)
{
    char text[32];
    std::snprintf(text, sizeof text, "SysCommand %X", id);
    g_log.push_back(text);
    Default();
}

// Answers which control Enter stands for: the id in the low word, DC_HASDEFID in the high word.
// With the focus in the secret edit and SecretEnterButton left at IDC_FIRST, that is 106. With
// EnterOpensListEntry unset, the list falls through to Default like the other controls.
LRESULT TestDialog::OnGetDefID(WPARAM, LPARAM)
{
    if (GetFocus() == GetDlgItem(IDC_SECRET))
        return MAKELRESULT(WORD(SecretEnterButton), DC_HASDEFID);
    if (EnterOpensListEntry && GetFocus() == GetDlgItem(IDC_LIST))
        return MAKELRESULT(WORD(IDC_LIST), DC_HASDEFID);
    return Default();
}

// Draws the icon, as a minimised dialog draws its own.
void TestDialog::OnPaint()
{
    ++Paints;
    // Needed even if nothing were drawn: its constructor and destructor begin and end the
    // painting, which marks the area as painted.
    CPaintDC dc(this);
    dc.DrawIcon(IconX, IconY, Icon);
}

const MessageMap* TestApp::GetMessageMap() const
{
    // Neither test dialog's map lists ID_HELP, so a help command is logged only if it is routed on
    // to the application.
    static const MessageMap map = {CWinApp::GetThisMessageMap(), {CommandEntry(ID_HELP, &TestApp::OnHelp)}};
    return &map;
}

// The padding to seven digits makes text order the same as number order: "Entry 0000009" sorts
// before "Entry 0000010", whereas a bare "10" would sort before "9". This holds from 0 to
// 9,999,999.
std::string ListEntry(int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "Entry %07d", number);
    return text;
}

void FillList(CListBox& list, int count)
{
    // Every entry up to that limit has the same 13 characters, so the length of entry 0 gives the
    // total: 1,000 entries need 13,000 bytes.
    list.InitStorage(count, static_cast<UINT>(count * ListEntry(0).size()));
    for (int i = count - 1; i >= 0; --i)  // backwards, so that the list must sort them
        list.AddString(ListEntry(i).c_str());
    QCoreApplication::processEvents();  // the settle that follows the batch
}
