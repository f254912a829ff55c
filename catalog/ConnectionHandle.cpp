// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/ConnectionHandle.h"

#include "catalog/CatalogServer.h"
#include "catalog/OptionFiles.h"

#include <string>

MYSQL* NewConnectionHandle(Authentication& authentication)
{
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql)
        return nullptr;
    if (mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr) != 0) {
        mysql_close(mysql);  // a handle that cannot wait without blocking is no use here
        return nullptr;
    }
    // Defaults that an option file may change.
    mysql_options(mysql, MYSQL_READ_DEFAULT_GROUP, CatalogServer::OptionGroup);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, CatalogServer::CharacterSet);
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &CatalogServer::ConnectTimeoutSeconds);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &CatalogServer::ReadTimeoutSeconds);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &CatalogServer::ReadTimeoutSeconds);
    // The first answer is a safe one, whatever the greeting names: a server that wants
    // another way for the account asks to switch, and the list below decides.
    mysql_options(mysql, MYSQL_DEFAULT_AUTH, CatalogServer::FirstAuthentication);
    if (!ReadOptionFiles(mysql)) {
        mysql_close(mysql);
        return nullptr;
    }

    // What the program insists on, whatever the files say.
    if (OptionFilesAskForTls(mysql))
        authentication = Authentication::OverVerifiedTls;
    if (authentication == Authentication::OverVerifiedTls) {
        const my_bool yes = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &yes);
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
    }
    const std::string allowed = NarrowedAuthentication(authentication == Authentication::Safe
                                                           ? CatalogServer::SafeAuthentication
                                                           : CatalogServer::AuthenticationOverVerifiedTls,
                                                       OptionFileValue("restricted-auth"));
    mysql_options(mysql, MARIADB_OPT_RESTRICTED_AUTH, allowed.c_str());
    return mysql;
}
