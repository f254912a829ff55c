// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of importing and exporting share: files written and read whole,
// the file dialog of the next command answered with a path, and the menu's commands
// sent as the menu sends them.

#include "DialogDriver.h"

#include <QFileDialog>

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file dialog of the next action chooses this file.
inline void ChooseFile(DialogDriver& dlg, const std::string& path)
{
    dlg.Recorder().WhileDialogShown([path](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        }
    });
}

// A menu command, as choosing its item sends it.
inline void Command(DialogDriver& dlg, unsigned id)
{
    dlg.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0));
}
