// SPDX-License-Identifier: GPL-3.0-or-later

// A server that does not answer: connecting gives up after the option file's
// connect-timeout, or after 10 seconds when no file sets one, and the user is told
// that the server could not be reached.

#include "DialogDriver.h"
#include "FakeServer.h"
#include "OptionFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;

struct Case {
    const char* name;
    const char* timeoutLine;  // the option file's connect-timeout, or nothing
    double expectedSeconds;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class HostThatDoesNotAnswer : public testing::TestWithParam<Case> {};

TEST_P(HostThatDoesNotAnswer, GivesTheConnectionMessageWithinTheTimeout)
{
    BlackholePort blackhole;
    OptionFile file("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(blackhole.Port()) + "\n" +
                    GetParam().timeoutLine);
    DialogDriver dlg;

    const auto start = std::chrono::steady_clock::now();
    dlg.LogIn("someone", "some password");
    const double waited = Seconds(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_GE(waited, GetParam().expectedSeconds - 0.5);
    EXPECT_LT(waited, GetParam().expectedSeconds + 5);
}

INSTANTIATE_TEST_SUITE_P(OverTcp, HostThatDoesNotAnswer,
                         testing::Values(Case{"OptionFileTimeout", "connect-timeout=2\n", 2},
                                         Case{"DefaultTimeout", "", 10}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
