// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up figure: a child process from its start to its dialog painted, the
// program's own start against the minimal Qt program of the same controls.

#include "StartupFigure.h"

#include "Measuring.h"

#include <cstdlib>

namespace {

double StartupMs(const std::string& program, const std::vector<std::string>& arguments)
{
    return std::atof(RunChild(program, arguments, true).c_str()) / 1e6;
}

}  // namespace

Figure StartUp(int rounds)
{
    Figure startup{"start-up to the dialog painted", "startup_floor: a bare Qt program of the same controls", 1.1};
    const std::string floor = ProgramBeside("startup_floor");
    const std::string self = SelfProgram();
    Pairs(startup, rounds, [&] { return StartupMs(floor, {}); }, [&] { return StartupMs(self, {"--startup"}); });
    return startup;
}
