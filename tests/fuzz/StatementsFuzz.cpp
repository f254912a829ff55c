// SPDX-License-Identifier: GPL-3.0-or-later

// Random values through the statements' bound values, on a real connection to the
// test server: each value reaches its "?" unchanged, whatever bytes it holds and
// whatever the session's escaping mode. The server says so twice: SELECT HEX(?)
// gives each value's bytes as hexadecimal digits, and SELECT ? gives the value
// itself back, read with its length (any NUL inside, columns longer than the
// first buffer).
//
// The first field's first byte chooses the session's mode (odd: with
// NO_BACKSLASH_ESCAPES, in which a literal's backslash is a plain character); the
// next eleven fields are the values.

#include "FuzzSupport.h"
#include "TestServer.h"
#include "catalog/CatalogDatabase.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr size_t ValueCount = 11;

CatalogConnection* g_connection = nullptr;
bool g_noBackslashEscapes = false;

void UseEscapingMode(bool noBackslashEscapes)
{
    if (g_noBackslashEscapes == noBackslashEscapes)
        return;
    const bool set = g_connection->Run(noBackslashEscapes
                                           ? "SET SESSION sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"
                                           : "SET SESSION sql_mode = @@GLOBAL.sql_mode");
    Expect(set, "the session's escaping mode can be switched", {}, mysql_error(g_mysql));
    g_noBackslashEscapes = noBackslashEscapes;
}

using Column = std::optional<std::string>;  // nothing for NULL

// The one row of a SELECT of eleven bound values, one column each.
std::vector<Column> SelectRow(const char* column, std::initializer_list<const CString*> values)
{
    std::string select = "SELECT ";
    for (size_t i = 0; i < ValueCount; ++i)
        select += (i ? "," : "") + std::string(column);
    BoundStatement result = g_connection->Execute(select.c_str(), values);
    Expect(static_cast<bool>(result), "the server takes the SELECT of bound values", select, mysql_error(g_mysql));
    Expect(result.FetchRow(), "the SELECT gives a row", select);
    std::vector<Column> row;
    for (unsigned i = 0; i < ValueCount; ++i) {
        const ColumnText text = result.Column(i);
        row.push_back(text ? Column(*text) : std::nullopt);
    }
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The connection shows the wait and arrow cursors, which needs an application.
    new QApplication(*argc, *argv);
    TestServer().ResetCatalog();  // the test account in place

    // A failed connection would wait for its message box to be dismissed: end the
    // run instead, with the box's text.
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        Expect(false, "connecting shows no message box", {}, box ? box->text().toStdString() : "");
    });
    boxWatch.start(0);
    static CWnd owner;
    g_connection = new CatalogConnection(owner, TestServer::TestUser, TestServer::TestPassword,
                                         CursorAfterConnecting::Arrow);
    boxWatch.stop();
    Expect(static_cast<bool>(*g_connection), "the test server takes the test account's connection");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> fields = SplitFields(data, size);
    const std::string mode = FieldAt(fields, 0);
    std::vector<CString> values;
    for (size_t i = 1; i <= ValueCount; ++i)
        values.emplace_back(FieldAt(fields, i));
    const std::initializer_list<const CString*> all = {&values[0], &values[1], &values[2], &values[3],
                                                       &values[4], &values[5], &values[6], &values[7],
                                                       &values[8], &values[9], &values[10]};

    UseEscapingMode(!mode.empty() && (mode[0] & 1));
    const std::vector<Column> hex = SelectRow("HEX(?)", all);
    const std::vector<Column> echoed = SelectRow("?", all);
    for (size_t i = 0; i < ValueCount; ++i) {
        const std::string& value = values[i].str();
        Expect(hex[i] && *hex[i] == Hex(value), "the server reads each bound value as its bytes", Hex(value),
               hex[i].value_or("NULL"));
        Expect(echoed[i] && *echoed[i] == value, "a bound value comes back as it went", value,
               echoed[i].value_or("NULL"));
    }
    return 0;
}
