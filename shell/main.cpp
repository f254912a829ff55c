// The program's entry: the framework takes over, with the application object that
// static initialisation has built and the program's own resources.

#include "res/TomaretResources.h"
#include "shell/platform/CWinApp.h"

int main(int argc, char** argv)
{
    AfxSetResourceHandle(TomaretResources());
    return AfxWinMain(argc, argv);
}
