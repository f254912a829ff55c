// The password goes only to a server that asks for it in a safe way: a fake server
// that asks for it as it is, on the local socket or over TCP, never receives it, and
// the user is told that the server could not be reached.

#include "DialogDriver.h"
#include "FakeServer.h"
#include "OptionFile.h"
#include "StoppedServer.h"

#include <mysql.h>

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
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Points the program at the fake server: the local socket through the test's link,
// TCP through the option file.
class Destination {
public:
    explicit Destination(const FakeServer& fake)
    {
        if (fake.SocketPath().empty())
            file_ = std::make_unique<OptionFile>("[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(fake.Port()) +
                                                 "\n");
        else
            rerouted_ = std::make_unique<ReroutedServer>(fake.SocketPath());
    }

private:
    std::unique_ptr<OptionFile> file_;
    std::unique_ptr<ReroutedServer> rerouted_;
};

class FakeServerAsksForThePassword : public testing::TestWithParam<Case> {};

TEST_P(FakeServerAsksForThePassword, NeverReceivesItAndTheUserIsToldTheServerIsNotThere)
{
    FakeServer fake(GetParam().ask, GetParam().transport);
    Destination destination(fake);
    DialogDriver dlg;

    dlg.LogIn("someone", Password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_EQ(fake.Connections(), GetParam().connections);
    // The program did answer, with the account's name and a safe proof, and only that.
    EXPECT_NE(fake.Received().find("someone"), std::string::npos);
    EXPECT_EQ(fake.Received().find(Password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    AnyWay, FakeServerAsksForThePassword,
    testing::Values(
        Case{"GreetingNamesClearPasswordOnTheSocket", FakeServer::Transport::UnixSocket, {"mysql_clear_password", ""}, 1},
        Case{"SwitchToClearPasswordOnTheSocket", FakeServer::Transport::UnixSocket,
             {"mysql_native_password", "mysql_clear_password"}, 2},
        Case{"GreetingNamesPamDialogOnTheSocket", FakeServer::Transport::UnixSocket, {"dialog", ""}, 1},
        Case{"GreetingNamesClearPasswordOverTcp", FakeServer::Transport::Tcp, {"mysql_clear_password", ""}, 1},
        Case{"SwitchToClearPasswordOverTcp", FakeServer::Transport::Tcp,
             {"mysql_native_password", "mysql_clear_password"}, 2},
        Case{"SwitchToSha256OverTcp", FakeServer::Transport::Tcp, {"mysql_native_password", "sha256_password"}, 2}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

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
