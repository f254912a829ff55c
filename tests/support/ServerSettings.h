// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The server's global settings as a test changes them: sql_mode, init_connect,
// lc_messages. Every new connection of the test account takes them; the settings
// are put back as they were when the ServerSettings goes, however the test ends.
//
//   ServerSettings settings(server);
//   settings.Use(mode);                      // one of SessionModes()
//   settings.Set("lc_messages", "de_DE");
//
// init_connect runs only for accounts without SUPER or CONNECTION ADMIN, such as
// the test account; the administrator's own connection never sees it.

#include "TestServer.h"

#include <string>
#include <utility>
#include <vector>

// How the server may read the values of the catalog's statements: the sql_mode that
// a session of the test account ends up with, and how it got there.
struct SessionMode {
    std::string name;
    std::string addToGlobalMode;  // appended to the server's default sql_mode
    std::string initConnect;      // run by the server after the handshake
    bool noBackslashEscapes;      // what the session has in the end
};

// The four sql_modes that change how a literal is read (default, ANSI_QUOTES,
// NO_BACKSLASH_ESCAPES, both), and the two where init_connect changes the mode after
// the handshake told the client library otherwise: adding NO_BACKSLASH_ESCAPES, and
// taking it away from a global mode that has it.
const std::vector<SessionMode>& SessionModes();

class ServerSettings {
public:
    explicit ServerSettings(TestServer& server);
    ~ServerSettings();
    ServerSettings(const ServerSettings&) = delete;
    ServerSettings& operator=(const ServerSettings&) = delete;

    // SET GLOBAL name = value, remembering the value it had first.
    void Set(const std::string& name, const std::string& value);
    // The global sql_mode and init_connect of the mode, on top of the defaults.
    void Use(const SessionMode& mode);

    // The sql_mode a new session of the test account has: to show a mode took hold.
    std::string TestAccountSqlMode();

private:
    std::string Original(const std::string& name);

    TestServer& server_;
    std::vector<std::pair<std::string, std::string>> originals_;
};
