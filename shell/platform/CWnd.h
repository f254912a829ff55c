// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows and the controls of a dialog. A CWnd stands for one window through its
// handle; the dialog owns the windows of its controls, and a CWnd member bound to a
// control (DDX_Control) or returned by GetDlgItem only refers to it.

#include "shell/platform/CString.h"
#include "shell/platform/MessageMap.h"

// A menu: the window's system menu or its menu bar.
class CMenu {
public:
    explicit CMenu(void* menu = nullptr) : menu_(menu) {}
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    // Enables (MF_ENABLED) or greys (MF_GRAYED) the item of the command, wherever it
    // is in the menu; gives the item's state before, or -1 when there is no such item.
    UINT EnableMenuItem(UINT id, UINT flags);

private:
    void* menu_;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // The control of this dialog with the id, or null when it has none.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    BOOL EnableWindow(BOOL enable = TRUE);  // returns whether it was disabled before
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    CWnd* SetFocus();                       // returns the window that had the focus
    static CWnd* GetFocus();

    // The name screen readers give the window, where no label of the template names it.
    void SetAccessibleName(LPCSTR name);
    // What screen readers say of the window after its name; empty for nothing.
    void SetAccessibleDescription(const CString& description);

    // An edit's text is bytes of any length, NUL bytes among them; one the user has
    // not changed gives back exactly the bytes it was last given.
    void SetWindowText(LPCSTR text);
    void SetWindowText(const CString& text);
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A modal box owned by this window, with one OK button (or, with MB_YESNO, Yes and
    // No, giving IDYES or IDNO) and the icon of the type.
    int MessageBoxA(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
    // The same with texts made on the way, such as the user's texts (UserText.h).
    int MessageBoxA(const std::string& text, const std::string& caption, UINT type = MB_OK)
    {
        return MessageBoxA(text.c_str(), caption.c_str(), type);
    }

    // A dialog's system menu, valid while this object lives; null for a window that
    // has none, and after reverting it to the standard items.
    CMenu* GetSystemMenu(BOOL revert) const;
    // A dialog's menu bar, valid while this object lives; null for a window that has
    // none.
    CMenu* GetMenu() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;

    // The message this window is handling, given to the window system's own processing.
    LRESULT Default();

    // Every message of the window arrives here: its message map is searched first,
    // and what no entry handles gets the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage current_;
    mutable CMenu systemMenu_;
    mutable CMenu menuBar_;
};

class CButton : public CWnd {};

// A list box. Its member functions send the list-box messages to the control.
class CListBox : public CWnd {
public:
    int GetCount() const;
    int GetCurSel() const;  // negative (LB_ERR) when nothing is selected
    int SetCurSel(int index);
    int AddString(LPCSTR text);           // the text up to its first NUL byte
    int AddString(const CString& text);   // every byte of the text, NUL bytes too
    int AddString(std::string_view text); // the same without a copy of its own
    // Makes room for that many more entries and bytes of text before they are added;
    // gives the number of entries there is room for, or LB_ERRSPACE.
    int InitStorage(int items, UINT bytes);
    void ResetContent();
    int GetText(int index, CString& text) const;  // every byte of the entry
    void SetHorizontalExtent(int pixels);
};
