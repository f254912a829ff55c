// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks of the layer's controls share: Qt's offscreen platform
// unless another is asked for, the events left to run, and a dialog of the
// benchmark's own template.

#include "shell/platform/Platform.h"

#include <QApplication>

#include <cstdio>

// Qt's offscreen platform, unless QT_QPA_PLATFORM names another; call it before
// the application is made.
inline void UseOffscreenPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Lets the events that are due run: queued settles, layout and painting.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Creates the dialog of the template, modeless; says so when it cannot.
inline bool CreateBenchDialog(CDialog& dialog, UINT templateId, const char* program)
{
    if (dialog.Create(templateId))
        return true;
    std::fprintf(stderr, "%s: the dialog could not be created\n", program);
    return false;
}
