#include "catalog/CatalogDatabase.h"

#include "shell/platform/Waiting.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>

MYSQL* g_mysql = nullptr;
MYSQL_RES* g_result = nullptr;
MYSQL_ROW g_row = nullptr;

namespace {

// The connection's calls run without blocking: each one starts, and whenever it has
// to wait for the server the window layer waits for the socket, keeping the dialog
// painted and holding input back, until the call can go on. The handlers still run
// their steps in order, each call finished before the next begins.
UINT WaitEvents(int status)
{
    return ((status & MYSQL_WAIT_READ) ? WAIT_READ : 0) | ((status & MYSQL_WAIT_WRITE) ? WAIT_WRITE : 0) |
           ((status & MYSQL_WAIT_EXCEPT) ? WAIT_EXCEPT : 0);
}

int ReadyStatus(UINT ready)
{
    if (ready == 0)
        return MYSQL_WAIT_TIMEOUT;
    return ((ready & WAIT_READ) ? MYSQL_WAIT_READ : 0) | ((ready & WAIT_WRITE) ? MYSQL_WAIT_WRITE : 0) |
           ((ready & WAIT_EXCEPT) ? MYSQL_WAIT_EXCEPT : 0);
}

// Carries one call to its end: `start` begins it, `resume` goes on with what the
// socket is ready for; both give the events still waited for, 0 when done.
template <class Start, class Resume>
void Complete(MYSQL* mysql, Start start, Resume resume)
{
    for (int status = start(); status != 0;) {
        const int timeout = (status & MYSQL_WAIT_TIMEOUT) ? static_cast<int>(mysql_get_timeout_value_ms(mysql)) : -1;
        status = resume(ReadyStatus(AfxWaitForSocket(mysql_get_socket(mysql), WaitEvents(status), timeout)));
    }
}

void CloseHandle()
{
    if (g_mysql) {
        MYSQL* mysql = g_mysql;
        g_mysql = nullptr;
        Complete(mysql, [&] { return mysql_close_start(mysql); },
                 [&](int ready) { return mysql_close_cont(mysql, ready); });
    }
}

bool Connect(const CString& loginId, const CString& password)
{
    MYSQL* connected = nullptr;
    Complete(
        g_mysql,
        [&] {
            return mysql_real_connect_start(&connected, g_mysql, CatalogServer::Host, loginId, password, nullptr,
                                            CatalogServer::Port, nullptr, CatalogServer::ClientFlags);
        },
        [&](int ready) { return mysql_real_connect_cont(&connected, g_mysql, ready); });
    return connected != nullptr;
}

int SelectDatabase()
{
    int result = 1;
    Complete(g_mysql, [&] { return mysql_select_db_start(&result, g_mysql, CatalogServer::Database); },
             [&](int ready) { return mysql_select_db_cont(&result, g_mysql, ready); });
    return result;
}

MYSQL_RES* StoreResult()
{
    MYSQL_RES* result = nullptr;
    Complete(g_mysql, [&] { return mysql_store_result_start(&result, g_mysql); },
             [&](int ready) { return mysql_store_result_cont(&result, g_mysql, ready); });
    return result;
}

}  // namespace

bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    g_mysql = mysql_init(nullptr);
    if (g_mysql) {
        mysql_options(g_mysql, MYSQL_SET_CHARSET_NAME, CatalogServer::CharacterSet);
        if (mysql_options(g_mysql, MYSQL_OPT_NONBLOCK, nullptr) != 0) {
            mysql_close(g_mysql);  // no handle that can wait without blocking
            g_mysql = nullptr;
        }
    }
    if (!g_mysql || !Connect(loginId, password)) {
        owner.MessageBoxA("Is MySQL server running?", "Unable to connect to server!", MB_ICONERROR);
        CloseHandle();
        return false;
    }
    if (SelectDatabase() != 0) {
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
    int result = 1;
    Complete(g_mysql, [&] { return mysql_real_query_start(&result, g_mysql, statement.data(), statement.size()); },
             [&](int ready) { return mysql_real_query_cont(&result, g_mysql, ready); });
    return result == 0;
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
