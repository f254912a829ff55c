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
#include "catalog/CatalogServer.h"
#include "catalog/CatalogStatements.h"
#include "shell/platform/CWnd.h"

#include <mysql.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The handles of the running operation. g_result and g_row hold the rows of a
// statement without values (ListTitles, the new-book lock); a statement with bound
// values holds its stored rows in its PreparedStatement.
extern MYSQL* g_mysql;
extern MYSQL_RES* g_result;
extern MYSQL_ROW g_row;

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

class StoredResult;
class PreparedStatement;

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
    // connection's next command or its close: for a statement whose outcome changes
    // nothing the caller does.
    void RunWithoutWaiting(const char* statement) const;
    // Reads, and drops, the answer that a statement sent without waiting still owes, if
    // any. The server sends that answer all the same, and the connection's next command
    // would take it for its own, so every command on the connection, those of its
    // statements too (PreparedStatement), first calls this.
    void ReadOwedAnswer() const;
    // The same for a statement that gives rows: they are stored when it was accepted.
    StoredResult Query(const char* statement) const;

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
    // Whether RunWithoutWaiting sent a statement whose answer is not yet read. The
    // commands are const, since the connection stays the one it was; this is only
    // the bookkeeping of its exchange with the server.
    mutable bool answerOwed_ = false;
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

// A statement with bound values: prepared once, then run with values for its "?"s,
// once (CatalogConnection::Execute) or again and again with new ones, as an import
// sends its checks and its inserts. A query's rows are stored whole in client
// memory, held here (the statement handle and the current row's columns) until the
// next run, Free, or until the object goes.
class PreparedStatement {
public:
    // Prepares the statement on the connection, which must outlive its commands.
    PreparedStatement(const CatalogConnection& connection, const char* statement);
    // Prepares it and runs it once with these values.
    PreparedStatement(const CatalogConnection& connection, const char* statement,
                      std::initializer_list<const CString*> values);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement() { Free(); }

    // Runs it with these values for its "?"s, in order, the rows of the run before let
    // go; true when the server accepted it (and a query's rows were stored).
    bool Run(std::span<const std::string_view> values);

    // Whether the server accepted the last run (and stored a query's rows).
    explicit operator bool() const { return accepted_; }
    // Whether the connection broke after the last run was sent and before its answer
    // came, so that the server may or may not have run it. Told by the client
    // library's error number, never by its text.
    bool AnswerLost() const;
    // For an UPDATE the rows it matched, for an INSERT or DELETE the rows it wrote.
    unsigned long long AffectedRows() const;
    // The error number of the step that failed last (the preparing, or the last run),
    // 0 after a run that did not fail.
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
    // Lets the rows go, and the statement with them.
    void Free();

private:
    struct ColumnBuffer {
        std::string bytes;
        unsigned long length = 0;
        my_bool isNull = 0;
        my_bool error = 0;
    };
    bool BindValues(std::span<const std::string_view> values);
    bool StoreRows();
    bool BindColumns();
    void FreeRows();

    const CatalogConnection& connection_;
    MYSQL_STMT* statement_ = nullptr;
    MYSQL_RES* metadata_ = nullptr;
    bool prepared_ = false;
    bool accepted_ = false;
    bool sent_ = false;           // the last run went to the server to be run
    unsigned failure_ = 0;        // the error number of the step that failed
    std::vector<MYSQL_BIND> parameters_;
    std::vector<unsigned long> lengths_;
    std::vector<ColumnBuffer> columns_;
    std::vector<MYSQL_BIND> columnBinds_;
};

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
