// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/HostList.h"

#include <mysql.h>

#include <cstdlib>
#include <cstring>

std::vector<ListedHost> SplitHostList(const std::string& setting)
{
    std::vector<ListedHost> hosts;
    std::size_t start = 0;
    while (start < setting.size()) {
        std::size_t end = setting.find(',', start);
        if (end == std::string::npos)
            end = setting.size();
        // Each entry is cut where the library cuts it, with a NUL in place of the
        // bracket and of the colon, so that an odd entry ("]a:1") means what it means
        // to the library.
        std::string entry = setting.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        char* token = entry.data();
        char* name = token;
        if (char* bracket = std::strchr(token, ']')) {
            name = token + 1;
            *bracket = '\0';
            token = bracket + 1;
        }
        ListedHost host;
        if (char* colon = std::strchr(token, ':')) {
            *colon = '\0';
            host.port = static_cast<unsigned>(std::atoi(colon + 1));
        }
        host.name = name;
        hosts.push_back(host);
    }
    return hosts;
}

std::vector<ListedHost> HostsOfTheOptionFiles(const MYSQL* filesRead)
{
    // The library offers no call that gives the host setting back; it keeps it in the
    // handle's options, which mysql.h lays out for every client.
    const char* setting = filesRead->options.host;
    return setting ? SplitHostList(setting) : std::vector<ListedHost>{};
}
