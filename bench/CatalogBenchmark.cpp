// SPDX-License-Identifier: GPL-3.0-or-later

// Tomaret against the floor, figure by figure, in one run: the real main dialog on
// the offscreen platform, driven through its widgets, and the plain client loop of
// Floor.c, against the private server that bench/run starts and fills. Each figure is
// measured in pairs, floor and Tomaret taking turns to go first, and the table gives
// medians, ranges and the median of the pairs' ratios. bench/run is the way in.
//
//   catalog_benchmark [--rounds N] [--sizes 100000,1000000,5000000,10000000] [--only FIGURES]
//
// FIGURES is a comma-separated choice of login, search, prefix, save, startup, gap,
// import, export; each has a file of its own (LogInFigure.cpp, SearchFigure.cpp,
// SaveFigure.cpp, StartupFigure.cpp, PaintGapFigure.cpp, ImportExportFigure.cpp),
// over the set-up of CatalogBench.h. Import and export run at the sizes up to
// 1,000,000. Two of the figures start this program again as a child: the start-up
// figure as the program's own start (--startup), beside the start-up floor, a
// program of its own; the search figure for each side's peak of memory in a fresh
// process (--peak floor|tomaret PATTERN, over the table that bears the name
// tomaret_info).

#include "CatalogBench.h"
#include "ChildProcess.h"
#include "StartupFigure.h"

#include "res/TomaretResources.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<std::size_t> ParseSizes(const std::string& text)
{
    std::vector<std::size_t> sizes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        sizes.push_back(std::stoul(item));
    return sizes;
}

}  // namespace

int main(int argc, char** argv)
{
    QuietQtNotes();
    AfxSetResourceHandle(TomaretResources());
    if (argc == 2 && std::strcmp(argv[1], "--startup") == 0) {
        qAddPreRoutine(WatchFirstPaint);
        return AfxWinMain(argc, argv);  // the program's own start
    }
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        // A child of the search figure: one search's peak of memory, in a process of its own.
        QApplication application(argc, argv);
        try {
            CatalogBench bench(1);
            std::printf("%.3f\n", bench.SearchPeakMb(std::strcmp(argv[2], "floor") == 0, argv[3]));
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "catalog_benchmark --peak: %s\n", error.what());
            return 1;
        }
    }

    int rounds = 5;
    std::string only = "login,search,prefix,save,startup,gap,import,export";
    std::vector<std::size_t> sizes = {100'000, 1'000'000, 5'000'000, 10'000'000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            sizes = ParseSizes(argv[++i]);
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: catalog_benchmark [--rounds N] [--sizes 100000,1000000,5000000,10000000] [--only FIGURES]\n");
            return 2;
        }
    }

    QApplication application(argc, argv);
    try {
        std::printf("Tomaret against the floor: %u cores, %d pairs per figure (%d for the quick ones), medians (range).\n\n",
                    std::thread::hardware_concurrency(), rounds, std::max(rounds, CatalogBench::QuickRounds));
        std::printf("| figure | measured against | floor | Tomaret | ratio | target |\n|---|---|---|---|---|---|\n");
        CatalogBench bench(rounds);
        bench.UseTable("bench_small");

        const auto wanted = [&](const char* figure) { return ("," + only + ",").find("," + std::string(figure) + ",") != std::string::npos; };
        if (wanted("login"))
            PrintFigure(bench.LogIn());
        std::vector<std::pair<std::size_t, Figure>> growth;
        for (std::size_t size : wanted("search") ? sizes : std::vector<std::size_t>{}) {
            const std::string table = "bench_shared_" + std::to_string(size);
            if (!bench.HasTable(table))
                continue;
            Figure figure = bench.Search(table, "\"%\" over " + WithCommas(size) + " titles, shared beginnings", "%",
                                         false, size == 1'000'000 ? 0.8 : NAN);
            PrintFigure(figure);
            growth.emplace_back(size, figure);
            PrintFigure(bench.AgainstTheLimit(table, "\"%\" over " + WithCommas(size) + " titles, shared beginnings",
                                              size == 1'000'000 ? 1.3 : NAN));
        }
        if (wanted("search") && bench.HasTable("bench_varied_1000000")) {
            PrintFigure(bench.Search("bench_varied_1000000", "\"%\" over 1,000,000 titles, varied beginnings", "%",
                                     false, 0.8));
        }
        if (wanted("prefix") && bench.HasTable("bench_shared_1000000")) {
            Figure prefix = bench.Search("bench_shared_1000000", "prefix search", "The Art of Sailing, Volume ",
                                         true, 1.1);
            prefix.name = "prefix search, " + WithCommas(bench.LastRowCount()) + " of 1,000,000";
            prefix.rawTarget = 1.3;
            PrintFigure(prefix);
        }
        if (wanted("save")) {
            auto [box, reload] = bench.Save();
            PrintFigure(box);
            PrintFigure(reload);
        }
        if (wanted("startup"))
            PrintFigure(StartUp(std::max(rounds, CatalogBench::QuickRounds)));

        std::vector<std::pair<std::string, double>> gaps;
        for (std::size_t size : sizes) {
            if (size > 1'000'000)
                continue;
            if (wanted("import")) {
                const TransferFigure import = bench.Import(size);
                PrintTransferFigure(import);
                gaps.emplace_back("the import of " + WithCommas(size) + " books", import.longestGapMs);
            }
            if (wanted("export")) {
                const TransferFigure exported = bench.Export(size);
                PrintTransferFigure(exported);
                gaps.emplace_back("the export of " + WithCommas(size) + " books", exported.longestGapMs);
            }
        }

        if (growth.size() > 1) {
            std::printf("\nGrowth of the \"%%\" search with shared beginnings (Tomaret):\n\n"
                        "| titles | time per title | over log N, against the smallest | peak memory per title |\n"
                        "|---|---|---|---|\n");
            const double first = Summary(growth.front().second.tomaret).median / growth.front().first /
                                 std::log2(static_cast<double>(growth.front().first));
            for (const auto& [size, figure] : growth) {
                const double perTitle = Summary(figure.tomaret).median / static_cast<double>(size);
                std::printf("| %s | %.2f us | %.2f | %.0f bytes |\n", WithCommas(size).c_str(), perTitle * 1000,
                            perTitle / std::log2(static_cast<double>(size)) / first,
                            Summary(figure.tomaretMb).median * 1024 * 1024 / static_cast<double>(size));
            }
        }
        if (wanted("gap")) {
            bool headed = false;
            for (std::size_t size : sizes) {
                const std::string table = "bench_shared_" + std::to_string(size);
                if (size < 1'000'000 || !bench.HasTable(table))
                    continue;
                if (!headed) {
                    std::printf("\nLongest gap between two paints during the \"%%\" search, shared beginnings, "
                                "%d searches each, from an empty list and emptying the list of the search before:"
                                "\n\n| titles | from an empty list | searching again | target |\n|---|---|---|---|\n",
                                rounds);
                    headed = true;
                }
                std::vector<double> fromEmpty, again;
                for (int round = 0; round < rounds; ++round)
                    fromEmpty.push_back(bench.LongestPaintGap(table, true));
                for (int round = 0; round < rounds; ++round)
                    again.push_back(bench.LongestPaintGap(table, false));
                const Stats empty = Summary(fromEmpty), full = Summary(again);
                std::printf("| %s | %.0f ms (%.0f-%.0f) | %.0f ms (%.0f-%.0f) | <= 100 ms: %s |\n", WithCommas(size).c_str(),
                            empty.median, empty.low, empty.high, full.median, full.low, full.high,
                            empty.median <= 100 && full.median <= 100 ? "met" : "NOT met");
                std::fflush(stdout);
            }
            bench.ClearList();
        }
        for (const auto& [what, gap] : gaps)
            std::printf("\nLongest gap between two paints during %s: %.0f ms (target <= 100 ms: %s)\n", what.c_str(),
                        gap, gap <= 100 ? "met" : "NOT met");
        bench.UseTable("bench_small");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalog_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
