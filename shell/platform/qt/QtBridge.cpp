// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt objects behind the handles, for tests.

#include "QtBridge.h"

#include "DialogWindow.h"
#include "Translations.h"

#include "shell/platform/Resources.h"

// Resolves window, dialog and icon handles to the live Qt objects behind them, with a null or
// empty result where there is none, and loads translations from a given folder. The widgets stay
// owned by their windows, so callers must not delete them.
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

std::string LoadLanguageFrom(const QString& folder)
{
    const char* name = AfxGetResourceHandle().translations;
    // The languages are worked out from environment variables read during the call, so a test must
    // set those beforehand.
    return LoadTranslations(QString::fromUtf8(name ? name : ""),
                            UserLanguages([](const char* variable) { return qgetenv(variable); }), {folder});
}
