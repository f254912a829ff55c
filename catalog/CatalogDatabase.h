#pragma once

// The connection to the catalog server and the statements sent to it. Every
// catalog operation opens its own connection, runs its statements and closes the
// connection again before it returns; nothing of it outlives the operation.
//
// Every value travels apart from the statement's text, bound to one of its "?"
// with its length in bytes: the server never reads a value as SQL, whatever the
// session's sql_mode (which init_connect may change after the client library has
// looked), and a NUL byte or a byte that is not UTF-8 arrives as it was.

#include "catalog/CatalogForm.h"
#include "shell/platform/CWnd.h"

#include <mysql.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed connection target. The host "localhost" makes the client library use the
// local server's socket, which MYSQL_UNIX_PORT may name.
struct CatalogServer {
    static constexpr const char* Host = "localhost";
    static constexpr unsigned Port = 3306;
    static constexpr const char* Database = "MyData";
    // An UPDATE then counts the rows it matched, also those whose values it did not
    // change, so Save can tell an unchanged book from one that is gone.
    static constexpr unsigned long ClientFlags = CLIENT_FOUND_ROWS;
    // The form's text is UTF-8, so the connection says so.
    static constexpr const char* CharacterSet = "utf8mb4";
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
inline constexpr const char* InsertRecord =
    "INSERT INTO tomaret_info "
    "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?)";
inline constexpr const char* UpdateRecord =
    "UPDATE tomaret_info SET Author=?, Publisher=?, ISBN=?, CatalogNo=?, Price=?, "
    "DatePurchased=?, StoreID=?, CategoryID=?, LocationID=?, Remarks=? WHERE Title=?";
inline constexpr const char* DeleteRecord = "DELETE FROM tomaret_info WHERE Title=?";

// The column names of the book fields, in the order of BookRecord.
inline constexpr std::array<const char*, 11> BookColumns = {
    "Title", "Author", "Publisher", "ISBN", "CatalogNo", "Price", "DatePurchased",
    "StoreID", "CategoryID", "LocationID", "Remarks",
};

// Whether a successful connection shows the arrow cursor again. Opening and deleting
// leave the wait cursor until the mouse next moves.
enum class CursorAfterConnecting { Arrow, Wait };

// Connects with the form's account and selects the catalog database: either g_mysql
// is then ready, or the failure's message has been shown, what was opened is closed
// and the result is false.
bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor);

class StoredResult;
class PreparedStatement;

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
    CatalogConnection(const CatalogConnection&) = delete;
    CatalogConnection& operator=(const CatalogConnection&) = delete;
    ~CatalogConnection() { Close(); }

    explicit operator bool() const { return open_; }
    void Close();

    // Sends a statement without values; true when the server accepted it.
    bool Run(const char* statement) const;
    // The same for a statement that gives rows: they are stored when it was accepted.
    StoredResult Query(const char* statement) const;

    // Sends a statement with its values bound to its "?"s, in order; a query's rows
    // are stored. The result says whether the server accepted it.
    PreparedStatement Execute(const char* statement, std::initializer_list<const CString*> values) const;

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
    // For an UPDATE the rows it matched, for an INSERT or DELETE the rows it wrote.
    unsigned long long AffectedRows() const;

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
    std::vector<ColumnBuffer> columns_;
    std::vector<MYSQL_BIND> columnBinds_;
};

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
