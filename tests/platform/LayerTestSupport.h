// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A test dialog of the layer's own, on a template that uses every kind of control
// and style the program's templates use, and an application object with a help command.

#include "shell/platform/Platform.h"
#include "shell/platform/qt/QtBridge.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr UINT IDD_LAYER_TEST = 900;
inline constexpr UINT IDD_LAYER_OWNED = 902;
inline constexpr UINT IDD_LAYER_GROWS = 903;  // a dialog whose controls follow it as it grows
inline constexpr UINT IDD_LAYER_LARGE = 904;  // a template larger than the offscreen screen
inline constexpr UINT IDR_LAYER_MENU = 901;
inline constexpr UINT IDI_LAYER_ICON = 950;
inline constexpr UINT IDS_LAYER_GREETING = 951;

inline constexpr int IDC_NAME = 101;
inline constexpr int IDC_SECRET = 102;
inline constexpr int IDC_NOTES = 103;
inline constexpr int IDC_PLAIN_NOTES = 104;
inline constexpr int IDC_LIST = 105;
inline constexpr int IDC_FIRST = 106;
inline constexpr int IDC_OFF = 107;
inline constexpr int IDC_HIDDEN = 108;
inline constexpr int IDC_NO_PREFIX = 109;
inline constexpr int IDC_PREFIXED = 110;
inline constexpr int IDC_GROUP = 111;
inline constexpr int IDC_ICON = 112;
inline constexpr int IDC_NAME_LABEL = 113;

inline constexpr int IDC_GROW_GROUP = 301;
inline constexpr int IDC_GROW_LIST = 302;
inline constexpr int IDC_GROW_EDIT = 303;
inline constexpr int IDC_GROW_LABEL = 304;
inline constexpr int IDC_GROW_BUTTON = 305;

inline constexpr int IDC_LARGE_FIRST = 401;
inline constexpr int IDC_LARGE_LAST = 402;

inline constexpr UINT ID_FILE_OPEN = 2001;
inline constexpr UINT ID_FILE_EXIT = 2002;

const ResourceModule& LayerTestResources();

// Every handler that runs writes its name into the log.
extern std::vector<std::string> g_log;

// A base dialog class with a map of its own, so that the derived map's base is searched.
class BaseTestDialog : public CDialog {
public:
    using CDialog::CDialog;
    void OnExit() { g_log.push_back("Exit"); }

protected:
    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();
};

class TestDialog : public BaseTestDialog {
public:
    TestDialog() : BaseTestDialog(IDD_LAYER_TEST) {}

    CString Name;
    CString Secret;
    CString Notes;
    CString PlainNotes;
    CListBox List;
    HICON Icon = nullptr;
    int Paints = 0;  // painting is counted, not logged: Qt paints whenever it likes

    // Where OnPaint draws the icon: a part of the client area with no control on it.
    static constexpr int IconX = 12;
    static constexpr int IconY = 60;

    void OnFirst()
    {
        g_log.push_back("First");
        if (whileFirst)
            whileFirst();
    }
    std::function<void()> whileFirst;  // what else the First button's handler does
    void OnOpen() { g_log.push_back("Open"); }
    void OnListDblclk() { g_log.push_back("ListDblclk"); }
    void OnSysCommand(UINT id, LPARAM);
    void OnPaint();
    // Enter in the secret edit presses the button named here; elsewhere the default one.
    int SecretEnterButton = IDC_FIRST;
    // When set, the dialog names the list for Enter in the list.
    bool EnterOpensListEntry = false;
    LRESULT OnGetDefID(WPARAM, LPARAM);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override { g_log.push_back("OK"); }  // an IDOK that ends nothing
    void OnCancel() override
    {
        g_log.push_back("Cancel");
        CDialog::OnCancel();
    }
    const MessageMap* GetMessageMap() const override;
};

class TestApp : public CWinApp {
public:
    void OnHelp() { g_log.push_back("Help"); }

protected:
    const MessageMap* GetMessageMap() const override;
};

extern TestApp theTestApp;

// The Qt widget behind a control of a dialog, as its class.
template <class Widget>
Widget* ControlWidget(const CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control ? qobject_cast<Widget*>(WidgetOfWindow(control->m_hWnd)) : nullptr;
}

// The number's entry of a long test list: "Entry 0000042"; entries sort as numbered.
std::string ListEntry(int number);
// Fills the list with the entries 0 to count - 1, added in another order, and settles it.
void FillList(CListBox& list, int count);
