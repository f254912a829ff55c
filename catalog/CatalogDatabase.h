#pragma once

// The connection to the catalog server and the statements sent to it. Every
// catalog operation opens its own connection, runs its statements and closes the
// connection again before it returns; nothing of it outlives the operation.

#include "catalog/CatalogForm.h"
#include "shell/platform/CWnd.h"

#include <mysql.h>

#include <initializer_list>
#include <string>

// The connection target. Where the server is, how to reach it and how to check it
// come from the MariaDB option files, read by the client library itself: the groups
// [client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,
// /etc/mysql/my.cnf (and what they include), $MYSQL_HOME/my.cnf and ~/.my.cnf, in
// that order, a later line winning over an earlier one. With no host in them the
// library reaches the local server ("localhost") through its socket. The program
// itself keeps no setting and no password.
struct CatalogServer {
    static constexpr const char* OptionGroup = "tomaret";
    // No host and no port of our own, which would win over those of the option files;
    // without them the library's defaults apply, "localhost" and 3306.
    static constexpr const char* Host = nullptr;
    static constexpr unsigned Port = 0;
    static constexpr const char* Database = "MyData";
    static constexpr unsigned long ClientFlags = 0;
    // The form's text is UTF-8, so the connection says so, whatever an option file sets.
    static constexpr const char* CharacterSet = "utf8mb4";
    // A server that does not answer: the option files' connect-timeout, else this.
    static constexpr unsigned ConnectTimeoutSeconds = 10;
    // A reply that stops arriving. The wait starts anew with every packet, and a result
    // streams its rows one after another: the longest pause is before the first row,
    // a few seconds at most even for a search through a million rows without an index.
    // It is longer than the server's own wait for another client's row lock (50 s by
    // default), so that a save kept waiting hears the server's answer.
    static constexpr unsigned ReadTimeoutSeconds = 60;
    // The ways of logging in that never send the password itself: a challenge answered
    // with a hash (mysql_native_password) or a signature (ed25519), so that whoever
    // answers on the socket or the port never receives it.
    static constexpr const char* SafeAuthentication = "mysql_native_password,client_ed25519";
    // The way the program answers a greeting, whichever one the server names: MySQL 8
    // names caching_sha2_password even for accounts that use mysql_native_password.
    static constexpr const char* FirstAuthentication = "mysql_native_password";
    // Over TLS with a verified server certificate the password may travel as it is:
    // PAM and LDAP accounts (dialog, mysql_clear_password) and MySQL's SHA-256 ones.
    static constexpr const char* AuthenticationOverVerifiedTls =
        "mysql_native_password,client_ed25519,caching_sha2_password,sha256_password,"
        "mysql_clear_password,dialog";
};

// The handles of the running operation.
extern MYSQL* g_mysql;
extern MYSQL_RES* g_result;
extern MYSQL_ROW g_row;

// The statement templates: each "%s" takes one escaped value, in order.
inline constexpr const char* ListTitles = "SELECT Title FROM tomaret_info LIMIT 50";
inline constexpr const char* SearchTitles = "SELECT Title FROM tomaret_info WHERE Title LIKE '%s%';";
inline constexpr const char* FetchRecord = "SELECT * FROM tomaret_info WHERE Title='%s';";
inline constexpr const char* FindIsbn = "SELECT Title FROM tomaret_info WHERE ISBN='%s';";
inline constexpr const char* InsertRecord =
    "INSERT INTO tomaret_info "
    "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks) "
    "VALUES('%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s');";
inline constexpr const char* UpdateRecord =
    "UPDATE tomaret_info SET Author='%s', Publisher='%s', ISBN='%s', CatalogNo='%s', Price='%s', "
    "DatePurchased='%s', StoreID='%s', CategoryID='%s', LocationID='%s', Remarks='%s' WHERE Title='%s';";
inline constexpr const char* DeleteRecord = "DELETE FROM tomaret_info WHERE Title='%s';";

// Whether a successful connection shows the arrow cursor again. Opening and deleting
// leave the wait cursor until the mouse next moves.
enum class CursorAfterConnecting { Arrow, Wait };

// Connects with the form's account and selects the catalog database: either g_mysql
// is then ready, or the failure's message has been shown, what was opened is closed
// and the result is false. The password goes only to a server that asks for it in a
// safe way, or over TLS to a server whose certificate was verified.
bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor);

class StoredResult;

// One operation's connection: opened on construction, closed by Close or, on every
// other path, when the object goes.
class CatalogConnection {
public:
    CatalogConnection(CWnd& owner, const CString& loginId, const CString& password, CursorAfterConnecting cursor)
        : open_(OpenCatalogConnection(owner, loginId, password, cursor))
    {
    }
    CatalogConnection(const CatalogConnection&) = delete;
    CatalogConnection& operator=(const CatalogConnection&) = delete;
    ~CatalogConnection() { Close(); }

    explicit operator bool() const { return open_; }
    void Close();

    // Composes a statement: every value escaped on this connection, placed in order.
    // The text grows to fit, so no statement is ever cut short.
    std::string Compose(const char* statementTemplate, std::initializer_list<const CString*> values) const;

    // Sends a statement whole; true when the server accepted it.
    bool Run(const std::string& statement) const;

    // How many rows the last UPDATE matched, whether or not it changed their values.
    unsigned long long RowsMatched() const;

    // Sends a statement that gives rows and, when the server accepted it, stores them.
    StoredResult Query(const std::string& statement) const;

private:
    bool open_;
};

// The result of the last statement, stored whole in g_result and freed when the
// object goes. Empty when the statement gave no result that could be stored.
class StoredResult {
public:
    // Stores the last statement's result when that statement succeeded; else stays empty.
    explicit StoredResult(bool statementSucceeded);
    StoredResult(const StoredResult&) = delete;
    StoredResult& operator=(const StoredResult&) = delete;
    ~StoredResult() { Free(); }

    explicit operator bool() const { return result_ != nullptr; }
    my_ulonglong RowCount() const;
    unsigned ColumnCount() const;
    // The next row into g_row; false after the last.
    bool FetchRow();
    void Free();

private:
    MYSQL_RES* result_;
};

// Adds the first column of every row to the list; rows whose title is NULL add nothing.
void AddTitles(StoredResult& result, CListBox& list);
