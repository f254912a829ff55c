// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: --help and --version are answered, and every other argument
// is left to the framework, as the program took no command line before. Started
// where it can open no window, the real program says so in one line and ends.

#include "shell/CommandLine.h"

#include "res/Version.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<const char*> arguments;  // after the program's name
    const char* answerBegins;            // null: no answer, the program starts
};

std::optional<std::string> Answer(const std::vector<const char*>& arguments)
{
    std::vector<const char*> argv = {"tomaret"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(nullptr);
    return InformationAnswer(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(CommandLine, AnswersHelpAndVersionOnly)
{
    const std::string version = std::string("Tomaret ") + Version::Dotted + "\n";
    const Case cases[] = {
        {{}, nullptr},
        {{"--help"}, "Usage: tomaret [--help | --version]\n"},
        {{"--version"}, version.c_str()},
        // The first of the two counts, wherever it stands among the framework's own.
        {{"-platform", "offscreen", "--version", "--help"}, version.c_str()},
        {{"--help", "--version"}, "Usage: "},
        // Near misses are not options of the program's: they go to the framework.
        {{"-platform", "offscreen"}, nullptr},
        {{"-h"}, nullptr},
        {{"-v"}, nullptr},
        {{"help"}, nullptr},
        {{"--helpful"}, nullptr},
        {{"--version=2"}, nullptr},
        {{"--HELP"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(" ") + argument;
        SCOPED_TRACE("arguments:" + shown);
        const std::optional<std::string> answer = Answer(c.arguments);
        if (!c.answerBegins) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->rfind(c.answerBegins, 0), 0u) << *answer;
    }
}

TEST(CommandLine, VersionIsTheProjectsInBothForms)
{
    const std::string answer = *Answer({"--version"});
    EXPECT_EQ(answer.substr(0, answer.find('\n') + 1), "Tomaret 2.0.0.1\n");
    EXPECT_STREQ(Version::FileVersion, "2, 0, 0, 1");
    EXPECT_STREQ(Version::ProductVersion, "2, 0, 0, 1");
    EXPECT_STREQ(TOMARET_VERSION_SHORT, "2.0");
}

// As GNU programs answer: the version line that scripts read, who holds the
// copyright, and the licence with what it lets the user do.
TEST(CommandLine, VersionSaysTheCopyrightAndTheLicence)
{
    EXPECT_EQ(*Answer({"--version"}),
              "Tomaret 2.0.0.1\n"
              "Copyright (C) the Tomaret developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The manual page's COPYRIGHT section says what --version says below its first line.
TEST(CommandLine, TheManualPageSaysTheCopyrightAndTheLicenceAsVersionDoes)
{
    std::ifstream page(TOMARET_MANUAL_PAGE);
    ASSERT_TRUE(page) << TOMARET_MANUAL_PAGE;
    std::vector<std::string> section;
    bool inCopyright = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH", 0) == 0)
            inCopyright = line == ".SH COPYRIGHT";
        else if (inCopyright && line != ".br")
            section.push_back(line);
    }
    const std::string answer = *Answer({"--version"});
    std::vector<std::string> belowTheVersion;
    for (std::size_t begin = answer.find('\n') + 1, end; (end = answer.find('\n', begin)) != std::string::npos;
         begin = end + 1)
        belowTheVersion.push_back(answer.substr(begin, end - begin));
    EXPECT_EQ(section, belowTheVersion);
}

TEST(CommandLine, HelpSaysWhatTheProgramIsAndHowToNameAServer)
{
    const std::string help = *Answer({"--help"});
    EXPECT_NE(help.find("catalog of books"), std::string::npos) << help;
    EXPECT_NE(help.find("MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret"), std::string::npos) << help;
    EXPECT_NE(help.find("MyData"), std::string::npos) << help;
    EXPECT_NE(help.find("standard MariaDB\noption files"), std::string::npos) << help;
    // Every line fits a terminal of 80 columns.
    size_t begin = 0;
    for (size_t end; (end = help.find('\n', begin)) != std::string::npos; begin = end + 1)
        EXPECT_LE(end - begin, 79u) << help.substr(begin, end - begin);
}

struct Environment {
    std::vector<const char*> unset;
    std::vector<std::pair<const char*, const char*>> set;
};

struct Finished {
    bool exited = false;  // false: ended by a signal
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with these arguments in this environment, without a core file
// should it crash, and collects what it writes.
Finished RunProgram(const std::vector<const char*>& arguments, const Environment& environment)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (const char* name : environment.unset)
            unsetenv(name);
        for (auto [name, value] : environment.set)
            setenv(name, value, 1);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        std::vector<const char*> argv = {TOMARET_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        argv.push_back(nullptr);
        execv(TOMARET_PROGRAM, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Finished finished;
    pollfd streams[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* collected[] = {&finished.out, &finished.err};
    for (int open = 2; open > 0 && poll(streams, 2, -1) > 0;) {
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || !streams[i].revents)
                continue;
            char buffer[4096];
            const ssize_t n = read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                collected[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return finished;
}

struct NoWindowCase {
    const char* name;
    std::vector<const char*> arguments;
    Environment environment;
};

void PrintTo(const NoWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every way of reaching a window system is taken away, but for the one a case gives.
const std::vector<const char*> NoWindowSystem = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};

class WithoutAWindow : public testing::TestWithParam<NoWindowCase> {};

TEST_P(WithoutAWindow, TheProgramSaysSoInOneLineAndEndsWithStatusOne)
{
    const Finished finished = RunProgram(GetParam().arguments, GetParam().environment);
    ASSERT_TRUE(finished.exited) << "ended by signal " << finished.status << "; it wrote:\n" << finished.err;
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, "tomaret: cannot open a window: no display could be reached (is DISPLAY set?)\n");
    EXPECT_EQ(finished.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WithoutAWindow,
    testing::Values(NoWindowCase{"NoDisplay", {}, {NoWindowSystem, {}}},
                    NoWindowCase{"ADisplayThatDoesNotAnswer", {}, {NoWindowSystem, {{"DISPLAY", ":9999"}}}},
                    NoWindowCase{"APlatformThatDoesNotExist", {}, {NoWindowSystem, {{"QT_QPA_PLATFORM", "nosuch"}}}},
                    NoWindowCase{"APlatformArgumentThatDoesNotExist", {"-platform", "nosuch"}, {NoWindowSystem, {}}}),
    [](const testing::TestParamInfo<NoWindowCase>& param) { return std::string(param.param.name); });

// The languages' texts that these tests look for, as the program's translations give them.
constexpr const char* EnglishUsage = "Usage: tomaret [--help | --version]\n";
constexpr const char* GermanUsage = "Aufruf: tomaret [--help | --version]\n";
constexpr const char* FrenchUsage = "Utilisation\u00a0: tomaret [--help | --version]\n";
constexpr const char* SpanishUsage = "Uso: tomaret [--help | --version]\n";

const std::vector<const char*> LocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

struct LanguageCase {
    std::vector<std::pair<const char*, const char*>> set;  // the rest of LocaleVariables unset
    const char* usage;
};

// LC_ALL wins, then LC_MESSAGES, then LANG, as POSIX reads them; "C" and "POSIX" are
// English; LANGUAGE goes first where the locale names a language, as GNU programs
// read it; a region or code set the program has no translation for falls back to the
// language; a language it has none for is English.
TEST(CommandLine, HelpIsInTheLanguageThatTheLocaleNames)
{
    const LanguageCase cases[] = {
        {{}, EnglishUsage},
        {{{"LANG", "fr_FR.UTF-8"}}, FrenchUsage},
        {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, GermanUsage},
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, SpanishUsage},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, FrenchUsage},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, EnglishUsage},
        {{{"LC_MESSAGES", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, EnglishUsage},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, EnglishUsage},
        {{{"LANG", "de_AT.UTF-8"}}, GermanUsage},
        {{{"LANG", "es_MX"}}, SpanishUsage},
        {{{"LANG", "it_IT.UTF-8"}}, EnglishUsage},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "it:es:fr"}}, SpanishUsage},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:fr"}}, EnglishUsage},
    };
    for (const LanguageCase& c : cases) {
        std::string shown;
        for (auto [name, value] : c.set)
            shown += std::string(" ") + name + "=" + value;
        SCOPED_TRACE("environment:" + shown);
        const Finished finished = RunProgram({"--help"}, {LocaleVariables, c.set});
        EXPECT_EQ(finished.status, 0);
        EXPECT_EQ(finished.out.substr(0, finished.out.find('\n') + 1), c.usage);
    }
}

// The French help as a whole: every line of it translated, none wider than a terminal.
TEST(CommandLine, HelpInFrenchIsTranslatedThroughout)
{
    const Finished french = RunProgram({"--help"}, {LocaleVariables, {{"LANG", "fr_FR.UTF-8"}}});
    const std::string english = *Answer({"--help"});
    EXPECT_NE(french.out.find("catalogue de livres"), std::string::npos) << french.out;
    EXPECT_NE(french.out.find("MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret"), std::string::npos) << french.out;
    EXPECT_NE(french.out.find("  --version  afficher la version et terminer\n"), std::string::npos) << french.out;
    std::size_t begin = 0, lines = 0;
    for (std::size_t end; (end = french.out.find('\n', begin)) != std::string::npos; begin = end + 1, ++lines) {
        const std::string line = french.out.substr(begin, end - begin);
        // Columns, not bytes: a letter such as "é" takes two bytes of UTF-8.
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(columns, 79) << line;
        // The lines that are the same in any language: blank, the example, the option names' column.
        const bool sameInEveryLanguage = line.empty() || line.find("MYSQL_UNIX_PORT=/path") != std::string::npos ||
                                         line.find("[client]") != std::string::npos;
        if (!sameInEveryLanguage) {
            EXPECT_EQ(english.find(line + "\n"), std::string::npos) << "not translated: " << line;
        }
    }
    EXPECT_GT(lines, 20u);
}

// The notice is in the user's language; the version line, which scripts read, is
// the same in every one.
TEST(CommandLine, VersionIsInTheUsersLanguageButForItsFirstLine)
{
    const std::string english = *Answer({"--version"});
    const std::string firstLine = english.substr(0, english.find('\n') + 1);
    const std::pair<const char*, const char*> languages[] = {
        {"de_DE.UTF-8", "GNU GPL Version 3 oder neuer"},
        {"fr_FR.UTF-8", "GNU GPL version 3 ou ult\u00e9rieure"},
        {"es_ES.UTF-8", "GPL de GNU versi\u00f3n 3 o posterior"},
    };
    for (auto [locale, licence] : languages) {
        SCOPED_TRACE(locale);
        const Finished finished = RunProgram({"--version"}, {LocaleVariables, {{"LANG", locale}}});
        EXPECT_EQ(finished.status, 0);
        EXPECT_EQ(finished.out.rfind(firstLine, 0), 0u) << finished.out;
        EXPECT_NE(finished.out.find(licence), std::string::npos) << finished.out;
        EXPECT_NE(finished.out.find("<https://gnu.org/licenses/gpl.html>"), std::string::npos) << finished.out;
        std::size_t begin = 0, lines = 0;
        for (std::size_t end; (end = finished.out.find('\n', begin)) != std::string::npos; begin = end + 1, ++lines) {
            const std::string line = finished.out.substr(begin, end - begin);
            if (lines > 0) {
                EXPECT_EQ(english.find(line + "\n"), std::string::npos) << "not translated: " << line;
            }
        }
        EXPECT_EQ(lines, 5u) << finished.out;
    }
}

TEST(CommandLine, WithoutAWindowTheLineIsInTheUsersLanguage)
{
    std::vector<const char*> unset = NoWindowSystem;
    unset.insert(unset.end(), LocaleVariables.begin(), LocaleVariables.end());
    const Finished finished = RunProgram({}, {unset, {{"LANG", "fr_FR.UTF-8"}}});
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err.rfind("tomaret\u00a0: impossible d'ouvrir une fen\u00eatre", 0), 0u) << finished.err;
}

}  // namespace
