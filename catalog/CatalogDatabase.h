#pragma once

// The connection to the catalog server and the statements sent to it. Every
// catalog operation opens its own connection, runs its statements and closes the
// connection again before it returns; nothing of it outlives the operation.
//
// Every value travels apart from the statement's text, bound to one of its "?"
// with its length in bytes: the server never reads a value as SQL, whatever the
// session's sql_mode (which init_connect may change after the client library has
// looked), and a NUL byte or a byte that is not UTF-8 arrives as it was.

#include "catalog/BookColumns.h"
#include "catalog/CatalogForm.h"
#include "shell/platform/CWnd.h"

#include <mysql.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The connection target. Where the server is, how to reach it and how to check it
// come from the MariaDB option files, read by the client library itself: the groups
// [client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,
// /etc/mysql/my.cnf (and what they include), $MYSQL_HOME/my.cnf and ~/.my.cnf, in
// that order, a later line winning over an earlier one. With no host in them the
// library reaches the local server ("localhost") through its socket. The program
// itself keeps no setting and no password. How safely the log-in travels is the
// program's rule, which a file may tighten, never loosen (OptionFiles.h): any ssl-*
// setting makes TLS a must, with the server's certificate verified, and a
// restricted-auth list can only take ways of logging in away.
struct CatalogServer {
    static constexpr const char* OptionGroup = "tomaret";
    // No host and no port of our own, which would win over those of the option files;
    // without them the library's defaults apply, "localhost" and 3306.
    static constexpr const char* Host = nullptr;
    static constexpr unsigned Port = 0;
    static constexpr const char* Database = "MyData";
    // An UPDATE then counts the rows it matched, also those whose values it did not
    // change, so Save can tell an unchanged book from one that is gone.
    static constexpr unsigned long ClientFlags = CLIENT_FOUND_ROWS;
    // The form's text is UTF-8, so the connection says so, whatever an option file sets.
    static constexpr const char* CharacterSet = "utf8mb4";
    // What every session sets once it has begun, whatever the server's own settings, in
    // one statement: the form's character set, each change kept as soon as the server
    // accepts it (unless the session is inside a transaction already, which only a
    // commit ends), and a value too long for its column refused, never cut.
    static constexpr const char* SessionSettings =
        "SET NAMES utf8mb4, autocommit = 1, "
        "sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'STRICT_ALL_TABLES')";
    // On a node of a Galera cluster the session also asks for causal reads: a read,
    // an update or a delete first waits until this node has applied every write that
    // the cluster had committed when it was sent. Every operation may reach another
    // node, so without it the list reloaded after Save or Delete could miss the change
    // made a moment before on another node.
    static constexpr const char* ClusterSessionSettings =
        "SET NAMES utf8mb4, autocommit = 1, "
        "sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'STRICT_ALL_TABLES'), "
        "wsrep_sync_wait = 3";
    // A server that does not answer: the option files' connect-timeout, else this.
    static constexpr unsigned ConnectTimeoutSeconds = 10;
    // The same for each server of a host list, which the program tries one after
    // another: a server that takes the connection and then hangs costs the user this
    // long, unless a file's connect-timeout says otherwise, before the next one is tried.
    static constexpr unsigned ListedHostConnectTimeoutSeconds = 3;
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

// The handles of the running operation. g_result and g_row hold the rows of a
// statement without values (ListTitles, the new-book lock); a statement with bound
// values holds its stored rows in its PreparedStatement.
extern MYSQL* g_mysql;
extern MYSQL_RES* g_result;
extern MYSQL_ROW g_row;

// The statements: each "?" takes one value, in order.
inline constexpr const char* ListTitles = "SELECT Title FROM tomaret_info LIMIT 50";
// LIKE is told its escape character, since the default one (a backslash) depends on
// the session's mode; a typed backslash then stands for itself.
inline constexpr char SearchEscape = '!';
inline constexpr const char* SearchTitles = "SELECT Title FROM tomaret_info WHERE Title LIKE CONCAT(?, '%') ESCAPE '!'";
static_assert(std::string_view(SearchTitles).ends_with("ESCAPE '!'") && SearchEscape == '!',
              "the search doubles the escape character that its statement names");
inline constexpr const char* FetchRecord = "SELECT * FROM tomaret_info WHERE Title=?";
inline constexpr const char* FindIsbn = "SELECT Title FROM tomaret_info WHERE ISBN=?";
// After a save whose answer was lost: the rows that may hold the new book.
inline constexpr const char* FetchRecordByIsbn = "SELECT * FROM tomaret_info WHERE ISBN=?";
inline constexpr const char* InsertRecord =
    "INSERT INTO tomaret_info "
    "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?)";
inline constexpr const char* UpdateRecord =
    "UPDATE tomaret_info SET Author=?, Publisher=?, ISBN=?, CatalogNo=?, Price=?, "
    "DatePurchased=?, StoreID=?, CategoryID=?, LocationID=?, Remarks=? WHERE Title=?";
inline constexpr const char* DeleteRecord = "DELETE FROM tomaret_info WHERE Title=?";

// Whether a successful connection shows the arrow cursor again. Opening and deleting
// leave the wait cursor until the mouse next moves.
enum class CursorAfterConnecting { Arrow, Wait };

// Connects with the form's account and selects the catalog database: either g_mysql
// is then ready, or the failure's message has been shown, what was opened is closed
// and the result is false. The password goes only to a server that asks for it in a
// safe way, or over TLS to a server whose certificate was verified.
bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor);

// Connects and selects the catalog database as OpenCatalogConnection does, without a
// cursor or a message: false, with what was opened closed, when either step fails.
bool ConnectToCatalog(const CString& loginId, const CString& password);

// Whether the server refused the account itself, told by the error number: the
// password does not match, there is no such account, it is another OS user's
// unix_socket account, it is locked or blocked after too many wrong passwords, or its
// password has expired. A server that lets an account with an expired password in,
// as MariaDB does by default, refuses every statement but SET with
// ER_MUST_CHANGE_PASSWORD. Every other failure to connect is not the account's: a
// host the server refuses, and a way of logging in that the program will not use,
// read as a server that cannot be reached.
bool RefusesTheAccount(unsigned error);
// The message of a refused account, with the connection failure's caption and icon;
// never the server's own text, which may say which half of the account was wrong.
void SayTheServerRefusedTheAccount(CWnd& owner);

class StoredResult;
class PreparedStatement;

// A statement handle on g_mysql, once the connection owes no answer, and what every
// statement with values does with one: prepare it (true when the server took it),
// and bind each value to its "?" as its bytes with their length, so that a NUL
// inside is a byte like any other. The binds point at the values and into
// `lengths`, which must outlive them. For statements of the operations' own
// (StatementBatch.h) as for PreparedStatement.
MYSQL_STMT* NewStatement();
bool PrepareStatement(MYSQL_STMT* statement, const char* text);
bool BindValues(MYSQL_STMT* statement, std::span<const std::string_view> values, std::vector<MYSQL_BIND>& binds,
                std::vector<unsigned long>& lengths);

// Whether a call failed because the connection broke: the server may have run what
// was sent, and its answer is lost. Told by the client library's error number.
bool ConnectionBroke(unsigned error);

// The position of the column with this name among a result's fields (compared as
// the server does, without regard to case), or nothing; nothing also for a result
// without fields (null). What each kind of rows' ColumnNamed gives.
std::optional<unsigned> ColumnNamed(MYSQL_RES* fields, std::string_view name);

// What a write came to once the server was asked to keep it: written for good, not
// written, or not known because the connection broke before the answer came. Two
// refusals are told apart, by their error numbers: a unique key that already holds
// the value (ER_DUP_ENTRY), and a conflict with another client's write, which the
// server rolled back so that the write may be tried again (ER_LOCK_DEADLOCK; a
// Galera cluster's nodes give it to the later of two writes of one row that met).
enum class WriteOutcome { Written, NotWritten, AnswerLost, DuplicateKey, Conflict };

// One column of the current row: its bytes, or nothing for NULL.
using ColumnText = std::optional<std::string_view>;

// One operation's connection: opened on construction, closed by Close or, on every
// other path, when the object goes.
class CatalogConnection {
public:
    CatalogConnection(CWnd& owner, const CString& loginId, const CString& password, CursorAfterConnecting cursor)
        : open_(OpenCatalogConnection(owner, loginId, password, cursor))
    {
    }
    // Connects without a word when that fails, for a caller with a message of its own.
    enum Quiet { Quietly };
    CatalogConnection(Quiet, const CString& loginId, const CString& password)
        : open_(ConnectToCatalog(loginId, password))
    {
    }
    CatalogConnection(const CatalogConnection&) = delete;
    CatalogConnection& operator=(const CatalogConnection&) = delete;
    ~CatalogConnection() { Close(); }

    explicit operator bool() const { return open_; }
    void Close();

    // Sends a statement without values; true when the server accepted it.
    bool Run(const char* statement) const;
    // Sends one and goes on without its answer, which is read (and dropped) before the
    // connection's next statement or its close: for a statement whose outcome changes
    // nothing the caller does.
    void RunWithoutWaiting(const char* statement) const;
    // The same for a statement that gives rows: they are stored when it was accepted.
    StoredResult Query(const char* statement) const;
    // The error number of the connection's last command, 0 when it succeeded.
    unsigned ErrorNumber() const;

    // Sends a statement with its values bound to its "?"s, in order; a query's rows
    // are stored. The result says whether the server accepted it.
    PreparedStatement Execute(const char* statement, std::initializer_list<const CString*> values) const;

    // What became of a write sent with Execute, made to outlive the connection: a
    // session that init_connect or an option file's init-command began inside a
    // transaction (START TRANSACTION, BEGIN) stays in it whatever autocommit says, and
    // the server would roll the write back when the connection closes. So where the
    // write's answer says that a transaction is still open it is committed, and the
    // commit's answer is the outcome; otherwise nothing more is sent. A write the
    // server refused, or whose answer was lost, is told as such.
    WriteOutcome Commit(const PreparedStatement& write) const;
    // Commits the transaction that the operation began itself (START TRANSACTION) for
    // writes that go in together; the commit's answer is the outcome.
    WriteOutcome CommitTransaction() const;

private:
    bool open_;
};

// The result of the last statement without values, stored whole in g_result and
// freed when the object goes. Empty when the statement gave no result that could
// be stored.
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
    // A column of the row last fetched, with its length.
    ColumnText Column(unsigned index) const;
    void Free();

private:
    MYSQL_RES* result_;
};

// A statement sent with bound values. A query's rows are stored whole in client
// memory, held here (the statement handle and the current row's columns) until
// Free or until the object goes.
class PreparedStatement {
public:
    PreparedStatement(const char* statement, std::initializer_list<const CString*> values);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement() { Free(); }

    // Whether the server accepted the statement (and stored a query's rows).
    explicit operator bool() const { return accepted_; }
    // Whether the connection broke after the statement was sent and before its answer
    // came, so that the server may or may not have run it. Told by the client
    // library's error number, never by its text.
    bool AnswerLost() const;
    // For an UPDATE the rows it matched, for an INSERT or DELETE the rows it wrote.
    unsigned long long AffectedRows() const;
    // The error number of the step that failed, 0 when none did.
    unsigned ErrorNumber() const { return failure_; }

    my_ulonglong RowCount() const;
    unsigned ColumnCount() const { return static_cast<unsigned>(columns_.size()); }
    // The position of the column with this name (compared as the server does, without
    // regard to case), or nothing.
    std::optional<unsigned> ColumnNamed(std::string_view name) const;
    // The next row; false after the last.
    bool FetchRow();
    // A column of the row last fetched, with its length; valid until the next fetch.
    ColumnText Column(unsigned index) const;
    void Free();

private:
    struct ColumnBuffer {
        std::string bytes;
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
    };
    bool StoreRows();
    bool BindColumns();

    MYSQL_STMT* statement_ = nullptr;
    MYSQL_RES* metadata_ = nullptr;
    bool accepted_ = false;
    bool sent_ = false;           // the statement went to the server to be run
    unsigned failure_ = 0;        // the error number of the step that failed
    std::vector<ColumnBuffer> columns_;
    std::vector<MYSQL_BIND> columnBinds_;
};

// Where each book field's column is in a statement's rows, found by its name, so
// that the table may hold its columns in any order and others besides. The name of
// the first one missing is given instead when the table lacks one.
struct BookColumnPlaces {
    std::array<unsigned, BookRecord.size()> place{};
    const char* missing = nullptr;
};
// Rows are a PreparedStatement or a StreamedResult (StreamedResult.h).
template <class Rows>
BookColumnPlaces FindBookColumns(const Rows& rows)
{
    BookColumnPlaces found;
    for (size_t field = 0; field < BookRecord.size(); ++field) {
        const std::optional<unsigned> column = rows.ColumnNamed(BookColumns[field]);
        if (!column) {
            found.missing = BookColumns[field];
            break;
        }
        found.place[field] = *column;
    }
    return found;
}

// Adds the first column of every row to the list, every byte of it; rows whose
// title is NULL add nothing.
template <class Rows>
void AddTitles(Rows& rows, CListBox& list)
{
    if (rows.ColumnCount() == 0)
        return;
    // The stored rows know how many titles come: the list makes room once.
    list.InitStorage(static_cast<int>(std::min<my_ulonglong>(rows.RowCount(), INT_MAX)), 0);
    while (rows.FetchRow()) {
        if (const ColumnText title = rows.Column(0))
            list.AddString(*title);
    }
}

// The server-wide name of the lock that saves of new books take: one for the catalog
// table, not one per ISBN, because ISBNs that the table's collation holds equal
// (other case, trailing spaces) are one ISBN to the duplicate check.
inline constexpr const char* NewBookLockName = "tomaret: new book in MyData.tomaret_info";

// Save holds this lock from the duplicate ISBN check to the insert, so that of two
// saves of one ISBN only the first adds the book: the second one's check then finds
// it. A named lock of the server needs no rights, and the server drops it with the
// connection should the holder go without releasing it.
class NewBookLock {
public:
    // Waits for the lock when `take` says so; an update takes none.
    NewBookLock(const CatalogConnection& connection, bool take);
    NewBookLock(const NewBookLock&) = delete;
    NewBookLock& operator=(const NewBookLock&) = delete;
    ~NewBookLock() { Release(); }

    // Whether another save held the lock for longer than a save takes, so that this
    // one has not got it. A server that offers no named locks (it rejects the
    // statement) is not busy: the save goes on without, guarded by the unique key
    // where the table has one.
    bool Busy() const { return busy_; }
    void Release();

private:
    const CatalogConnection& connection_;
    bool held_ = false;
    bool busy_ = false;
};
