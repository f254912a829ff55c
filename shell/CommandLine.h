// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program takes no command line of its own but for two questions, which it
// answers on standard output without opening a window: --help and --version.
// Every other argument is left to the framework as before.

#include <optional>
#include <string>

// The answer to the first --help or --version among the arguments after the
// program's name, or nothing when neither is there.
std::optional<std::string> InformationAnswer(int argc, const char* const* argv);
