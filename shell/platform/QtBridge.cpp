/*
 * Turns window and icon handles into the Qt objects behind them; a null handle gives a null
 * pointer or an empty icon.
 */
#include "shell/platform/QtBridge.h"

#include "shell/platform/DialogWindow.h"

QWidget* AfxWidgetFromHandle(HWND window)
{
    return window ? window->widget.data() : nullptr;
}

QWidget* AfxClientAreaFromHandle(HWND dialog)
{
    // A handle of another kind, such as a control's, gives null.
    return dialog && dialog->kind == WindowKind::Dialog && dialog->dialog ? dialog->dialog->Client() : nullptr;
}

QMenu* AfxSystemMenuFromHandle(HWND dialog)
{
    return dialog && dialog->kind == WindowKind::Dialog && dialog->dialog ? dialog->dialog->SystemMenuWidget() : nullptr;
}

QIcon AfxIconFromHandle(HICON icon)
{
    return icon ? icon->icon : QIcon();
}
