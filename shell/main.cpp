// The program's entry: --help and --version are answered without a window;
// otherwise the framework takes over, with the application object that static
// initialisation has built and the program's own resources.

#include "res/TomaretResources.h"
#include "shell/CommandLine.h"
#include "shell/platform/CWinApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (const auto answer = InformationAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        // An answer that could not be written (a full disk, a closed pipe) is a failure.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    AfxSetResourceHandle(TomaretResources());
    return AfxWinMain(argc, argv);
}
