// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the race tests share: a second dialog in a process of its own (this test
// program again, running one disabled test), and files through which the two
// sides say that they are ready, go, and what came of their saves.

#include "BookFormSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// Waits until the file exists; false after the time limit.
inline bool WaitForFile(const std::filesystem::path& path, std::chrono::seconds limit)
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

inline std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts this test program again to run the (disabled) test `test`, which has no
// fixture that would set the catalog up anew under the first side's feet, with the
// environment given ("NAME=value") in place of the one of that name, and through the
// command `wrapper` when one is given (found on PATH, the program's words after its
// own); the child's pid, or 0 when it could not start.
inline pid_t RunTestInChild(const std::string& test, const std::vector<std::string>& environment,
                            const std::vector<std::string>& wrapper = {})
{
    std::vector<std::string> command = wrapper;
    for (std::string word : {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + test,
                             std::string("--gtest_also_run_disabled_tests")})
        command.push_back(std::move(word));
    try {
        return StartProgram(command, environment);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// What a save's boxes say about it: "added", "duplicate", "conflict", or the boxes.
inline std::string SaveOutcome(const MessageBoxes& boxes)
{
    if (boxes == MessageBoxes{Messages::BookAdded})
        return "added";
    if (boxes == MessageBoxes{Messages::DuplicateIsbn})
        return "duplicate";
    if (boxes == MessageBoxes{Messages::SaveConflict})
        return "conflict";
    std::ostringstream other;
    other << "boxes:";
    for (const MessageBoxRecord& box : boxes)
        other << " [" << box.text << "]";
    return other.str();
}

// How many books of the server's catalog have this ISBN.
inline long BooksWithIsbn(TestServer& server, const std::string& isbn)
{
    return std::stol(
        server.Query("SELECT COUNT(*) FROM MyData.tomaret_info WHERE ISBN=" + server.Literal(isbn)).at(0).at(0).value());
}

// What the child wrote as the outcome of its save, once it has ended, and whether it
// ended well.
struct ChildOutcome {
    std::string outcome;
    bool endedWell = false;
};

// The child started by RunTestInChild and the race's folder. Wait gives what came of
// it; a test that ends before waiting, as a failed assertion makes it, ends the child
// all the same. The folder is removed either way.
class ChildTest {
public:
    ChildTest(pid_t pid, std::filesystem::path folder) : pid_(pid), folder_(std::move(folder)) {}
    ChildTest(const ChildTest&) = delete;
    ChildTest& operator=(const ChildTest&) = delete;
    ~ChildTest()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    pid_t Pid() const { return pid_; }

    ChildOutcome Wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return {ReadWhole(folder_ / "outcome"), WIFEXITED(status) && WEXITSTATUS(status) == 0};
    }

private:
    pid_t pid_;
    std::filesystem::path folder_;
};
