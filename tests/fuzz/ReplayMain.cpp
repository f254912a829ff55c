// SPDX-License-Identifier: GPL-3.0-or-later

// The main of a fuzz target in a build without libFuzzer: runs the target once on
// every file of the folders (or the files) named on the command line, so that the
// corpus is a regression test of its own.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void RunOne(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named))
                files.push_back(entry.path());
        } else {
            files.push_back(named);
        }
        for (const auto& file : files) {
            RunOne(file);
            ++inputs;
        }
    }
    std::printf("%d inputs, every promise kept\n", inputs);
    return inputs > 0 ? 0 : 1;
}
