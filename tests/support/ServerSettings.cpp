// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerSettings.h"

#include <algorithm>
#include <stdexcept>

// Changes global server variables for a test and puts them back when the object goes. Set notes a
// variable's value before its first change, and the destructor writes the noted values back. Use
// builds a session mode from two Set calls, and since globals reach only sessions opened
// afterwards, TestAccountSqlMode logs in afresh to see the outcome.
const std::vector<SessionMode>& SessionModes()
{
    static const std::vector<SessionMode> modes = {
        {"default", "", "", false},
        {"ANSI_QUOTES", ",ANSI_QUOTES", "", false},
        {"NO_BACKSLASH_ESCAPES", ",NO_BACKSLASH_ESCAPES", "", true},
        {"ANSI_QUOTES and NO_BACKSLASH_ESCAPES", ",ANSI_QUOTES,NO_BACKSLASH_ESCAPES", "", true},
        {"init_connect adds NO_BACKSLASH_ESCAPES", "",
         "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')", true},
        {"init_connect removes NO_BACKSLASH_ESCAPES", ",NO_BACKSLASH_ESCAPES",
         "SET SESSION sql_mode = REPLACE(@@SESSION.sql_mode, 'NO_BACKSLASH_ESCAPES', '')", false},
    };
    return modes;
}

namespace {

// A value as SET GLOBAL takes it: a number as it is, since a variable that is a
// number or a switch (autocommit) refuses a quoted one, and anything else quoted.
std::string ValueSql(TestServer& server, const std::string& value)
{
    // The empty check matters because all_of is true for an empty range: an empty init_connect
    // would otherwise go out bare, leaving nothing after the equals sign.
    const bool number = !value.empty() && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    return number ? value : server.Literal(value);
}

}  // namespace

ServerSettings::ServerSettings(TestServer& server) : server_(server) {}

ServerSettings::~ServerSettings()
{
    // Latest first, so a variable set twice ends with its first value.
    for (auto it = originals_.rbegin(); it != originals_.rend(); ++it) {
        try {
            server_.Execute("SET GLOBAL " + it->first + " = " + ValueSql(server_, it->second));
        } catch (const std::exception&) {
            // A destructor must not throw; the next test's own checks show the state.
        }
    }
}

std::string ServerSettings::Original(const std::string& name)
{
    // A noted value wins over the server's current one, so callers still get the starting value
    // after a Set.
    const auto found = std::ranges::find(originals_, name, &std::pair<std::string, std::string>::first);
    if (found != originals_.end())
        return found->second;
    const Rows value = server_.Query("SELECT @@GLOBAL." + name);
    return value.at(0).at(0).value_or("");
}

void ServerSettings::Set(const std::string& name, const std::string& value)
{
    const std::string original = Original(name);
    // Only the first Set of a name is noted, and before the change is sent, so a later Set cannot
    // replace the value to restore.
    if (std::ranges::find(originals_, name, &std::pair<std::string, std::string>::first) == originals_.end())
        originals_.emplace_back(name, original);
    server_.Execute("SET GLOBAL " + name + " = " + ValueSql(server_, value));
}

void ServerSettings::Use(const SessionMode& mode)
{
    // Starts from the original each time, so modes don't pile up: with an original of
    // STRICT_TRANS_TABLES, ",ANSI_QUOTES" gives "STRICT_TRANS_TABLES,ANSI_QUOTES", whatever mode
    // was used before.
    Set("sql_mode", Original("sql_mode") + mode.addToGlobalMode);
    // Set even when empty, which clears the statement an earlier mode left.
    Set("init_connect", mode.initConnect);
}

std::string ServerSettings::TestAccountSqlMode()
{
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql)
        throw std::runtime_error("mysql_init failed");
    std::string mode;
    if (mysql_real_connect(mysql, "localhost", TestServer::TestUser, TestServer::TestPassword, nullptr, 0, nullptr,
                           0) &&
        mysql_query(mysql, "SELECT @@SESSION.sql_mode") == 0) {
        if (MYSQL_RES* result = mysql_store_result(mysql)) {
            if (MYSQL_ROW row = mysql_fetch_row(result); row && row[0])
                mode = row[0];
            mysql_free_result(result);
        }
    }
    // Copied before mysql_close frees the handle that owns the text. An empty error tells a truly
    // empty sql_mode from a failed log-in or query.
    const std::string error = mysql_error(mysql);
    mysql_close(mysql);
    if (!error.empty())
        throw std::runtime_error("the test account cannot read its sql_mode: " + error);
    return mode;
}
