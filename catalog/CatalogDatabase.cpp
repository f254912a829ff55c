#include "catalog/CatalogDatabase.h"

#include <errmsg.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

MYSQL* g_mysql = nullptr;
MYSQL_RES* g_result = nullptr;
MYSQL_ROW g_row = nullptr;

namespace {

void CloseHandle()
{
    if (g_mysql) {
        mysql_close(g_mysql);
        g_mysql = nullptr;
    }
}

enum class Authentication { Safe, OverVerifiedTls };

// A new handle with the connection's settings, or null. The library reads the option
// files only while connecting, after these, so a file may change any of them.
MYSQL* NewHandle(Authentication authentication)
{
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql)
        return nullptr;
    mysql_options(mysql, MYSQL_READ_DEFAULT_GROUP, CatalogServer::OptionGroup);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, CatalogServer::CharacterSet);
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &CatalogServer::ConnectTimeoutSeconds);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &CatalogServer::ReadTimeoutSeconds);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &CatalogServer::ReadTimeoutSeconds);
    // The first answer is a safe one, whatever the greeting names: a server that wants
    // another way for the account asks to switch, and the list below decides.
    mysql_options(mysql, MYSQL_DEFAULT_AUTH, CatalogServer::FirstAuthentication);
    if (authentication == Authentication::Safe) {
        mysql_options(mysql, MARIADB_OPT_RESTRICTED_AUTH, CatalogServer::SafeAuthentication);
    } else {
        const my_bool yes = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &yes);
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
        mysql_options(mysql, MARIADB_OPT_RESTRICTED_AUTH, CatalogServer::AuthenticationOverVerifiedTls);
    }
    return mysql;
}

// An option file may name another character set; the form's text stays UTF-8.
bool UseCharacterSet()
{
    return std::strcmp(mysql_character_set_name(g_mysql), CatalogServer::CharacterSet) == 0 ||
           mysql_set_character_set(g_mysql, CatalogServer::CharacterSet) == 0;
}

// Connects g_mysql, a new handle, to the server of the option files with the form's
// character set; false when no handle could be made, the server could not be reached
// or it refused the account. What was opened then stays for the caller to close.
bool ConnectAs(const CString& loginId, const CString& password, Authentication authentication)
{
    g_mysql = NewHandle(authentication);
    if (!g_mysql)
        return false;
    // A socket named in the environment is meant for this run, so it wins over the
    // one a system-wide option file names. (The library itself would prefer the file.)
    const char* socket = std::getenv("MYSQL_UNIX_PORT");
    if (socket && !*socket)
        socket = nullptr;
    if (mysql_real_connect(g_mysql, CatalogServer::Host, loginId, password, nullptr, CatalogServer::Port, socket,
                           CatalogServer::ClientFlags))
        return UseCharacterSet();
    // The server asks for a way of logging in that sends the password: only over TLS
    // with its certificate verified, on a connection of its own.
    if (authentication == Authentication::Safe && mysql_errno(g_mysql) == CR_PLUGIN_NOT_ALLOWED) {
        CloseHandle();
        return ConnectAs(loginId, password, Authentication::OverVerifiedTls);
    }
    return false;
}

}  // namespace

bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    if (!ConnectAs(loginId, password, Authentication::Safe)) {
        owner.MessageBoxA("Is MySQL server running?", "Unable to connect to server!", MB_ICONERROR);
        CloseHandle();
        return false;
    }
    if (mysql_select_db(g_mysql, CatalogServer::Database) != 0) {
        owner.MessageBoxA("Does database exist?", "Database selection failed!", MB_ICONERROR);
        CloseHandle();
        return false;
    }

    if (cursor == CursorAfterConnecting::Arrow)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return true;
}

void CatalogConnection::Close()
{
    if (open_) {
        CloseHandle();
        open_ = false;
    }
}

std::string CatalogConnection::Compose(const char* statementTemplate,
                                       std::initializer_list<const CString*> values) const
{
    std::string statement;
    std::string escaped;
    auto value = values.begin();
    for (const char* c = statementTemplate; *c; ++c) {
        if (c[0] == '%' && c[1] == 's') {
            assert(value != values.end() && "a placeholder without a value");
            const CString& text = **value++;
            // Escaping at most doubles a value, and ends it with a zero.
            escaped.resize(2 * static_cast<size_t>(text.GetLength()) + 1);
            escaped.resize(mysql_real_escape_string(g_mysql, escaped.data(), text, text.GetLength()));
            statement += escaped;
            ++c;
        } else {
            statement += *c;  // the LIKE pattern's trailing "%" among them
        }
    }
    assert(value == values.end() && "a value without a placeholder");
    return statement;
}

bool CatalogConnection::Run(const std::string& statement) const
{
    return mysql_query(g_mysql, statement.c_str()) == 0;
}

unsigned long long CatalogConnection::RowsMatched() const
{
    // With client flags 0 the affected-rows count leaves out rows whose values did not
    // change; the statement's information line counts every row it matched.
    unsigned long long matched = 0;
    if (const char* info = mysql_info(g_mysql); info && std::sscanf(info, "Rows matched: %llu", &matched) == 1)
        return matched;
    return mysql_affected_rows(g_mysql);
}

StoredResult CatalogConnection::Query(const std::string& statement) const
{
    return StoredResult(Run(statement));
}

StoredResult::StoredResult(bool statementSucceeded)
    : result_(statementSucceeded ? mysql_store_result(g_mysql) : nullptr)
{
    if (result_)
        g_result = result_;
}

my_ulonglong StoredResult::RowCount() const
{
    return result_ ? mysql_num_rows(result_) : 0;
}

unsigned StoredResult::ColumnCount() const
{
    return result_ ? mysql_num_fields(result_) : 0;
}

bool StoredResult::FetchRow()
{
    g_row = result_ ? mysql_fetch_row(result_) : nullptr;
    return g_row != nullptr;
}

void StoredResult::Free()
{
    if (result_) {
        mysql_free_result(result_);
        result_ = nullptr;
        g_result = nullptr;
        g_row = nullptr;
    }
}

void AddTitles(StoredResult& result, CListBox& list)
{
    if (result.ColumnCount() == 0)
        return;
    // The stored result knows how many titles come: the list makes room once.
    list.InitStorage(static_cast<int>(std::min<my_ulonglong>(result.RowCount(), INT_MAX)), 0);
    while (result.FetchRow()) {
        if (g_row[0])
            list.AddString(g_row[0]);
    }
}
