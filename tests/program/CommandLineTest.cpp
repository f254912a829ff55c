// The command line: --help and --version are answered, and every other argument
// is left to the framework, as the program took no command line before.

#include "shell/CommandLine.h"

#include "res/Version.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(*Answer({"--version"}), "Tomaret 2.0.0.1\n");
    EXPECT_STREQ(Version::FileVersion, "2, 0, 0, 1");
    EXPECT_STREQ(Version::ProductVersion, "2, 0, 0, 1");
    EXPECT_STREQ(TOMARET_VERSION_SHORT, "2.0");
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

}  // namespace
