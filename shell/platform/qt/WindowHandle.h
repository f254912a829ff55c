#pragma once

// What stands behind the opaque handles: the layer's own, private view of them.

#include "shell/platform/CWnd.h"

#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class DialogWindow;
class ListBoxControl;

enum class WindowKind { Dialog, Edit, MultiLineEdit, ListBox, PushButton, GroupBox, Static };

// One window: a dialog or one of its controls. The dialog window owns every handle
// of its own and of its controls, and they end with it.
struct HWND__ {
    WindowKind kind = WindowKind::Static;
    int id = 0;
    DWORD style = 0;
    QPointer<QWidget> widget;
    CWnd* window = nullptr;            // what SendMessage to the handle calls: the dialog, or the control's CWnd
    DialogWindow* dialog = nullptr;    // the dialog window it belongs to (itself, for a dialog)
    ListBoxControl* list = nullptr;    // list boxes only
    std::string text;                  // statics: the text as given, before the mnemonic is resolved
    std::vector<CWnd*> bound;          // every CWnd whose m_hWnd is this handle
};

// An icon group or a system cursor; loaded ones live as long as the process.
struct HICON__ {
    QIcon icon;  // every image of the group; no QPixmap here, so cursors can be static
    bool isCursor = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
};

// A paint device context: a painter on the client area during its paint event.
struct HDC__ {
    explicit HDC__(QWidget* target) : painter(target) {}
    QPainter painter;
};

// Binds a CWnd to a handle, or releases it (a null handle).
void AttachWindow(CWnd& window, HWND handle);
void DetachWindow(CWnd& window);

// The handle of the window or control that a widget belongs to, or null.
HWND HandleOfWidget(const QWidget* widget);
void SetHandleOfWidget(QWidget* widget, HWND handle);

// The window class's own processing of a message sent to a control.
LRESULT ControlProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// Qt's text from the layer's UTF-8 text and back. Bytes that are not UTF-8 become
// U+FFFD on the way in; the edits keep the bytes they were given (EditControls.h).
QString FromNarrow(std::string_view text);
std::string ToNarrow(const QString& text);
