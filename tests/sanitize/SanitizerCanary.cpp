// SPDX-License-Identifier: GPL-3.0-or-later

// Makes one fault of the kind its argument names, so that the sanitizer build can
// show that each sanitizer is really on and stops the program that meets it. Built
// only into the sanitizer build; every case is expected to end in a report.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

volatile int g_sink;

void ReadPastTheHeapBlock()
{
    char* bytes = static_cast<char*>(std::malloc(8));
    volatile int index = 8;
    g_sink = bytes[index];
    std::free(bytes);
}

void Leak()
{
    // A pointer kept nowhere once the function returns.
    g_sink = *static_cast<volatile int*>(std::calloc(1, sizeof(int)));
}

void OverflowSignedInteger()
{
    volatile int largest = std::numeric_limits<int>::max();
    g_sink = largest + 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "heap-overrun") == 0)
        ReadPastTheHeapBlock();
    else if (std::strcmp(fault, "leak") == 0)
        Leak();
    else if (std::strcmp(fault, "signed-overflow") == 0)
        OverflowSignedInteger();
    else
        return 2;
    // Only a sanitizer that missed the fault gets here.
    std::puts("no report");
    return 0;
}
