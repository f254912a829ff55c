#include "catalog/CatalogDatabase.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>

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

}  // namespace

bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    g_mysql = mysql_init(nullptr);
    if (g_mysql)
        mysql_options(g_mysql, MYSQL_SET_CHARSET_NAME, CatalogServer::CharacterSet);
    if (!g_mysql || !mysql_real_connect(g_mysql, CatalogServer::Host, loginId, password, nullptr,
                                        CatalogServer::Port, nullptr, CatalogServer::ClientFlags)) {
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
