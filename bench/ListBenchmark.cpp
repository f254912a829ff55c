// SPDX-License-Identifier: GPL-3.0-or-later

// How the list box scales: N titles added to the real list control with
// LB_ADDSTRING, on the offscreen platform, for N = 10^4, 10^5 and 10^6, once with
// random titles and once with titles that share their beginnings as a catalog's do
// (series, "The", "A Beginner's Guide to", volume numbers). For each N it prints the
// time per title, that time over N log N relative to the smallest N (near 1 when
// adding scales as N log N), and the heap bytes each title costs beyond its text.

#include "BenchSupport.h"

#include "shell/platform/Platform.h"
#include "shell/platform/qt/SortedTextList.h"

#include <QApplication>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr UINT IDD_BENCH = 1;
constexpr int IDC_BENCH_LIST = 1000;

constexpr DialogItemTemplate BenchItems[] = {
    {ControlClass::ListBox, IDC_BENCH_LIST, nullptr,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT,
     5, 5, 168, 229},
};
constexpr DialogTemplate BenchDialogs[] = {
    {IDD_BENCH, "List benchmark", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 178, 239, 0, 8,
     "MS Sans Serif", BenchItems},
};
const ResourceModule BenchResources = {BenchDialogs, {}, {}, {}};

// Titles of two to eight words, capitalised now and then, some with accented letters.
std::vector<std::string> RandomTitles(std::size_t count, unsigned seed)
{
    static const char* const accented[] = {"\xC3\xA9", "\xC3\xB6", "\xC3\xA5", "\xC3\x89", "\xC3\xB1"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> words(2, 8), letters(2, 9), letter(0, 25), odds(0, 19);
    std::vector<std::string> titles(count);
    for (std::string& title : titles) {
        for (int w = words(random); w > 0; --w) {
            if (!title.empty())
                title += ' ';
            for (int l = letters(random), i = 0; i < l; ++i) {
                const int roll = odds(random);
                if (roll == 0)
                    title += accented[letter(random) % 5];
                else
                    title += static_cast<char>(((i == 0 && roll < 8) ? 'A' : 'a') + letter(random));
            }
        }
    }
    return titles;
}

// Titles as a large catalog has them: a few common beginnings, a subject, a volume.
std::vector<std::string> SharedTitles(std::size_t count, unsigned seed)
{
    static const char* const beginnings[] = {
        "A Beginner's Guide to ", "The Complete Guide to ", "The History of ", "An Introduction to ",
        "The Chronicles of ",     "The Art of ",            "Collected Essays on ", "The "};
    static const char* const subjects[] = {
        "Astronomy", "Beekeeping", "Bookbinding", "Calligraphy", "Cheese Making", "Chess Openings",
        "Compilers", "Cryptography", "Databases", "Geology",     "Knitting",      "Linear Algebra",
        "Music Theory", "Networks", "Photography", "Pottery",    "Sailing",       "Statistics",
        "Typography", "Woodworking"};
    std::mt19937 random(seed);
    std::vector<std::string> titles(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = random();
        titles[i] = std::string(beginnings[n % std::size(beginnings)]) + subjects[(n / 8) % std::size(subjects)] +
                    ", Volume " + std::to_string(i);
    }
    return titles;
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    AfxSetResourceHandle(BenchResources);

    CDialog dialog(IDD_BENCH);
    if (!CreateBenchDialog(dialog, IDD_BENCH, "list_benchmark"))
        return 1;
    CWnd* list = dialog.GetDlgItem(IDC_BENCH_LIST);
    list->SendMessage(LB_SETHORIZONTALEXTENT, 2048);

    std::printf("%8s %10s %12s %14s %18s %16s %12s\n", "titles", "count", "total ms", "ns per title",
                "t/(N log N) ratio", "bytes per title", "text bytes");
    bool sorted = true;
    for (const bool shared : {false, true}) {
    double firstRate = 0;
    for (const std::size_t count : {std::size_t(10'000), std::size_t(100'000), std::size_t(1'000'000)}) {
        const std::vector<std::string> titles = shared ? SharedTitles(count, static_cast<unsigned>(count))
                                                       : RandomTitles(count, static_cast<unsigned>(count));
        std::size_t textBytes = 0;
        for (const std::string& title : titles)
            textBytes += title.size();

        list->SendMessage(LB_RESETCONTENT);
        Settle();
        malloc_trim(0);
        const std::size_t heapBefore = HeapInUse();

        // Adding, then the one settle and the view's layout that follow the batch.
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& title : titles)
            list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        Settle();
        const auto end = std::chrono::steady_clock::now();
        const std::size_t heapAfter = HeapInUse();

        // A spot check of the order across the list.
        CListBox& box = static_cast<CListBox&>(*list);
        CString previous, current;
        const int entries = box.GetCount();
        for (int i = 1; i < entries; i += std::max(1, entries / 1000)) {
            box.GetText(i - 1, previous);
            box.GetText(i, current);
            if (SortedTextList::Compare(previous.str(), current.str()) > 0)
                sorted = false;
        }

        const double seconds = std::chrono::duration<double>(end - start).count();
        const double rate = seconds / (static_cast<double>(count) * std::log2(static_cast<double>(count)));
        if (firstRate == 0)
            firstRate = rate;
        const double overhead = (static_cast<double>(heapAfter) - static_cast<double>(heapBefore) -
                                 static_cast<double>(textBytes)) / static_cast<double>(count);
        std::printf("%8s %10zu %12.1f %14.1f %18.2f %16.1f %12.1f\n", shared ? "shared" : "random", count,
                    seconds * 1e3, seconds * 1e9 / count, rate / firstRate, overhead,
                    static_cast<double>(textBytes) / count);
        std::fflush(stdout);
    }
    }
    std::printf("order: %s\n", sorted ? "sorted" : "NOT SORTED");
    dialog.DestroyWindow();
    return sorted ? 0 : 1;
}
