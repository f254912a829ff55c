// SPDX-License-Identifier: GPL-3.0-or-later

// Window handles: what every kind of window does unless it does otherwise, the
// CWnd objects bound to a handle, and the handle a widget belongs to.

#include "WindowHandle.h"

#include <QVariant>

#include <algorithm>

namespace {

constexpr const char* HandleProperty = "tomaretHandle";

}  // namespace

HWND__::HWND__(WindowKind windowKind, int controlId, DWORD windowStyle, QWidget* windowWidget)
    : kind(windowKind), id(controlId), style(windowStyle), widget(windowWidget)
{
}

void HWND__::SetText(std::string_view)
{
}

std::string HWND__::Text() const
{
    return {};
}

LRESULT HWND__::DefaultProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

QWidget* HWND__::ClientWidget() const
{
    return widget;
}

void HWND__::SendNotifications(std::function<void(UINT)>)
{
}

void AttachWindow(CWnd& window, HWND handle)
{
    if (window.m_hWnd == handle)
        return;
    DetachWindow(window);
    window.m_hWnd = handle;
    if (handle)
        handle->bound.push_back(&window);
}

void DetachWindow(CWnd& window)
{
    if (HWND handle = window.m_hWnd) {
        auto& bound = handle->bound;
        bound.erase(std::remove(bound.begin(), bound.end(), &window), bound.end());
    }
    window.m_hWnd = nullptr;
}

void DetachAllWindows(HWND__& handle)
{
    const std::vector<CWnd*> bound = handle.bound;
    for (CWnd* window : bound)
        DetachWindow(*window);
}

HWND HandleOfWidget(const QWidget* widget)
{
    // A child widget of a control (a list's viewport) belongs to that control; the
    // search stops at the window, so a message box's button belongs to nothing.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(HandleProperty);
        if (value.isValid())
            return static_cast<HWND>(value.value<void*>());
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void SetHandleOfWidget(QWidget* widget, HWND handle)
{
    if (widget)
        widget->setProperty(HandleProperty, handle ? QVariant::fromValue(static_cast<void*>(handle)) : QVariant());
}
