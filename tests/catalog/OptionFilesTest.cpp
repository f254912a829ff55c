// SPDX-License-Identifier: GPL-3.0-or-later

// What the option files say, as the connection learns it before it logs in: read by
// the client library on an attempt that reaches no server and never read again, and
// the restricted-auth line that the library does not tell, read by the program the
// way the library reads it. The program's reading is held to the library's on one
// table of files, through a text setting that the library does tell (ssl-cipher).
//
// The test's HOME is also its MYSQL_HOME, so it holds both my.cnf and .my.cnf.

#include "catalog/OptionFiles.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Handle = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

std::string Home()
{
    const char* home = std::getenv("HOME");
    const char* mysqlHome = std::getenv("MYSQL_HOME");
    // The null tests come first, since a std::string must not be built from a null pointer.
    if (!home || !mysqlHome || std::string(home) != mysqlHome)
        throw std::runtime_error("HOME and MYSQL_HOME must name the test's own folder: run the test through ctest");
    return home;
}

// Replaces every "{name}" by `name`, "{name_}" by it spelled with "_", and "{home}"
// by the test's HOME.
std::string Filled(std::string text, const std::string& name)
{
    // For "ssl-cipher" this gives "ssl_cipher", the other spelling under which the same setting
    // must be found.
    std::string underscored = name;
    std::replace(underscored.begin(), underscored.end(), '-', '_');
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"{name}", name}, {"{name_}", underscored}, {"{home}", Home()}}) {
        // The search goes on from the place just filled, not after it. It ends because no value
        // holds its own placeholder; a name containing "{name}" would keep it going for ever.
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// The files of one case, by their paths under HOME; they go when the object goes.
class OptionFiles {
public:
    // Writes each file at once, making folders such as conf.d where a path needs them. The object
    // must live as long as anything is to read the files.
    OptionFiles(const std::vector<std::pair<std::string, std::string>>& files, const std::string& name)
    {
        for (const auto& [path, text] : files) {
            const fs::path file = fs::path(Home()) / path;
            fs::create_directories(file.parent_path());
            // Binary mode keeps line breaks as the case spells them. The stream is a temporary, so
            // the file is closed and complete at the end of this statement, before anyone reads
            // it.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << Filled(text, name);
            written_.push_back(file);
        }
    }
    ~OptionFiles()
    {
        // Files left behind would be read by the next test, which uses the same folder.
        for (const fs::path& file : written_)
            fs::remove(file);
    }
    // A copy would remove the files when it went, while the first object still needed them.
    OptionFiles(const OptionFiles&) = delete;
    OptionFiles& operator=(const OptionFiles&) = delete;

private:
    std::vector<fs::path> written_;
};

// A handle of the program's kind, the option files read into it.
Handle ReadHandle()
{
    Handle mysql(mysql_init(nullptr), &mysql_close);
    // The group has to be set before the files are read, because it decides that [tomaret] is read
    // beside the client groups.
    mysql_options(mysql.get(), MYSQL_READ_DEFAULT_GROUP, "tomaret");
    EXPECT_TRUE(ReadOptionFiles(mysql.get()));
    return mysql;
}

// What the library took from the files for ssl-cipher, or nothing if it holds no value. A setting
// that was made and then emptied looks the same as one never made.
std::optional<std::string> CipherTheLibraryRead()
{
    const Handle mysql = ReadHandle();
    const char* cipher = nullptr;
    EXPECT_EQ(mysql_get_optionv(mysql.get(), MYSQL_OPT_SSL_CIPHER, &cipher), 0);
    // The text is copied into the result before the handle closes at the end of the function, so
    // the caller never holds a pointer into a closed handle.
    return cipher ? std::optional<std::string>(cipher) : std::nullopt;
}

// The files by their paths under HOME, with placeholders still to fill, and the value that must
// come out of them. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores and must be unique.
struct ReadingCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::optional<std::string> value;
};

// GoogleTest calls this to show a parameter; without it a failure would print the bytes of the
// struct.
void PrintTo(const ReadingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadingAsTheLibraryReads : public testing::TestWithParam<ReadingCase> {};

// Runs each set of files three ways: the library and the program both read ssl-cipher, then the
// program alone reads restricted-auth from the same text with the name exchanged. The first pair
// shows that the program's reading agrees with the library's, and the last that the result does
// not hang on the setting's name.
TEST_P(ReadingAsTheLibraryReads, GivesTheSameValue)
{
    {
        // This block removes the first set of files before the second is written to the same
        // paths.
        const OptionFiles files(GetParam().files, "ssl-cipher");
        EXPECT_EQ(CipherTheLibraryRead(), GetParam().value);
        EXPECT_EQ(OptionFileValue("ssl-cipher"), GetParam().value);
    }
    const OptionFiles files(GetParam().files, "restricted-auth");
    EXPECT_EQ(OptionFileValue("restricted-auth"), GetParam().value);
}

// The library reads 4094 bytes of a line at a time, each piece as a line of its own.
const std::string LongLineWithAValue = "{name}=A" + std::string(5000, ' ') + "B\n";
// "x=" and 4092 letters fill exactly 4094 bytes, so the setting opens the next piece and counts as
// a line of its own, giving C. In the line above, the first piece holds the setting, A and spaces
// that are trimmed away; the B falls in a later piece, where it is no value of the setting.
const std::string LongLineThenASetting = "x=" + std::string(4092, 'y') + "{name}=C\n";

// The last setting read wins, whatever the order of the groups: [client] after [tomaret] in a file
// beats it. Group names match exactly, so [ client] and [Tomaret] are not read. An empty value or
// empty quotes clear an earlier value. A name alone changes nothing if a line break follows, but
// clears the value as the last bytes of the file. An included file starts with no group and leaves
// the including file's group as it was; an error that ends it does not end the file that included
// it.
INSTANTIATE_TEST_SUITE_P(
    OptionFiles, ReadingAsTheLibraryReads,
    testing::Values(
        ReadingCase{"NoFile", {}, std::nullopt},
        ReadingCase{"Plain", {{".my.cnf", "[tomaret]\n{name}=AES128-SHA\n"}}, "AES128-SHA"},
        ReadingCase{"SpacesAndDoubleQuotes", {{".my.cnf", "[tomaret]\n  {name} =  \"AES 128\"  \n"}}, "AES 128"},
        ReadingCase{"SingleQuotesAndEscapes",
                    {{".my.cnf", "[client]\n{name}='a\\sb\\tc\\\\d\\qe\\'f'\n"}},
                    "a b\tc\\d\\qe'f"},
        ReadingCase{"UnderscoreSpelling", {{".my.cnf", "[client]\n{name_}=X\n"}}, "X"},
        ReadingCase{"LaterGroupWins", {{".my.cnf", "[client]\n{name}=A\n[tomaret]\n{name}=B\n"}}, "B"},
        ReadingCase{"EarlierGroupLaterInTheFileWins", {{".my.cnf", "[tomaret]\n{name}=B\n[client]\n{name}=A\n"}}, "A"},
        ReadingCase{"EveryGroupItReads",
                    {{".my.cnf", "[client-server]\n{name}=A\n[client-mariadb]\n{name}=B\n"}},
                    "B"},
        ReadingCase{"GroupsItDoesNotRead",
                    {{".my.cnf", "[tomaret]\n{name}=A\n[mysql]\n{name}=B\n[ client]\n{name}=C\n[Tomaret]\n{name}=D\n"}},
                    "A"},
        ReadingCase{"SpaceBeforeTheBracket", {{".my.cnf", "[tomaret  ]\n{name}=A\n"}}, "A"},
        ReadingCase{"EmptyValueEmptiesIt", {{".my.cnf", "[client]\n{name}=A\n[tomaret]\n{name}=\n"}}, std::nullopt},
        ReadingCase{"EmptyQuotesEmptyIt", {{".my.cnf", "[client]\n{name}=A\n{name}=''\n"}}, std::nullopt},
        ReadingCase{"SettingBeforeTheFirstGroupEndsTheFile",
                    {{".my.cnf", "{name}=A\n[tomaret]\n{name}=B\n"}},
                    std::nullopt},
        ReadingCase{"GroupWithoutItsBracketEndsTheFile",
                    {{".my.cnf", "[tomaret]\n{name}=A\n[tomaret\n{name}=B\n"}},
                    "A"},
        ReadingCase{"LineThatBeginsWithAQuoteIsPassedOver",
                    {{".my.cnf", "[tomaret]\n{name}=A\n  '{name}=B\n\"{name}=C\n"}},
                    "A"},
        ReadingCase{"Comments", {{".my.cnf", "# one\n; two\n[tomaret]\n# {name}=B\n{name}=A # not one\n"}}, "A # not one"},
        ReadingCase{"NameAloneWithALineBreak", {{".my.cnf", "[tomaret]\n{name}=A\n{name}\n"}}, "A"},
        ReadingCase{"NameAloneOnTheLastLine", {{".my.cnf", "[tomaret]\n{name}=A\n{name}"}}, std::nullopt},
        ReadingCase{"LongLineWithAValue", {{".my.cnf", "[tomaret]\n" + LongLineWithAValue}}, "A"},
        ReadingCase{"LongLineThenASetting", {{".my.cnf", "[tomaret]\n" + LongLineThenASetting}}, "C"},
        ReadingCase{"MysqlHomeBeforeTheUsersFile",
                    {{"my.cnf", "[tomaret]\n{name}=A\n"}, {".my.cnf", "[tomaret]\n{name}=B\n"}},
                    "B"},
        ReadingCase{"MysqlHomeAlone", {{"my.cnf", "[tomaret]\n{name}=A\n"}}, "A"},
        ReadingCase{"Include",
                    {{".my.cnf", "[tomaret]\n{name}=A\n!include {home}/extra.cnf  \n"},
                     {"extra.cnf", "[tomaret]\n{name}=B\n"}},
                    "B"},
        ReadingCase{"IncludedFilesGroupsAreItsOwn",
                    {{".my.cnf", "[mysql]\n!include {home}/extra.cnf\n{name}=C\n"},
                     {"extra.cnf", "[tomaret]\n{name}=B\n"}},
                    "B"},
        ReadingCase{"IncludedFileThatEndsEarly",
                    {{".my.cnf", "[tomaret]\n!include {home}/extra.cnf\n{name}=A\n"}, {"extra.cnf", "{name}=B\n"}},
                    "A"},
        ReadingCase{"IncludeWithoutASpace", {{".my.cnf", "[tomaret]\n{name}=A\n!include\n"}}, "A"},
        ReadingCase{"IncludedirReadsTheFoldersMyCnf",
                    {{".my.cnf", "[tomaret]\n!includedir {home}/conf.d\n"},
                     {"conf.d/my.cnf", "[tomaret]\n{name}=A\n"},
                     {"conf.d/zz.cnf", "[tomaret]\n{name}=B\n"}},
                    "A"},
        ReadingCase{"ConnectionLine", {{".my.cnf", "[tomaret]\nconnection=host=nowhere; {name}=A ;port=1\n"}}, "A "},
        ReadingCase{"ConnectionLineWithBraces",
                    {{".my.cnf", "[tomaret]\nconnection={name}={A;B=C}\n"}},
                    "A;B=C"},
        ReadingCase{"ConnectionLineWithDoubledBrace",
                    {{".my.cnf", "[tomaret]\nconnection={name}={A}}B};x=y\n"}},
                    "A}B"},
        ReadingCase{"ConnectionLineThatEmptiesIt",
                    {{".my.cnf", "[tomaret]\n{name}=A\nconnection={name}\n"}},
                    std::nullopt}),
    [](const testing::TestParamInfo<ReadingCase>& param) { return std::string(param.param.name); });

// The library reads the files on an attempt that reaches no server: the host and port
// that the file names hear nothing.
TEST(ReadOptionFiles, ReachesNoServer)
{
    // A real listener stands in for the server that the file names, so that a connection attempt
    // would leave a trace here.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system choose a free one. The getsockname call below learns
    // which it was, and the option file then names it.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // From here on the system completes connections by itself, up to the backlog, and a caller
    // would show on the listener without any accept.
    ASSERT_EQ(listen(listener, 4), 0);
    // The timeout of 2 is a mark: finding it on the handle later proves that the file was read,
    // without which hearing nobody would prove nothing.
    const OptionFiles files({{".my.cnf", "[tomaret]\nhost=127.0.0.1\nprotocol=1\nconnect-timeout=2\nport=" +
                                             std::to_string(ntohs(address.sin_port)) + "\n"}},
                            "");

    const Handle mysql = ReadHandle();

    // Starts at a value other than the file's, so 2 can only come from the handle.
    unsigned timeout = 0;
    EXPECT_EQ(mysql_get_optionv(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout), 0);
    EXPECT_EQ(timeout, 2u) << "the file was read";
    // A listening socket becomes readable when a connection waits on it. The poll gives a late one
    // 100 milliseconds to arrive, and its result 0 means that none did.
    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 100), 0) << "nothing connected to the file's server";
    close(listener);
}

// Once read, the files are not read again when the handle connects: a setting made
// after them stays, and a command they add is added once.
TEST(ReadOptionFiles, TheConnectionDoesNotReadThemAgain)
{
    // Two settings that would betray a second reading in different ways: one would be put back to
    // 0, the other would be added again.
    const OptionFiles files({{".my.cnf", "[tomaret]\nssl-verify-server-cert=0\ninit-command=SET @read = 1\n"}}, "");
    const Handle mysql = ReadHandle();
    const my_bool yes = 1;
    // Set after the files were read and against what they say, so the two sources can be told
    // apart after the attempt.
    mysql_options(mysql.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);

    // A socket where nobody listens: the attempt ends at once.
    EXPECT_EQ(mysql_real_connect(mysql.get(), "localhost", "someone", "", nullptr, 0,
                                 (Home() + "/nobody-here.sock").c_str(), CLIENT_REMEMBER_OPTIONS),
              nullptr);

    // The attempt failed, and CLIENT_REMEMBER_OPTIONS keeps the handle's options through that, so
    // they can still be asked for. The variable starts at 0, the file's value, and must be changed
    // to 1 by the call.
    my_bool verify = 0;
    EXPECT_EQ(mysql_get_optionv(mysql.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify), 0);
    EXPECT_EQ(verify, 1);
    char** commands = nullptr;
    // The init commands form a list that grows with each reading: a second one would make this 2.
    unsigned count = 0;
    EXPECT_EQ(mysql_get_optionv(mysql.get(), MYSQL_INIT_COMMAND, &commands, &count), 0);
    EXPECT_EQ(count, 1u);
}

// Lines to put under the group's heading, and whether they count as a wish for TLS.
struct TlsCase {
    const char* lines;  // of [tomaret]
    bool asks;
};

class AskingForTls : public testing::TestWithParam<TlsCase> {};

TEST_P(AskingForTls, IsToldByAnySslSetting)
{
    const OptionFiles files({{".my.cnf", std::string("[tomaret]\n") + GetParam().lines}}, "");
    // The handle is a temporary that lives to the end of the full expression, so the pointer stays
    // good during the call.
    EXPECT_EQ(OptionFilesAskForTls(ReadHandle().get()), GetParam().asks) << GetParam().lines;
}

// One case for each setting that alone must count as asking, the tls-ca name and the underscore
// spelling among them. Switches count by their value: ssl-enforce=1 asks and ssl-enforce=0 does
// not. Texts count by what is left at the end, so a path that a later empty line clears asks for
// nothing. Host and port never matter.
INSTANTIATE_TEST_SUITE_P(
    OptionFiles, AskingForTls,
    testing::Values(TlsCase{"", false}, TlsCase{"host=127.0.0.1\nport=3306\n", false},
                    TlsCase{"ssl-ca=/nowhere/ca.pem\n", true}, TlsCase{"ssl-capath=/nowhere\n", true},
                    TlsCase{"ssl-cert=/nowhere/cert.pem\n", true}, TlsCase{"ssl-key=/nowhere/key.pem\n", true},
                    TlsCase{"ssl-cipher=AES128-SHA\n", true}, TlsCase{"ssl-crl=/nowhere/crl.pem\n", true},
                    TlsCase{"ssl-crlpath=/nowhere\n", true}, TlsCase{"tls-version=TLSv1.3\n", true},
                    TlsCase{"ssl-fp=00:11\n", true}, TlsCase{"ssl-fplist=/nowhere/fp.txt\n", true},
                    TlsCase{"ssl-passphrase=secret\n", true}, TlsCase{"ssl-enforce=1\n", true},
                    TlsCase{"ssl-verify-server-cert=1\n", true}, TlsCase{"tls-ca=/nowhere/ca.pem\n", true},
                    TlsCase{"ssl_ca=/nowhere/ca.pem\n", true},
                    // Settings that ask for nothing: turned off, or emptied again.
                    TlsCase{"ssl-verify-server-cert=0\n", false}, TlsCase{"ssl-enforce=0\n", false},
                    TlsCase{"ssl-ca=\n", false}, TlsCase{"ssl-ca=/nowhere/ca.pem\nssl-ca=\n", false}));

// What the files say about the allowed ways, where no value means that they say nothing, and the
// list that must remain.
struct NarrowingCase {
    std::optional<std::string> files;
    std::string allowed;
};

class NarrowingTheWays : public testing::TestWithParam<NarrowingCase> {};

TEST_P(NarrowingTheWays, KeepsOnlyTheProgramsOwnThatTheFileNames)
{
    // The program's own list is the same in all cases; only the files' list varies.
    EXPECT_EQ(NarrowedAuthentication("mysql_native_password,client_ed25519", GetParam().files), GetParam().allowed);
}

// The files can take ways away but never add one: mysql_clear_password and dialog do not appear in
// any result. No line at all leaves the whole list, while a line that shares nothing with it
// leaves an empty one. Spaces around a name are dropped, the program's order is kept even when the
// file turns it round, and names match whole, so "ed25519" does not stand for "client_ed25519".
INSTANTIATE_TEST_SUITE_P(
    OptionFiles, NarrowingTheWays,
    testing::Values(NarrowingCase{std::nullopt, "mysql_native_password,client_ed25519"},
                    NarrowingCase{"client_ed25519", "client_ed25519"},
                    NarrowingCase{" client_ed25519 , mysql_native_password ", "mysql_native_password,client_ed25519"},
                    NarrowingCase{"mysql_native_password,mysql_clear_password,dialog", "mysql_native_password"},
                    NarrowingCase{"mysql_clear_password", ""}, NarrowingCase{"ed25519", ""}));

}  // namespace
