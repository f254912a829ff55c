// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A figure of the catalog benchmark: the floor's times and Tomaret's, measured in
// pairs that take turns to go first, and the table's row that sums them up.

#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Stats {
    double median, low, high;
};

Stats Summary(std::vector<double> values);

struct Figure {
    Figure(std::string name_, std::string against_, double target_)
        : name(std::move(name_)), against(std::move(against_)), target(target_)
    {
    }
    std::string name;
    std::string against;
    double target;  // the highest ratio allowed; NAN for none
    std::vector<double> floor, tomaret, ratios;
    // Where the floor paints, its time without painting, pair by pair; and where the
    // handler of Tomaret's press fills the list before anything of it is painted,
    // the time until the handler returned, with its own target against the floor's.
    std::vector<double> rawFloor;
    std::vector<double> rawTomaret;
    double rawTarget = NAN;
    std::vector<double> floorMb, tomaretMb;
    double memoryTarget = NAN;
};

// The figure's row of the table, and the rows against the floor without painting
// and of its peak memory, where it has them.
void PrintFigure(const Figure& f);

// Runs `rounds` pairs, the floor first in even rounds and Tomaret first in odd ones.
void Pairs(Figure& figure, int rounds, const std::function<double()>& floor, const std::function<double()>& tomaret);

// 1000000 as "1,000,000".
std::string WithCommas(std::size_t n);
