// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What stands behind the opaque handles: the layer's own, private view of them.
//
// A window handle stands for a dialog or one of its controls. Each kind of window
// carries its own operations (its text, its window class's processing of messages,
// its notifications), so that whoever holds a handle never asks which kind it is.
// The dialog window owns every handle of its own and of its controls, and they end
// with it.

#include "shell/platform/CWnd.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class WindowKind { Dialog, Edit, MultiLineEdit, ListBox, PushButton, GroupBox, Static };

// One window: a dialog or one of its controls.
struct HWND__ {
    HWND__(WindowKind kind, int id, DWORD style, QWidget* widget);
    virtual ~HWND__() = default;
    HWND__(const HWND__&) = delete;
    HWND__& operator=(const HWND__&) = delete;

    const WindowKind kind;
    const int id;
    const DWORD style;
    QPointer<QWidget> widget;
    CWnd* window = nullptr;    // what SendMessage to the handle calls: the dialog, or the control's CWnd
    std::vector<CWnd*> bound;  // every CWnd whose m_hWnd is this handle

    // The window's text as the layer's bytes: a dialog's caption, an edit's content,
    // a button's or a static's text. A list box has none: it keeps what it is given
    // to itself, and gives back nothing.
    virtual void SetText(std::string_view text);
    virtual std::string Text() const;

    // The window class's own processing of a message sent to the window, which is
    // what a message that no map handles gets; nothing by default.
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The widget whose rectangle is the window's client area.
    virtual QWidget* ClientWidget() const;

    // From now on the control tells `notify` what happens to it, with the
    // notification's code (BN_CLICKED, LBN_DBLCLK); most controls tell nothing.
    virtual void SendNotifications(std::function<void(UINT code)> notify);
};

// An icon group or a system cursor; loaded ones live as long as the process.
struct HICON__ {
    QIcon icon;  // every image of the group; no QPixmap here, so cursors can be static
    bool isCursor = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
};

// Binds a CWnd to a handle, or releases it (a null handle).
void AttachWindow(CWnd& window, HWND handle);
void DetachWindow(CWnd& window);
// Every CWnd bound to the handle lets go of it.
void DetachAllWindows(HWND__& handle);

// The handle of the window or control that a widget belongs to, or null.
HWND HandleOfWidget(const QWidget* widget);
void SetHandleOfWidget(QWidget* widget, HWND handle);
