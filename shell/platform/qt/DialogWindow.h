// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window of a dialog: a QDialog built from a dialog template, with the menu bar
// of the template's menu above a client area that holds the controls. It owns the
// handles of the dialog and of its controls, and it carries out the dialog manager's
// keyboard rules and the window's default processing. It reaches the object that
// owns it (a CDialog) only through the callback that object gives it.
//
// The template's size is the client area's smallest. A dialog whose template gives
// its controls anchors can be made larger and maximised, and its controls follow
// (ControlAnchors.h); any other keeps the template's size. No window opens larger
// than the screen's available area: where the template does not fit, the client
// area scrolls (ClientScrollArea.h).

#include "shell/platform/Resources.h"

#include "ControlAnchors.h"
#include "DialogUnits.h"
#include "WindowHandle.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QMenu;
class QMenuBar;
class QPushButton;

class ClientScrollArea;
class DialogWindow;

// The client area: the controls' parent, painted through WM_PAINT.
class ClientArea : public QWidget {
public:
    ClientArea(DialogWindow& dialog, QWidget* parent);
    bool IsPainting() const { return painting_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DialogWindow& dialog_;
    bool painting_ = false;
};

// What a dialog window needs of the object that owns it.
struct DialogOwner {
    // The owner's own object, which SendMessage to the dialog's handle reaches.
    CWnd* object = nullptr;
    // Delivers a message of the dialog to its owner and gives the owner's answer.
    std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)> send;
};

// The handle of a dialog: its text is the caption, and its window class's
// processing is the dialog manager's.
class DialogHandle final : public HWND__ {
public:
    DialogHandle(DialogWindow& dialogWindow, DWORD windowStyle);
    DialogWindow& dialog;

    void SetText(std::string_view text) override;
    std::string Text() const override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QWidget* ClientWidget() const override;
};

// The dialog window behind a dialog's handle; null for any other handle, and for null.
DialogWindow* DialogOf(HWND handle);

class DialogWindow : public QDialog {
public:
    DialogWindow(const DialogOwner& owner, const DialogTemplate& dialogTemplate, QWidget* ownerWindow);
    ~DialogWindow() override;

    HWND Handle() { return &handle_; }
    HWND FindControl(int id) const;
    ClientArea* Client() const { return client_; }
    // The corner of the client area's part on show, on the screen.
    QPoint ShownClientCorner() const;
    // Places the controls for the client area's size, as their anchors say.
    void PlaceControls();
    const std::vector<std::unique_ptr<HWND__>>& Controls() const { return controls_; }
    QMenu* SystemMenuWidget() const { return systemMenu_; }
    // The menu bar of the template's menu, or null when it has none.
    QMenuBar* MenuBarWidget() const { return menuBar_; }

    // Sends a message to the dialog's owner; nothing once the owner let go.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    void FocusFirstTabStop();
    void MoveFocus(bool next) { focusNextPrevChild(next); }

    // Shows the dialog modally and returns the result given to End.
    int RunModal();
    void ShowModeless();
    void End(int result);
    bool HasEnded() const { return ended_; }

    // The system menu back to its standard items.
    void RevertSystemMenu();
    // Opens the system menu at the point on the screen.
    void ShowSystemMenu(const QPoint& where);

    // Every CWnd bound to a handle of this dialog lets go of it, and the handles of
    // their objects; no message reaches the owner from then on.
    void ReleaseWindows();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildMenuBar(const MenuTemplate& menu);
    void BuildControls(const DialogTemplate& dialogTemplate, const DialogUnits& units);
    void BuildSystemMenu();
    void FillSystemMenu();
    void UpdateSystemMenu();
    // The id that the dialog names for Enter (DM_GETDEFID), or nothing: a button,
    // which Enter presses; a list, whose entry Enter opens as a double-click does; or
    // a command without a control (IDOK), which Enter sends.
    std::optional<int> NamedDefaultId();
    // The push button with this id, or null.
    QPushButton* PushButtonOf(int id) const;
    void PressDefaultButton();
    void ShowDefaultButton(QWidget* focus);
    void PlaceWindow(const DialogTemplate& dialogTemplate, const DialogUnits& units, QWidget* ownerWindow);
    // The window's size within the screen's available area, less the frame the
    // window manager puts around it once that is known; a window that stands out of
    // the area, once shown, moves into it.
    void FitToScreen();
    LRESULT SetIconMessage(WPARAM kind, HICON icon);

    std::function<LRESULT(UINT, WPARAM, LPARAM)> send_;
    bool released_ = false;
    DWORD style_;
    DialogHandle handle_;
    std::vector<std::unique_ptr<HWND__>> controls_;
    ClientScrollArea* scrollArea_ = nullptr;
    ClientArea* client_ = nullptr;
    int textGrowth_ = 0;                     // the width its texts took beyond the template's
    QSize templateSize_;                     // the client area's, in pixels, with the texts' room
    QSize wholeSize_;                        // the window's with the whole template on show
    std::optional<ControlAnchors> anchors_;  // for a dialog that grows
    bool shownBefore_ = false;
    bool fittingToFrame_ = false;  // just shown: the window manager may still be framing it
    QMenuBar* menuBar_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    int defaultButtonId_ = 0;  // the template's default push button; 0 for none
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
};
