#include "QtBridge.h"

#include "DialogWindow.h"

QWidget* AfxWidgetFromHandle(HWND window)
{
    return window ? window->widget.data() : nullptr;
}

QWidget* AfxClientAreaFromHandle(HWND dialog)
{
    return dialog && dialog->kind == WindowKind::Dialog && dialog->dialog ? dialog->dialog->Client() : nullptr;
}

QList<QWidget*> AfxControlWidgetsFromHandle(HWND dialog)
{
    QList<QWidget*> widgets;
    if (dialog && dialog->kind == WindowKind::Dialog && dialog->dialog) {
        for (const auto& control : dialog->dialog->Controls())
            widgets.push_back(control->widget);
    }
    return widgets;
}

QMenu* AfxSystemMenuFromHandle(HWND dialog)
{
    return dialog && dialog->kind == WindowKind::Dialog && dialog->dialog ? dialog->dialog->SystemMenuWidget() : nullptr;
}

QIcon AfxIconFromHandle(HICON icon)
{
    return icon ? icon->icon : QIcon();
}
