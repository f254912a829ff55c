#include "catalog/CatalogDatabase.h"

#include "catalog/HostList.h"
#include "catalog/OptionFiles.h"
#include "catalog/ServerCall.h"
#include "shell/platform/Cursor.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <cassert>
#include <cstdlib>
#include <cstring>

MYSQL* g_mysql = nullptr;
MYSQL_RES* g_result = nullptr;
MYSQL_ROW g_row = nullptr;

namespace {

// How long a save waits for another to finish adding its book; that one holds the
// lock only from its duplicate check to its insert.
constexpr int NewBookLockSeconds = 5;

// A column of a stored result is read as text, whatever its type, into a buffer that
// grows for a longer one.
constexpr std::size_t FirstColumnBufferBytes = 256;

// A statement sent without waiting for its answer leaves that answer owed; it is read
// before the connection's next command, so that every answer still meets its own.
bool g_answerOwed = false;

void ReadOwedAnswer()
{
    if (!g_answerOwed)
        return;
    g_answerOwed = false;
    my_bool failed = 0;
    Complete(g_mysql, [&] { return mysql_read_query_result_start(&failed, g_mysql); },
             [&](int ready) { return mysql_read_query_result_cont(&failed, g_mysql, ready); });
}

void CloseHandle()
{
    if (g_mysql) {
        ReadOwedAnswer();
        MYSQL* mysql = g_mysql;
        g_mysql = nullptr;
        Complete(mysql, [&] { return mysql_close_start(mysql); },
                 [&](int ready) { return mysql_close_cont(mysql, ready); });
    }
}

// Sends a statement without values; true when the server accepted it.
bool RunStatement(const char* statement)
{
    ReadOwedAnswer();
    int result = 1;
    Complete(g_mysql, [&] { return mysql_real_query_start(&result, g_mysql, statement, std::strlen(statement)); },
             [&](int ready) { return mysql_real_query_cont(&result, g_mysql, ready); });
    return result == 0;
}

// Sends a statement without values and goes on at once; its answer is read later.
void SendStatement(const char* statement)
{
    ReadOwedAnswer();
    int result = 1;
    Complete(g_mysql, [&] { return mysql_send_query_start(&result, g_mysql, statement, std::strlen(statement)); },
             [&](int ready) { return mysql_send_query_cont(&result, g_mysql, ready); });
    g_answerOwed = result == 0;
}

MYSQL_RES* StoreResult()
{
    MYSQL_RES* result = nullptr;
    Complete(g_mysql, [&] { return mysql_store_result_start(&result, g_mysql); },
             [&](int ready) { return mysql_store_result_cont(&result, g_mysql, ready); });
    return result;
}

// A write the server did not keep, told by its error number.
WriteOutcome Refusal(unsigned error)
{
    if (error == ER_DUP_ENTRY)
        return WriteOutcome::DuplicateKey;
    return error == ER_LOCK_DEADLOCK ? WriteOutcome::Conflict : WriteOutcome::NotWritten;
}

// Whether the server's last answer on g_mysql says that a transaction is still open.
bool InTransaction()
{
    unsigned status = 0;
    mariadb_get_infov(g_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

enum class Authentication { Safe, OverVerifiedTls };

// A new handle with the connection's settings, or null. The option files are read
// into it before the program's rules are set, so that no file undoes them: a file
// that asks for TLS in any way gets TLS for certain, with the server's certificate
// verified (with the client library, only a verified certificate refuses a greeting
// that offers no TLS before it is answered), and `authentication` becomes
// OverVerifiedTls; a file's list of ways to log in may take ways away, never add one.
MYSQL* NewHandle(Authentication& authentication)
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

// What a server reached through a host list is: a node of a Galera cluster that
// serves, one that cannot (it has lost its quorum, or not yet joined, and refuses
// every statement on a table with ER_UNKNOWN_COM_ERROR), or a server of another kind.
// A node is one whose Galera provider is loaded; the statement works on every MySQL
// and MariaDB server, and shows nothing where there is no Galera.
enum class NodeRole { Server, ClusterNode, CannotServe };

NodeRole AskNodeRole()
{
    if (!RunStatement("SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_provider_name', 'wsrep_ready')"))
        return NodeRole::Server;
    MYSQL_RES* status = StoreResult();
    if (!status)
        return NodeRole::Server;
    bool provider = false;
    bool ready = false;
    while (MYSQL_ROW row = mysql_fetch_row(status)) {
        const unsigned long* lengths = mysql_fetch_lengths(status);
        const std::string_view name(row[0] ? row[0] : "", row[0] ? lengths[0] : 0);
        const std::string_view value(row[1] ? row[1] : "", row[1] ? lengths[1] : 0);
        if (SameNameIgnoringCase(name, "wsrep_provider_name"))
            provider = !value.empty();
        else if (SameNameIgnoringCase(name, "wsrep_ready"))
            ready = SameNameIgnoringCase(value, "ON");
    }
    mysql_free_result(status);
    if (!provider)
        return NodeRole::Server;
    return ready ? NodeRole::ClusterNode : NodeRole::CannotServe;
}

// What every session needs, set once it has begun: an option file, the server's
// settings or its init_connect (which runs after the handshake, without the client
// library knowing) may have made it otherwise.
// - The form's text is UTF-8: a book read in another character set would lose
//   every character that set lacks when it goes back.
// - autocommit: without it every change would be rolled back when the connection
//   closes, after the server had accepted it and "Success!" had been shown. (It does
//   not end a transaction that the session already began; a write commits that.)
// - strict values: a server that is not strict stores a value too long for its
//   column cut short, with no more than a warning; a strict one refuses it.
// - causal reads, on a node of a cluster: see ClusterSessionSettings.
bool BeginSession(bool clusterNode)
{
    return RunStatement(clusterNode ? CatalogServer::ClusterSessionSettings : CatalogServer::SessionSettings);
}

// Connects g_mysql, a new handle, to the catalog's database on the server of the
// option files, or on `host` of their list, and begins the session; false when no
// handle could be made, the server could not be reached, it refused the account or
// the account cannot use the database, or, as a server of a list, it cannot serve.
// What was opened then stays for the caller to close. The database is named in the
// log-in itself, which selects it on the way, a round trip sooner.
bool ConnectAs(const CString& loginId, const CString& password, Authentication authentication,
               const ListedHost* host = nullptr)
{
    g_mysql = NewHandle(authentication);
    if (!g_mysql)
        return false;
    // A server of a list that takes the connection and then hangs costs the user only
    // a few seconds, unless a file set a connect timeout of its own.
    if (host && g_mysql->options.connect_timeout == CatalogServer::ConnectTimeoutSeconds)
        mysql_options(g_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &CatalogServer::ListedHostConnectTimeoutSeconds);
    // A socket named in the environment is meant for this run, so it wins over the
    // one a system-wide option file names. (The library itself would prefer the file.)
    const char* socket = std::getenv("MYSQL_UNIX_PORT");
    if (socket && !*socket)
        socket = nullptr;
    MYSQL* connected = nullptr;
    Complete(
        g_mysql,
        [&] {
            return mysql_real_connect_start(&connected, g_mysql, host ? host->name.c_str() : CatalogServer::Host,
                                            loginId, password, CatalogServer::Database,
                                            host ? host->port : CatalogServer::Port, socket,
                                            CatalogServer::ClientFlags);
        },
        [&](int ready) { return mysql_real_connect_cont(&connected, g_mysql, ready); });
    if (connected) {
        // A server of a list may be a cluster's node that cannot serve; a single server
        // is asked nothing more.
        const NodeRole role = host ? AskNodeRole() : NodeRole::Server;
        return role != NodeRole::CannotServe && BeginSession(role == NodeRole::ClusterNode);
    }
    // The server asks for a way of logging in that sends the password: only over TLS
    // with its certificate verified, on a connection of its own (unless this one was).
    if (authentication == Authentication::Safe && mysql_errno(g_mysql) == CR_PLUGIN_NOT_ALLOWED) {
        CloseHandle();
        return ConnectAs(loginId, password, Authentication::OverVerifiedTls, host);
    }
    return false;
}

enum class ConnectFailure { None, Connect, SelectDatabase, AccountRefused };

// Connects to one server, the files' own or one of their list.
ConnectFailure ConnectTo(const CString& loginId, const CString& password, const ListedHost* host)
{
    if (ConnectAs(loginId, password, Authentication::Safe, host))
        return ConnectFailure::None;
    // The account logged in, but the database is missing or closed to it; or the
    // server refused the account itself.
    const unsigned error = g_mysql ? mysql_errno(g_mysql) : 0;
    CloseHandle();
    if (error == ER_BAD_DB_ERROR || error == ER_DBACCESS_DENIED_ERROR)
        return ConnectFailure::SelectDatabase;
    return RefusesTheAccount(error) ? ConnectFailure::AccountRefused : ConnectFailure::Connect;
}

// Where the files list several servers, each is tried in turn until one serves. A
// server that cannot be reached, does not answer in time or cannot serve is passed
// over; one that refuses the account or the database speaks for all of them, since
// a cluster's nodes share their accounts and their data.
ConnectFailure Connect(const CString& loginId, const CString& password)
{
    std::vector<ListedHost> hosts;
    Authentication authentication = Authentication::Safe;
    if (MYSQL* files = NewHandle(authentication)) {
        hosts = HostsOfTheOptionFiles(files);
        mysql_close(files);
    }
    if (hosts.size() < 2)
        return ConnectTo(loginId, password, nullptr);
    for (const ListedHost& host : hosts) {
        const ConnectFailure failure = ConnectTo(loginId, password, &host);
        if (failure != ConnectFailure::Connect)
            return failure;
    }
    return ConnectFailure::Connect;
}

}  // namespace

MYSQL_STMT* NewStatement()
{
    ReadOwedAnswer();
    return mysql_stmt_init(g_mysql);
}

bool PrepareStatement(MYSQL_STMT* statement, const char* text)
{
    int result = 1;
    Complete(g_mysql, [&] { return mysql_stmt_prepare_start(&result, statement, text, std::strlen(text)); },
             [&](int ready) { return mysql_stmt_prepare_cont(&result, statement, ready); });
    return result == 0;
}

bool BindValues(MYSQL_STMT* statement, std::span<const std::string_view> values, std::vector<MYSQL_BIND>& binds,
                std::vector<unsigned long>& lengths)
{
    assert(mysql_stmt_param_count(statement) == values.size() && "each value needs its \"?\"");
    binds.assign(values.size(), MYSQL_BIND{});
    lengths.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        lengths[i] = static_cast<unsigned long>(values[i].size());
        MYSQL_BIND& bind = binds[i];
        bind.buffer_type = MYSQL_TYPE_STRING;
        bind.buffer = const_cast<char*>(values[i].data());
        bind.buffer_length = lengths[i];
        bind.length = &lengths[i];
    }
    return binds.empty() || mysql_stmt_bind_param(statement, binds.data()) == 0;
}

bool ConnectionBroke(unsigned error)
{
    return error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR;
}

std::optional<unsigned> ColumnNamed(MYSQL_RES* fields, std::string_view name)
{
    if (!fields)
        return std::nullopt;
    for (unsigned i = 0; i < mysql_num_fields(fields); ++i) {
        const MYSQL_FIELD* field = mysql_fetch_field_direct(fields, i);
        if (SameNameIgnoringCase({field->name, field->name_length}, name))
            return i;
    }
    return std::nullopt;
}

bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    switch (Connect(loginId, password)) {
    case ConnectFailure::Connect:
        owner.MessageBoxA("Is MySQL server running?", "Unable to connect to server!", MB_ICONERROR);
        return false;
    case ConnectFailure::AccountRefused:
        SayTheServerRefusedTheAccount(owner);
        return false;
    case ConnectFailure::SelectDatabase:
        owner.MessageBoxA("Does database exist?", "Database selection failed!", MB_ICONERROR);
        return false;
    case ConnectFailure::None:
        break;
    }

    if (cursor == CursorAfterConnecting::Arrow)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return true;
}

bool RefusesTheAccount(unsigned error)
{
    switch (error) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
    case ER_ACCOUNT_HAS_BEEN_LOCKED:
    case ER_USER_IS_BLOCKED:
    case ER_MUST_CHANGE_PASSWORD_LOGIN:
    case ER_MUST_CHANGE_PASSWORD:
        return true;
    default:
        return false;
    }
}

void SayTheServerRefusedTheAccount(CWnd& owner)
{
    owner.MessageBoxA("The server refused this Login ID and password.", "Unable to connect to server!", MB_ICONERROR);
}

bool ConnectToCatalog(const CString& loginId, const CString& password)
{
    return Connect(loginId, password) == ConnectFailure::None;
}

void CatalogConnection::Close()
{
    if (open_) {
        CloseHandle();
        open_ = false;
    }
}

bool CatalogConnection::Run(const char* statement) const
{
    return RunStatement(statement);
}

void CatalogConnection::RunWithoutWaiting(const char* statement) const
{
    SendStatement(statement);
}

unsigned CatalogConnection::ErrorNumber() const
{
    return open_ ? mysql_errno(g_mysql) : 0;
}

StoredResult CatalogConnection::Query(const char* statement) const
{
    return StoredResult(Run(statement));
}

PreparedStatement CatalogConnection::Execute(const char* statement,
                                             std::initializer_list<const CString*> values) const
{
    return PreparedStatement(statement, values);
}

WriteOutcome CatalogConnection::Commit(const PreparedStatement& write) const
{
    if (!write)
        return write.AnswerLost() ? WriteOutcome::AnswerLost : Refusal(write.ErrorNumber());
    ReadOwedAnswer();
    if (!InTransaction())
        return WriteOutcome::Written;
    return CommitTransaction();
}

WriteOutcome CatalogConnection::CommitTransaction() const
{
    if (RunStatement("COMMIT"))
        return WriteOutcome::Written;
    // A cluster certifies a transaction's writes at its commit: a conflict shows here.
    const unsigned error = mysql_errno(g_mysql);
    return ConnectionBroke(error) ? WriteOutcome::AnswerLost : Refusal(error);
}

StoredResult::StoredResult(bool statementSucceeded)
    : result_(statementSucceeded ? StoreResult() : nullptr)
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

ColumnText StoredResult::Column(unsigned index) const
{
    if (!g_row || !g_row[index])
        return std::nullopt;
    return std::string_view(g_row[index], mysql_fetch_lengths(result_)[index]);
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

PreparedStatement::PreparedStatement(const char* statement, std::initializer_list<const CString*> values)
    : statement_(NewStatement())
{
    if (!statement_)
        return;
    if (!PrepareStatement(statement_, statement))
        return;
    std::vector<std::string_view> bytes;
    bytes.reserve(values.size());
    for (const CString* value : values)
        bytes.push_back(value->str());
    std::vector<MYSQL_BIND> parameters;
    std::vector<unsigned long> lengths;
    if (!BindValues(statement_, bytes, parameters, lengths))
        return;
    sent_ = true;
    int executed = 1;
    Complete(g_mysql, [&] { return mysql_stmt_execute_start(&executed, statement_); },
             [&](int ready) { return mysql_stmt_execute_cont(&executed, statement_, ready); });
    accepted_ = executed == 0 && StoreRows();
    if (!accepted_)
        failure_ = mysql_stmt_errno(statement_);
}

bool PreparedStatement::AnswerLost() const
{
    return sent_ && ConnectionBroke(failure_);
}

bool PreparedStatement::StoreRows()
{
    if (mysql_stmt_field_count(statement_) == 0)
        return true;  // not a query
    int stored = 1;
    Complete(g_mysql, [&] { return mysql_stmt_store_result_start(&stored, statement_); },
             [&](int ready) { return mysql_stmt_store_result_cont(&stored, statement_, ready); });
    if (stored != 0)
        return false;
    metadata_ = mysql_stmt_result_metadata(statement_);
    if (!metadata_)
        return false;
    columns_.resize(mysql_num_fields(metadata_));
    for (ColumnBuffer& column : columns_)
        column.bytes.resize(FirstColumnBufferBytes);
    return BindColumns();
}

bool PreparedStatement::BindColumns()
{
    columnBinds_.assign(columns_.size(), MYSQL_BIND{});
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        MYSQL_BIND& bind = columnBinds_[i];
        ColumnBuffer& column = columns_[i];
        bind.buffer_type = MYSQL_TYPE_STRING;  // every column read as its text
        bind.buffer = column.bytes.data();
        bind.buffer_length = static_cast<unsigned long>(column.bytes.size());
        bind.length = &column.length;
        bind.is_null = &column.isNull;
        bind.error = &column.error;
    }
    return mysql_stmt_bind_result(statement_, columnBinds_.data()) == 0;
}

unsigned long long PreparedStatement::AffectedRows() const
{
    return statement_ ? mysql_stmt_affected_rows(statement_) : 0;
}

my_ulonglong PreparedStatement::RowCount() const
{
    return metadata_ ? mysql_stmt_num_rows(statement_) : 0;
}

std::optional<unsigned> PreparedStatement::ColumnNamed(std::string_view name) const
{
    return ::ColumnNamed(metadata_, name);
}

bool PreparedStatement::FetchRow()
{
    if (!metadata_)
        return false;
    const int fetched = mysql_stmt_fetch(statement_);
    if (fetched != 0 && fetched != MYSQL_DATA_TRUNCATED)
        return false;

    // A column longer than its buffer is read again, whole, into a larger one.
    bool grown = false;
    for (unsigned i = 0; i < ColumnCount(); ++i) {
        ColumnBuffer& column = columns_[i];
        if (column.isNull || column.length <= column.bytes.size())
            continue;
        column.bytes.resize(column.length);
        MYSQL_BIND whole = columnBinds_[i];
        whole.buffer = column.bytes.data();
        whole.buffer_length = column.length;
        if (mysql_stmt_fetch_column(statement_, &whole, i, 0) != 0)
            return false;
        grown = true;
    }
    return !grown || BindColumns();
}

ColumnText PreparedStatement::Column(unsigned index) const
{
    const ColumnBuffer& column = columns_[index];
    if (column.isNull)
        return std::nullopt;
    return std::string_view(column.bytes.data(), column.length);
}

void PreparedStatement::Free()
{
    if (metadata_) {
        mysql_free_result(metadata_);
        metadata_ = nullptr;
    }
    if (statement_) {
        my_bool closed = 0;
        MYSQL* mysql = statement_->mysql ? statement_->mysql : g_mysql;
        if (mysql == g_mysql)
            ReadOwedAnswer();
        Complete(mysql, [&] { return mysql_stmt_close_start(&closed, statement_); },
                 [&](int ready) { return mysql_stmt_close_cont(&closed, statement_, ready); });
        statement_ = nullptr;
    }
    columns_.clear();
    columnBinds_.clear();
}

NewBookLock::NewBookLock(const CatalogConnection& connection, bool take) : connection_(connection)
{
    if (!take)
        return;
    const std::string lock =
        std::string("SELECT GET_LOCK('") + NewBookLockName + "', " + std::to_string(NewBookLockSeconds) + ")";
    StoredResult granted = connection.Query(lock.c_str());
    // 1: granted; 0: the time ran out; NULL or no result: the server offers no lock.
    const ColumnText answer = granted.FetchRow() ? granted.Column(0) : std::nullopt;
    held_ = answer == std::string_view("1");
    busy_ = answer == std::string_view("0");
}

// The server lets the lock go as soon as it reads the statement, so the save need not
// wait for its answer before telling the user.
void NewBookLock::Release()
{
    if (held_) {
        connection_.RunWithoutWaiting((std::string("DO RELEASE_LOCK('") + NewBookLockName + "')").c_str());
        held_ = false;
    }
}
