// The Qt objects behind the handles, for tests.

#include "QtBridge.h"

#include "DialogWindow.h"

QWidget* WidgetOfWindow(HWND window)
{
    return window ? window->widget.data() : nullptr;
}

QWidget* ClientAreaOfDialog(HWND dialog)
{
    DialogWindow* window = DialogOf(dialog);
    return window ? window->Client() : nullptr;
}

QList<QWidget*> ControlWidgetsOfDialog(HWND dialog)
{
    QList<QWidget*> widgets;
    if (DialogWindow* window = DialogOf(dialog)) {
        for (const auto& control : window->Controls())
            widgets.push_back(control->widget);
    }
    return widgets;
}

QMenu* SystemMenuOfDialog(HWND dialog)
{
    DialogWindow* window = DialogOf(dialog);
    return window ? window->SystemMenuWidget() : nullptr;
}

QIcon QIconOf(HICON icon)
{
    return icon ? icon->icon : QIcon();
}
