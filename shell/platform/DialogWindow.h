#pragma once

// The window of a dialog: a QDialog built from a dialog template, with the menu bar
// of the template's menu above a client area that holds the controls. It owns the
// handles of the dialog and of its controls and one CWnd for each control, and it
// carries out the dialog manager's keyboard rules and the window's default processing.

#include "shell/platform/CDialog.h"
#include "shell/platform/Resources.h"
#include "shell/platform/WindowHandle.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QEventLoop;
class QMenu;
class QMenuBar;
class QPushButton;

class DialogWindow;

// The client area: the controls' parent, painted through WM_PAINT.
class ClientArea : public QWidget {
public:
    ClientArea(DialogWindow& dialog, QWidget* parent);
    bool IsPainting() const { return painting_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DialogWindow& dialog_;
    bool painting_ = false;
};

// Dialog units to pixels, from the dialog font's average character size.
struct DialogUnits {
    int baseX = 4;
    int baseY = 8;
    static DialogUnits OfFont(const QFont& font);
    // The font's units, widened where a one-line text of the template would not fit
    // its control in this font: the template was measured in another typeface.
    static DialogUnits ForTemplate(const QFont& font, const DialogTemplate& dialogTemplate);
    QRect ToPixels(int x, int y, int cx, int cy) const;
};

// The room a push button's frame and padding take beside its text, in pixels.
int ButtonTextMargin(const QWidget* button = nullptr);

class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* ownerWindow);
    ~DialogWindow() override;

    HWND Handle() { return &handle_; }
    HWND FindControl(int id) const;
    ClientArea* Client() const { return client_; }
    const std::vector<std::unique_ptr<HWND__>>& Controls() const { return controls_; }
    QMenu* SystemMenuWidget() const { return systemMenu_; }

    // Sends a message to the dialog's CDialog; nothing once the CDialog let go.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    void FocusFirstTabStop();
    void MoveFocus(bool next) { focusNextPrevChild(next); }

    // Shows the dialog modally and returns the result given to End.
    int RunModal();
    void ShowModeless();
    void End(int result);
    bool HasEnded() const { return ended_; }

    CMenu* SystemMenu(bool revert);
    // The menu bar of the template's menu, or null when it has none.
    CMenu* MenuBar() { return menuBar_ ? &menuBarObject_ : nullptr; }
    // Opens the system menu at the point on the screen.
    void ShowSystemMenu(const QPoint& where);

    // Every CWnd bound to a handle of this dialog lets go of it; no message reaches
    // the CDialog from then on.
    void ReleaseWindows();

    // True while the layer is inside a call from Qt into the program's handlers,
    // when the dialog window must not be deleted at once.
    static bool InDispatch();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenuBar(const MenuTemplate& menu);
    void BuildControls(const DialogTemplate& dialogTemplate, const DialogUnits& units);
    void BuildSystemMenu();
    void FillSystemMenu();
    void UpdateSystemMenu();
    // The id of the button that the dialog names for Enter (DM_GETDEFID), or nothing.
    std::optional<int> NamedDefaultId();
    // The push button with this id, or null.
    QPushButton* PushButtonOf(int id) const;
    void PressDefaultButton();
    void ShowDefaultButton(QWidget* focus);
    void PlaceWindow(const DialogTemplate& dialogTemplate, const DialogUnits& units, QWidget* ownerWindow);
    LRESULT SetIconMessage(WPARAM kind, HICON icon);

    CDialog* owner_;
    DWORD style_;
    HWND__ handle_;
    std::vector<std::unique_ptr<HWND__>> controls_;
    std::vector<std::unique_ptr<CWnd>> controlWindows_;  // destroyed before the handles
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    CMenu systemMenuObject_;
    CMenu menuBarObject_;
    int defaultButtonId_ = 0;  // the template's default push button; 0 for none
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
};

// Builds one control of a dialog in the client area; the caller wires its notifications.
std::unique_ptr<HWND__> CreateControl(const DialogItemTemplate& item, QWidget* parent, const DialogUnits& units);

// Moves each control into the smallest group box that holds it, at the same place,
// so that the group box is the parent of what it groups (screen readers show the
// controls inside it).
void NestInGroupBoxes(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls);

// Names the controls for screen readers and mnemonics: each edit and list after the
// static label left of it on its row (the label's mnemonic then focuses it), or, with
// no label, after the title of its group box; a static that labels nothing but stands
// right of an edit on its row describes that edit.
void NameControls(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls);

// Adds a string item to a menu. As in a menu template, a tab ends the item's name:
// what follows names its key, shown beside the name (the dialog itself handles
// the key; inside the open menu it chooses the item).
QAction* AddMenuItem(QMenu& menu, LPCSTR text);

// Shows a static's text: its "&" marks a mnemonic unless SS_NOPREFIX says otherwise.
void ShowStaticText(HWND__& handle);
