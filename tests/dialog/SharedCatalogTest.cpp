// SPDX-License-Identifier: GPL-3.0-or-later

// A catalog on a server that others share: reached as the option files say, over TCP
// and over TLS with the server's certificate checked, and on a primary with a replica.
//
// The test starts servers of its own: a primary with a TCP port, TLS and a binary log,
// and a read-only replica of it. Its certificates come from a throwaway authority
// that the test makes with openssl. The local socket (MYSQL_UNIX_PORT) leads to the
// primary, so that the program without option file reaches it as it always did.

#include "BookFormSupport.h"
#include "DialogDriver.h"
#include "FakeServer.h"
#include "OptionFile.h"
#include "TcpRelay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string(name) + " is not set: run the test through ctest");
    return value;
}

void Run(const std::vector<std::string>& command, const std::string& log)
{
    if (RunProgram(command, log) != 0)
        throw std::runtime_error(command.at(0) + " " + command.at(1) + " failed; see " + log);
}

// A certificate authority of the test's own, and server certificates that it signs.
class Certificates {
public:
    explicit Certificates(fs::path directory) : directory_(std::move(directory))
    {
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }

    // A self-signed authority: NAME.pem and NAME-key.pem.
    std::string MakeAuthority(const std::string& name)
    {
        Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
             "-keyout", File(name + "-key.pem"), "-out", File(name + ".pem")},
            Log());
        return File(name + ".pem");
    }

    // A server certificate for the subject alternative names (such as "IP:127.0.0.1"),
    // signed by the authority: NAME.pem and NAME-key.pem.
    void MakeServerCertificate(const std::string& name, const std::string& authority, const std::string& names)
    {
        const std::string extensions = File(name + ".ext");
        std::ofstream(extensions) << "subjectAltName=" << names << "\n";
        Run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name, "-keyout",
             File(name + "-key.pem"), "-out", File(name + ".csr")},
            Log());
        Run({"openssl", "x509", "-req", "-days", "2", "-in", File(name + ".csr"), "-CA", File(authority + ".pem"),
             "-CAkey", File(authority + "-key.pem"), "-CAcreateserial", "-extfile", extensions, "-out",
             File(name + ".pem")},
            Log());
    }

    std::string File(const std::string& name) const { return (directory_ / name).string(); }

private:
    std::string Log() const { return File("openssl.log"); }

    fs::path directory_;
};

// The servers, started once for the whole program. The replica is declared last, so
// that it stops first.
struct Servers {
    std::string primaryDir = Environment("TOMARET_PRIMARY_DIR");
    std::string replicaDir = Environment("TOMARET_REPLICA_DIR");
    Certificates certificates{Environment("TOMARET_CERTIFICATE_DIR")};
    unsigned primaryPort = 0;
    unsigned replicaPort = 0;
    // Whether the servers offer the ed25519 method. Its server plugin ships only in
    // the full mariadb-server package, which install-deps leaves out for
    // mariadb-server-core (the full one also sets up a system-wide service).
    bool ed25519 = false;

    std::optional<OwnCatalogServer> primary;
    std::optional<OwnCatalogServer> replica;

    void Start()
    {
        certificates.MakeAuthority("catalog-ca");
        certificates.MakeAuthority("other-ca");
        certificates.MakeServerCertificate("server", "catalog-ca", "IP:127.0.0.1");

        primaryPort = FreeTcpPort();
        primary.emplace(primaryDir, std::vector<std::string>{"--fresh", "--tcp", std::to_string(primaryPort),
                                                             "--ssl-cert", certificates.File("server.pem"),
                                                             "--ssl-key", certificates.File("server-key.pem"),
                                                             "--server-id", "1", "--log-bin"});
        replicaPort = FreeTcpPort();
        replica.emplace(replicaDir, std::vector<std::string>{"--fresh", "--tcp", std::to_string(replicaPort),
                                                             "--server-id", "2", "--replica-of", primaryDir,
                                                             "--read-only"});
    }
};

Servers* g_servers = nullptr;

// Option files that point the program at a server's TCP port, and that trust an
// authority for its certificate.
std::string OverTcp(unsigned port)
{
    return "[tomaret]\nhost=127.0.0.1\nport=" + std::to_string(port) + "\n";
}

std::string OverTls(unsigned port, const std::string& authority)
{
    return OverTcp(port) + "ssl-ca=" + g_servers->certificates.File(authority + ".pem") + "\n";
}

// An account that may log in only over TLS, with the catalog's four rights.
constexpr const char* TlsUser = "tomaret_tls";
constexpr const char* TlsPassword = "tomaret-tls-password";

// Starts the servers once for every test of the program, whichever fixture it uses.
class ServersEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // A step that fails ends the set-up as a failure, not as an exception out of
        // the test program, so that TearDown still stops the servers started by then.
        try {
            g_servers = new Servers;
            g_servers->Start();
            FindEd25519();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }

    void TearDown() override
    {
        delete g_servers;
        g_servers = nullptr;
    }

private:
    static void FindEd25519()
    {
        // Both servers need the ed25519 method: accounts made on the primary reach the
        // replica. The servers run here, so their plugin folder is a folder of this
        // machine; without the full package it holds no such plugin, or does not even
        // exist (and then the server cannot list its plugins at all).
        const Value pluginDir = TestServer(g_servers->primary->Socket()).Query("SELECT @@plugin_dir").at(0).at(0);
        g_servers->ed25519 = pluginDir && fs::exists(fs::path(*pluginDir) / "auth_ed25519.so");
        if (g_servers->ed25519)
            for (const OwnCatalogServer* server : {&*g_servers->replica, &*g_servers->primary})
                TestServer(server->Socket()).Execute("INSTALL SONAME 'auth_ed25519'");
    }
};

[[maybe_unused]] testing::Environment* const g_serversEnvironment =
    testing::AddGlobalTestEnvironment(new ServersEnvironment);

class SharedCatalog : public testing::Test {
protected:
    void SetUp() override
    {
        // Made on the primary, these reach the replica through replication.
        primary.ResetCatalog();
        primary.Execute("DROP USER IF EXISTS " + TlsAccount() + "; CREATE USER " + TlsAccount() + " IDENTIFIED BY " +
                        primary.Literal(TlsPassword) + " REQUIRE SSL; GRANT SELECT, INSERT, UPDATE, DELETE ON " +
                        "MyData.tomaret_info TO " + TlsAccount());
        primary.InsertBook(Shelved);
        WaitForReplica();
    }

    std::string TlsAccount() { return primary.Literal(TlsUser) + "@'localhost'"; }

    // Until the replica has applied everything that the primary has logged.
    void WaitForReplica()
    {
        const std::string position = primary.Query("SELECT @@gtid_binlog_pos").at(0).at(0).value_or("");
        const Rows waited = replica.Query("SELECT MASTER_GTID_WAIT(" + replica.Literal(position) + ", 30)");
        ASSERT_EQ(waited.at(0).at(0), Value("0")) << "the replica did not catch up with " << position;
    }

    const Book Shelved = CompleteBook("Shelved Book", "978-0-00-000020-0");
    TestServer primary;
    TestServer replica{Environment("TOMARET_REPLICA_DIR") + "/mysqld.sock"};
};

TEST_F(SharedCatalog, WithoutOptionFileTheLocalServerIsReachedThroughItsSocket)
{
    ASSERT_FALSE(fs::exists(TestHome() + "/.my.cnf"));
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
}

TEST_F(SharedCatalog, OverTcpWhereTheOptionFileSaysSo)
{
    // [tomaret] after [client] wins; the port of [client] leads nowhere.
    BlackholePort nowhere;
    OptionFile file("[client]\nhost=127.0.0.1\nport=" + std::to_string(nowhere.Port()) + "\nconnect-timeout=2\n" +
                    OverTcp(g_servers->primaryPort));
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
}

TEST_F(SharedCatalog, TheFormsTextStaysUtf8WhateverCharacterSetAFileNames)
{
    OptionFile file("[client]\ndefault-character-set=latin1\n" + OverTcp(g_servers->primaryPort));
    const Book added = CompleteBook("Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", "978-0-00-000023-3");
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    FillBook(dlg, added);
    dlg.Click(IDC_SAVE);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    EXPECT_EQ(primary.BooksTitled(*added.Title), std::vector<Book>{added});
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{*added.Title, "Shelved Book"}));
}

TEST_F(SharedCatalog, OverTlsWithTheServersCertificateChecked)
{
    OptionFile file(OverTls(g_servers->primaryPort, "catalog-ca"));
    DialogDriver dlg;
    // The account may log in only over TLS.
    dlg.LogIn(TlsUser, TlsPassword);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{});
    EXPECT_TRUE(dlg.IsLoggedIn());
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
}

// ed25519 signs the server's challenge, so the password need not travel even over TCP.
TEST_F(SharedCatalog, AnEd25519AccountLogsInOverTcp)
{
    if (!g_servers->ed25519)
        GTEST_SKIP() << "the server's ed25519 plugin (auth_ed25519.so, in the full mariadb-server "
                        "package) is not installed";
    const std::string account = primary.Literal("tomaret_ed25519") + "@'localhost'";
    primary.Execute("DROP USER IF EXISTS " + account + "; CREATE USER " + account +
                    " IDENTIFIED VIA ed25519 USING PASSWORD('tomaret-ed25519-password');"
                    "GRANT SELECT, INSERT, UPDATE, DELETE ON MyData.tomaret_info TO " +
                    account);
    OptionFile file(OverTcp(g_servers->primaryPort));
    DialogDriver dlg;
    dlg.LogIn("tomaret_ed25519", "tomaret-ed25519-password");
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{});
    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
}

// The server refuses an account that needs TLS as it refuses a wrong password.
TEST_F(SharedCatalog, TheTlsAccountCannotLogInWithoutTls)
{
    OptionFile file(OverTcp(g_servers->primaryPort));
    DialogDriver dlg;
    dlg.LogIn(TlsUser, TlsPassword);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::AccountRefused});
    EXPECT_TRUE(dlg.IsLoggedOut());
}

struct CertificateCase {
    const char* name;
    std::string (*optionFile)();
};

void PrintTo(const CertificateCase& c, std::ostream* out)
{
    *out << c.name;
}

class CertificateThatDoesNotMatch : public SharedCatalog, public testing::WithParamInterface<CertificateCase> {};

TEST_P(CertificateThatDoesNotMatch, GivesTheConnectionMessage)
{
    OptionFile file(GetParam().optionFile());
    DialogDriver dlg;
    dlg.LogIn(TestServer::TestUser, TestServer::TestPassword);
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
}

INSTANTIATE_TEST_SUITE_P(
    Tls, CertificateThatDoesNotMatch,
    testing::Values(
        // The server's certificate comes from another authority than the one trusted.
        CertificateCase{"SignedByAnotherAuthority",
                        [] { return OverTls(g_servers->primaryPort, "other-ca"); }},
        // Checking the certificate, with only the system's authorities trusted.
        CertificateCase{"UnknownAuthority",
                        [] {
                            return OverTcp(g_servers->primaryPort) + "ssl-verify-server-cert=1\n";
                        }},
        // The certificate names 127.0.0.1, not the host name the program asked for.
        CertificateCase{"AnotherHostName",
                        [] {
                            return "[tomaret]\nhost=localhost\nprotocol=1\nport=" +
                                   std::to_string(g_servers->primaryPort) + "\nssl-ca=" +
                                   g_servers->certificates.File("catalog-ca.pem") + "\nssl-verify-server-cert=1\n";
                        }}),
    [](const testing::TestParamInfo<CertificateCase>& param) { return std::string(param.param.name); });

// A server that wants the password as it is (PAM's way, say) gets it only over TLS
// with its certificate verified; the program then connects a second time, insisting
// on that.
struct ClearPasswordCase {
    const char* name;
    const char* authority;  // trusted by the option file, or none
    bool passwordArrives;
};

void PrintTo(const ClearPasswordCase& c, std::ostream* out)
{
    *out << c.name;
}

class ServerThatWantsThePassword : public SharedCatalog, public testing::WithParamInterface<ClearPasswordCase> {};

TEST_P(ServerThatWantsThePassword, GetsItOnlyOverVerifiedTls)
{
    constexpr const char* password = "goes-only-over-verified-tls";
    const Certificates& certificates = g_servers->certificates;
    FakeServer fake(FakeServer::Ask{"mysql_native_password", "mysql_clear_password"}, FakeServer::Transport::Tcp,
                    {certificates.File("server.pem"), certificates.File("server-key.pem")});
    OptionFile file(*GetParam().authority ? OverTls(fake.Port(), GetParam().authority) : OverTcp(fake.Port()));
    DialogDriver dlg;

    dlg.LogIn("someone", password);

    // The fake server refuses every account in the end, as a wrong password; where the
    // program did not answer it, it could not be reached.
    EXPECT_EQ(dlg.TakeBoxes(),
              MessageBoxes{GetParam().passwordArrives ? Messages::AccountRefused : Messages::CannotConnect});
    EXPECT_EQ(fake.Received().find(password) != std::string::npos, GetParam().passwordArrives);
}

INSTANTIATE_TEST_SUITE_P(Tls, ServerThatWantsThePassword,
                         testing::Values(ClearPasswordCase{"CertificateVerified", "catalog-ca", true},
                                         ClearPasswordCase{"CertificateFromAnotherAuthority", "other-ca", false},
                                         ClearPasswordCase{"PlainTcp", "", false}),
                         [](const testing::TestParamInfo<ClearPasswordCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SharedCatalog, BooksSavedThroughThePrimaryAreOnTheReplica)
{
    const Book added = CompleteBook("Added Through The Primary", "978-0-00-000021-1");
    {
        OptionFile file(OverTls(g_servers->primaryPort, "catalog-ca"));
        DialogDriver dlg;
        ASSERT_TRUE(dlg.LogInAsTestAccount());
        FillBook(dlg, added);
        dlg.Click(IDC_SAVE);
        EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::BookAdded});
    }
    WaitForReplica();
    EXPECT_EQ(replica.BooksTitled("Added Through The Primary"), std::vector<Book>{added});

    // A program pointed at the replica lists it.
    OptionFile file(OverTcp(g_servers->replicaPort));
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    EXPECT_EQ(dlg.Entries(), (std::vector<std::string>{"Added Through The Primary", "Shelved Book"}));
}

TEST_F(SharedCatalog, SavingOnAReadOnlyReplicaIsRefusedAndKeepsTheInput)
{
    OptionFile file(OverTcp(g_servers->replicaPort));
    DialogDriver dlg;
    ASSERT_TRUE(dlg.LogInAsTestAccount());
    const Book input = CompleteBook("Written To The Replica", "978-0-00-000022-2");
    FillBook(dlg, input);

    dlg.Click(IDC_SAVE);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::NotSaved});
    EXPECT_EQ(ShownBook(dlg), input);
    EXPECT_TRUE(replica.BooksTitled("Written To The Replica").empty());
    EXPECT_TRUE(primary.BooksTitled("Written To The Replica").empty());
}

// A relay on the way that clears the TLS flag of the server's greeting. A program that
// went on without TLS would answer the relayed challenge, the relay would hold a
// logged-in session, and every title and book would pass it in plain text. An option
// file that asks for TLS in any way makes TLS a must, so the greeting gets no answer.
struct TlsAskedForCase {
    const char* name;
    std::string (*lines)();  // of [tomaret], after the relay's host and port
};

void PrintTo(const TlsAskedForCase& c, std::ostream* out)
{
    *out << c.name;
}

class RelayThatStripsTls : public SharedCatalog, public testing::WithParamInterface<TlsAskedForCase> {};

TEST_P(RelayThatStripsTls, GetsNoAnswerAndTheUserTheConnectionMessage)
{
    TcpRelay relay(g_servers->primaryPort, TcpRelay::Greeting::StripTls);
    OptionFile file(OverTcp(relay.Port()) + GetParam().lines());
    DialogDriver dlg;

    dlg.LogIn(TestServer::TestUser, TestServer::TestPassword);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_TRUE(dlg.IsLoggedOut());
    EXPECT_GE(relay.Connections(), 1);
    EXPECT_FALSE(relay.ClientAnswered());
    EXPECT_EQ(relay.FromServer().find("Shelved Book"), std::string::npos);
}

std::string TrustedAuthority()
{
    return "ssl-ca=" + g_servers->certificates.File("catalog-ca.pem") + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    OptionFile, RelayThatStripsTls,
    testing::Values(TlsAskedForCase{"AuthorityNamed", [] { return TrustedAuthority(); }},
                    TlsAskedForCase{"AuthorityNamedAndTheCheckTurnedOff",
                                    [] { return TrustedAuthority() + "ssl-verify-server-cert=0\n"; }},
                    TlsAskedForCase{"AuthorityNamedInClient",
                                    [] { return "[client]\n" + TrustedAuthority() + "[tomaret]\n"; }},
                    TlsAskedForCase{"TlsEnforced", [] { return std::string("ssl-enforce=1\n"); }},
                    TlsAskedForCase{"OnlyATlsVersion", [] { return std::string("tls-version=TLSv1.2,TLSv1.3\n"); }},
                    TlsAskedForCase{"OnlyACipher", [] { return std::string("ssl-cipher=ECDHE-RSA-AES256-GCM-SHA384\n"); }}),
    [](const testing::TestParamInfo<TlsAskedForCase>& param) { return std::string(param.param.name); });

// The same relay, when it passes the greeting as it is, carries a TLS session: the
// titles pass it encrypted.
TEST_F(SharedCatalog, ARelayThatKeepsTlsCarriesItEncrypted)
{
    TcpRelay relay(g_servers->primaryPort, TcpRelay::Greeting::AsSent);
    OptionFile file(OverTls(relay.Port(), "catalog-ca"));
    DialogDriver dlg;

    ASSERT_TRUE(dlg.LogInAsTestAccount());

    EXPECT_EQ(dlg.Entries(), std::vector<std::string>{"Shelved Book"});
    EXPECT_TRUE(relay.ClientAnswered());
    EXPECT_EQ(relay.FromServer().find("Shelved Book"), std::string::npos);
}

// With an authority named, the certificate is checked for the host name too, as
// ssl-verify-server-cert=1 would.
INSTANTIATE_TEST_SUITE_P(
    AuthorityAlone, CertificateThatDoesNotMatch,
    testing::Values(CertificateCase{"AnotherHostName",
                                    [] {
                                        return "[tomaret]\nhost=localhost\nprotocol=1\nport=" +
                                               std::to_string(g_servers->primaryPort) + "\n" + TrustedAuthority();
                                    }}),
    [](const testing::TestParamInfo<CertificateCase>& param) { return std::string(param.param.name); });

// The second connection, for a way of logging in that sends the password, checks the
// server's certificate whatever the option file says: turned off there, it would take
// any certificate, the one a relay on the way makes for itself included.
TEST_F(SharedCatalog, APasswordSentAsItIsNeedsTheCertificateCheckedWhateverTheFileSays)
{
    constexpr const char* password = "goes-only-over-verified-tls";
    const Certificates& certificates = g_servers->certificates;
    FakeServer fake(FakeServer::Ask{"mysql_native_password", "mysql_clear_password"}, FakeServer::Transport::Tcp,
                    {certificates.File("server.pem"), certificates.File("server-key.pem")});
    OptionFile file(OverTcp(fake.Port()) + "ssl-verify-server-cert=0\n");
    DialogDriver dlg;

    dlg.LogIn("someone", password);

    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::CannotConnect});
    EXPECT_EQ(fake.Received().find(password), std::string::npos);
}

}  // namespace
