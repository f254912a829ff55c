// SPDX-License-Identifier: GPL-3.0-or-later

// Medians, ranges and the table's rows.

#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Takes its own copy, since it sorts the values; the caller's stay in the order of the pairs.
Stats Summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // No values give NAN, which also fails any comparison with a target.
    if (values.empty())
        return {NAN, NAN, NAN};
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5, while 1,
    // 2, 3 gives 2.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

namespace {

std::string Range(const Stats& s, const char* unit)
{
    char text[96];
    // The median alone picks the unit for all three numbers: a median of 1500 ms with a low of 900
    // prints as 1.50 s and 0.90.
    if (s.median >= 1000 && std::strcmp(unit, "ms") == 0)
        std::snprintf(text, sizeof text, "%.2f s (%.2f-%.2f)", s.median / 1000, s.low / 1000, s.high / 1000);
    else
        std::snprintf(text, sizeof text, "%.2f %s (%.2f-%.2f)", s.median, unit, s.low, s.high);
    return text;
}

}  // namespace

void PrintFigure(const Figure& f)
{
    // The median of the pairs' own ratios, which can differ from the ratio of the two medians
    // printed beside it.
    const Stats ratio = Summary(f.ratios);
    char verdict[64] = "";
    if (!std::isnan(f.target))
        std::snprintf(verdict, sizeof verdict, "<= %.2f: %s", f.target, ratio.median <= f.target ? "met" : "NOT met");
    std::printf("| %s | %s | %s | %s | %.2f (%.2f-%.2f) | %s |\n", f.name.c_str(), f.against.c_str(),
                Range(Summary(f.floor), "ms").c_str(), Range(Summary(f.tomaret), "ms").c_str(), ratio.median,
                ratio.low, ratio.high, verdict);
    // Tomaret's full time, painting included, over the floor's without; no target applies to this
    // row.
    if (!f.rawFloor.empty()) {
        std::vector<double> rawRatios;
        for (std::size_t i = 0; i < f.rawFloor.size() && i < f.tomaret.size(); ++i)
            rawRatios.push_back(f.tomaret[i] / f.rawFloor[i]);
        const Stats raw = Summary(rawRatios);
        std::printf("| %s | the floor alone, no painting | %s | %s | %.2f (%.2f-%.2f) | |\n", f.name.c_str(),
                    Range(Summary(f.rawFloor), "ms").c_str(), Range(Summary(f.tomaret), "ms").c_str(), raw.median,
                    raw.low, raw.high);
    }
    if (!f.rawFloor.empty() && !f.rawTomaret.empty()) {
        std::vector<double> rawRatios;
        for (std::size_t i = 0; i < f.rawFloor.size() && i < f.rawTomaret.size(); ++i)
            rawRatios.push_back(f.rawTomaret[i] / f.rawFloor[i]);
        const Stats raw = Summary(rawRatios);
        char rawVerdict[64] = "";
        if (!std::isnan(f.rawTarget))
            std::snprintf(rawVerdict, sizeof rawVerdict, "<= %.2f: %s", f.rawTarget,
                          raw.median <= f.rawTarget ? "met" : "NOT met");
        std::printf("| %s, neither painting | the floor alone; Tomaret until its handler has filled the list | %s | "
                    "%s | %.2f (%.2f-%.2f) | %s |\n",
                    f.name.c_str(), Range(Summary(f.rawFloor), "ms").c_str(), Range(Summary(f.rawTomaret), "ms").c_str(),
                    raw.median, raw.low, raw.high, rawVerdict);
    }
    if (!f.floorMb.empty()) {
        const double floorMb = Summary(f.floorMb).median;
        const double tomaretMb = Summary(f.tomaretMb).median;
        // Memory is compared by the ratio of the two medians, not pair by pair, so the two lists
        // may differ in length.
        const double memoryRatio = tomaretMb / floorMb;
        char memoryVerdict[64] = "";
        if (!std::isnan(f.memoryTarget))
            std::snprintf(memoryVerdict, sizeof memoryVerdict, "<= %.2f: %s", f.memoryTarget,
                          memoryRatio <= f.memoryTarget ? "met" : "NOT met");
        std::printf("| %s, peak memory | | %s | %s | %.2f | %s |\n", f.name.c_str(),
                    Range(Summary(f.floorMb), "MB").c_str(), Range(Summary(f.tomaretMb), "MB").c_str(), memoryRatio,
                    memoryVerdict);
    }
    // Sends the rows out as soon as the figure is measured, even when the output is a pipe or a
    // file.
    std::fflush(stdout);
}

// Taking turns keeps one side from always running on what the other has just warmed up.
void Pairs(Figure& figure, int rounds, const std::function<double()>& floor, const std::function<double()>& tomaret)
{
    for (int round = 0; round < rounds; ++round) {
        double f = 0, t = 0;
        if (round % 2 == 0) {
            f = floor();
            t = tomaret();
        } else {
            t = tomaret();
            f = floor();
        }
        figure.floor.push_back(f);
        figure.tomaret.push_back(t);
        // Below 1 means Tomaret was faster: 150 ms against 200 ms gives 0.75.
        figure.ratios.push_back(t / f);
    }
}

std::string WithCommas(std::size_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "12345" at i = 2, with
        // 3 left, giving "12,345". The test of i keeps "123456" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}
