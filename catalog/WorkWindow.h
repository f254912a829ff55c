// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Long work of the catalog shown in the layer's progress window: what each stage
// says while it runs.

#include "catalog/LongWork.h"
#include "shell/platform/ProgressWindow.h"
#include "shell/platform/UserText.h"

#include <string>

class WorkWindow : public LongWork {
public:
    WorkWindow(CWnd& owner, LPCSTR caption) : window_(owner, caption) {}

    bool Continue(Stage stage, std::uint64_t done, std::uint64_t total) override
    {
        switch (stage) {
        case Reading:
            return window_.Step(UserText::Tr("Reading and checking the file...").c_str(), done, total);
        case Writing:
            return window_.Step(UserText::Tr("Importing the books...").c_str(), done, total);
        case Exporting:
            return window_.Step(
                UserText::Format(UserText::Tr("Exporting the books: %1 so far..."), {std::to_string(done)}).c_str(),
                done, total);
        }
        return true;
    }

private:
    CProgressWindow window_;
};
