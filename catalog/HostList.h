// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The servers that the option files list for the catalog. A host setting may name
// several servers, "host=db1:3306,db2:3306,[::1]:3307", as the nodes of a Galera
// cluster or servers that stand in for each other; the client library then tries
// them in order, but only past a server that refuses the connection outright. A
// server that takes the connection and then does not answer, or answers but cannot
// serve, ends the attempt there. So where the files list several servers, the
// program tries them itself, one at a time, in the files' order.

#include <mysql.h>

#include <string>
#include <vector>

// One server of the list: its name or address, and its port, 0 where the entry
// names none (the files' port= then applies, else the library's default).
struct ListedHost {
    std::string name;
    unsigned port = 0;
};

// The servers of a host setting, split as the client library splits it: at each
// comma (empty entries skipped); a name in brackets ("[::1]") runs to the bracket;
// a colon after the name begins its port.
std::vector<ListedHost> SplitHostList(const std::string& setting);

// The servers that the option files list, from a handle into which the client
// library has read them (ReadOptionFiles); none where the files name no host, one
// where they name a single one.
std::vector<ListedHost> HostsOfTheOptionFiles(const MYSQL* filesRead);
