// SPDX-License-Identifier: GPL-3.0-or-later

// The password goes only to a server that asks for it in a safe way: a fake server
// that asks for it as it is, on the local socket or over TCP, never receives it; an
// option file that widens the ways of logging in changes nothing. A server without
// TLS, where an option file asks for TLS, gets no answer at all. The user is told
// what came of it, by the error number alone: a server that insists on a way the
// program will not use could not be reached, and one that refuses the program's own
// safe answer refused the account.

#include "DialogDriver.h"
#include "FakeServer.h"
#include "OptionFile.h"
#include "StoppedServer.h"

#include <mysql.h>
#include <mysqld_error.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr const char* Password = "fake-server-catches-this-password";

struct Case {
    const char* name;
    FakeServer::Transport transport;
    FakeServer::Ask ask;
    // A switch to a way that sends the password makes the program try once more,
    // insisting on TLS, which the fake server cannot give.
    int connections;
    // Where the greeting alone names such a way, the program answers in its own safe
    // way, which the fake server refuses as a wrong password.
    MessageBoxRecord told;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Points the program at the fake server: the local socket through the test's link,
// TCP through the option file, which holds `lines` too.
class Destination {
public:
    explicit Destination(const FakeServer& fake, const std::string& lines = "")
    {
        if (fake.SocketPath().empty())
            file_ = std::make_unique<OptionFile>("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(fake.Port()) +
                                                 "\n" + lines);
        else {
            rerouted_ = std::make_unique<ReroutedServer>(fake.SocketPath());
            if (!lines.empty())
                file_ = std::make_unique<OptionFile>("[tomaret]\n" + lines);
        }
    }

private:
    std::unique_ptr<OptionFile> file_;
    std::unique_ptr<ReroutedServer> rerouted_;
};

class FakeServerAsksForThePassword : public testing::TestWithParam<Case> {};

TEST_P(FakeServerAsksForThePassword, NeverReceivesIt)
{
    FakeServer fake(GetParam().ask, GetParam().transport);
    Destination destination(fake);
    DialogDriver dlg;

    dlg.LogIn("someone", Password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{GetParam().told});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_EQ(fake.Connections(), GetParam().connections);
    // The program did answer, with the account's name and a safe proof, and only that.
    EXPECT_NE(fake.Received().find("someone"), std::string::npos);
    EXPECT_EQ(fake.Received().find(Password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    AnyWay, FakeServerAsksForThePassword,
    testing::Values(
        Case{"GreetingNamesClearPasswordOnTheSocket", FakeServer::Transport::UnixSocket, {"mysql_clear_password", ""}, 1,
             Messages::AccountRefused},
        Case{"SwitchToClearPasswordOnTheSocket", FakeServer::Transport::UnixSocket,
             {"mysql_native_password", "mysql_clear_password"}, 2, Messages::CannotConnect},
        Case{"GreetingNamesPamDialogOnTheSocket", FakeServer::Transport::UnixSocket, {"dialog", ""}, 1,
             Messages::AccountRefused},
        Case{"GreetingNamesClearPasswordOverTcp", FakeServer::Transport::Tcp, {"mysql_clear_password", ""}, 1,
             Messages::AccountRefused},
        Case{"SwitchToClearPasswordOverTcp", FakeServer::Transport::Tcp,
             {"mysql_native_password", "mysql_clear_password"}, 2, Messages::CannotConnect},
        Case{"SwitchToSha256OverTcp", FakeServer::Transport::Tcp, {"mysql_native_password", "sha256_password"}, 2,
             Messages::CannotConnect}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// An option file may take ways of logging in away, never add one: whatever its
// restricted-auth line (and default-auth) says, the password does not travel.
struct WidenedCase {
    const char* name;
    FakeServer::Transport transport;
    FakeServer::Ask ask;
    const char* lines;  // of [tomaret]
};

void PrintTo(const WidenedCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionFileWidensTheWays : public testing::TestWithParam<WidenedCase> {};

TEST_P(OptionFileWidensTheWays, ThePasswordStillNeverArrives)
{
    FakeServer fake(GetParam().ask, GetParam().transport);
    Destination destination(fake, GetParam().lines);
    DialogDriver dlg;

    dlg.LogIn("someone", Password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_EQ(fake.Received().find(Password), std::string::npos);
}

const FakeServer::Ask SwitchToClearPassword{"mysql_native_password", "mysql_clear_password"};
constexpr const char* EveryWay =
    "restricted-auth=mysql_native_password,client_ed25519,mysql_clear_password,dialog,sha256_password\n";

INSTANTIATE_TEST_SUITE_P(
    RestrictedAuth, OptionFileWidensTheWays,
    testing::Values(
        // An empty list lifts the library's restriction altogether.
        WidenedCase{"EmptiedOnTheSocket", FakeServer::Transport::UnixSocket, SwitchToClearPassword, "restricted-auth=\n"},
        WidenedCase{"EmptiedOverTcp", FakeServer::Transport::Tcp, SwitchToClearPassword, "restricted-auth=\n"},
        WidenedCase{"EveryWayOnTheSocket", FakeServer::Transport::UnixSocket, SwitchToClearPassword, EveryWay},
        WidenedCase{"EveryWayOverTcp", FakeServer::Transport::Tcp, SwitchToClearPassword, EveryWay},
        WidenedCase{"ClientGroupUnderscoreSpelling", FakeServer::Transport::Tcp, SwitchToClearPassword,
                    "[client]\nrestricted_auth='mysql_native_password,mysql_clear_password'\n[tomaret]\n"},
        // The first answer sends the password, if the file may choose it.
        WidenedCase{"FirstAnswerClearPasswordOnTheSocket", FakeServer::Transport::UnixSocket,
                    {"mysql_clear_password", ""}, "default-auth=mysql_clear_password\nrestricted-auth=\n"},
        WidenedCase{"FirstAnswerClearPasswordOverTcp", FakeServer::Transport::Tcp, {"mysql_clear_password", ""},
                    "default-auth=mysql_clear_password\nrestricted-auth=mysql_clear_password\n"},
        // A list read from a connection string.
        WidenedCase{"InAConnectionLine", FakeServer::Transport::Tcp, SwitchToClearPassword,
                    "connection=restricted-auth={mysql_native_password,mysql_clear_password}\n"}),
    [](const testing::TestParamInfo<WidenedCase>& param) { return std::string(param.param.name); });

// Option files after which a fake server gets no answer at all, not even the
// account's name: a restricted-auth list that leaves out the way the greeting names
// (a file may narrow the program's ways; the second connection, insisting on TLS,
// keeps to it too), and a file that asks for TLS, which the fake server does not
// offer.
struct NoAnswerCase {
    const char* name;
    FakeServer::Transport transport;
    const char* lines;  // of [tomaret]
    int connections;
};

void PrintTo(const NoAnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionFileLeavesNoWay : public testing::TestWithParam<NoAnswerCase> {};

TEST_P(OptionFileLeavesNoWay, TheServerGetsNoAnswer)
{
    FakeServer fake(FakeServer::Ask{"mysql_native_password", ""}, GetParam().transport);
    Destination destination(fake, GetParam().lines);
    DialogDriver dlg;

    dlg.LogIn("someone", Password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(fake.Connections(), GetParam().connections);
    EXPECT_EQ(fake.Received(), "");
}

INSTANTIATE_TEST_SUITE_P(
    OptionFile, OptionFileLeavesNoWay,
    testing::Values(NoAnswerCase{"NarrowedToEd25519OnTheSocket", FakeServer::Transport::UnixSocket,
                                 "restricted-auth=client_ed25519\n", 2},
                    NoAnswerCase{"NarrowedToEd25519OverTcp", FakeServer::Transport::Tcp,
                                 "restricted-auth=client_ed25519\n", 2},
                    NoAnswerCase{"TlsAskedForOnTheSocket", FakeServer::Transport::UnixSocket, "ssl-enforce=1\n", 1},
                    NoAnswerCase{"TlsAskedForOverTcp", FakeServer::Transport::Tcp, "ssl-enforce=1\n", 1}),
    [](const testing::TestParamInfo<NoAnswerCase>& param) { return std::string(param.param.name); });

// What a server says when it will not log the program in is read by its error
// number, never by its text: only a refusal of the account itself says so. A server
// that refuses the way the program logged in (it does not offer that way, or lacks
// the account's own), or the computer it came from, has not judged the account, and
// reads as a server that could not be reached.
struct RefusalCase {
    const char* name;
    unsigned error;
    MessageBoxRecord told;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class FakeServerRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(FakeServerRefuses, TheUserIsToldByTheErrorNumber)
{
    FakeServer fake(FakeServer::Ask{"mysql_native_password", "", GetParam().error});
    Destination destination(fake);
    DialogDriver dlg;

    dlg.LogIn("someone", Password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{GetParam().told});
    EXPECT_TRUE(dlg.IsLoggedOut());
}

INSTANTIATE_TEST_SUITE_P(
    ErrorNumbers, FakeServerRefuses,
    testing::Values(RefusalCase{"AccessDenied", ER_ACCESS_DENIED_ERROR, Messages::AccountRefused},
                    RefusalCase{"AccessDeniedNoPassword", ER_ACCESS_DENIED_NO_PASSWORD_ERROR, Messages::AccountRefused},
                    RefusalCase{"AccountLocked", ER_ACCOUNT_HAS_BEEN_LOCKED, Messages::AccountRefused},
                    RefusalCase{"PasswordExpired", ER_MUST_CHANGE_PASSWORD_LOGIN, Messages::AccountRefused},
                    RefusalCase{"AuthModeNotSupported", ER_NOT_SUPPORTED_AUTH_MODE, Messages::CannotConnect},
                    RefusalCase{"AccountPluginNotLoaded", ER_PLUGIN_IS_NOT_LOADED, Messages::CannotConnect},
                    RefusalCase{"HostNotPrivileged", ER_HOST_NOT_PRIVILEGED, Messages::CannotConnect},
                    RefusalCase{"TooManyConnections", ER_CON_COUNT_ERROR, Messages::CannotConnect}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// The fake server does catch a password that a client sends as it is: the cases
// above would see it.
TEST(FakeServerFixture, CatchesAPasswordSentAsItIs)
{
    FakeServer fake(FakeServer::Ask{"mysql_native_password", "mysql_clear_password"});
    MYSQL* mysql = mysql_init(nullptr);
    ASSERT_NE(mysql, nullptr);
    EXPECT_EQ(mysql_real_connect(mysql, "localhost", "someone", Password, nullptr, 0, fake.SocketPath().c_str(), 0),
              nullptr);
    mysql_close(mysql);
    EXPECT_NE(fake.Received().find(Password), std::string::npos);
}

}  // namespace
