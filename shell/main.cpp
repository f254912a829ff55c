// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: the program's resources and the user's language first, for
// --help and --version too, which are answered without a window; otherwise the
// framework takes over, with the application object that static initialisation has
// built.

#include "res/TomaretResources.h"
#include "shell/CommandLine.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/Language.h"

#include <cstdio>

int main(int argc, char** argv)
{
    AfxSetResourceHandle(TomaretResources());
    AfxLoadLanguage();
    if (const auto answer = InformationAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        // An answer that could not be written (a full disk, a closed pipe) is a failure.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    return AfxWinMain(argc, argv);
}
