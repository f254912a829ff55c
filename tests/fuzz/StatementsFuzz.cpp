// Random values through the statements, on a real connection to the test server:
//
// - every statement, composed with any values, reads to the server as its template
//   with the values in its literals: the text around them is unchanged and each
//   literal holds exactly its value, so no value can end its literal early or
//   reach the statement's text;
// - the server's own reading of an escaped value gives back its bytes: composed
//   into SELECT HEX('%s'), ..., each value comes back as its hexadecimal digits.
//
// Both hold in either escaping mode of the session: the first field's first byte
// chooses it (odd: NO_BACKSLASH_ESCAPES, which the client library then escapes
// for by doubling quotes). The next eleven fields are the values.

#include "FuzzSupport.h"
#include "TestServer.h"
#include "catalog/CatalogDatabase.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

constexpr size_t ValueCount = 11;

// The statement as the server's lexer reads it: text outside quotes, and quoted
// literals after unescaping. The text is UTF-8, whose multi-byte characters hold no
// quote or backslash, so reading byte by byte is reading character by character.
struct Token {
    bool literal;
    std::string text;
    bool operator==(const Token&) const = default;
};

std::vector<Token> ReadAsServer(std::string_view statement, bool backslashEscapes)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < statement.size()) {
        const char c = statement[i];
        if (c != '\'' && c != '"') {
            if (tokens.empty() || tokens.back().literal)
                tokens.push_back({false, {}});
            tokens.back().text += c;
            ++i;
            continue;
        }
        // A literal: to the next lone quote of its kind; a doubled one stands for itself.
        const char quote = c;
        Token literal{true, {}};
        bool closed = false;
        for (++i; i < statement.size() && !closed; ++i) {
            const char d = statement[i];
            if (backslashEscapes && d == '\\' && i + 1 < statement.size()) {
                const char e = statement[++i];
                switch (e) {
                case '0': literal.text += '\0'; break;
                case 'b': literal.text += '\b'; break;
                case 'n': literal.text += '\n'; break;
                case 'r': literal.text += '\r'; break;
                case 't': literal.text += '\t'; break;
                case 'Z': literal.text += '\x1A'; break;
                case '%':
                case '_': literal.text += '\\'; literal.text += e; break;  // kept for LIKE
                default: literal.text += e; break;
                }
            } else if (d == quote && i + 1 < statement.size() && statement[i + 1] == quote) {
                literal.text += quote;
                ++i;
            } else if (d == quote) {
                closed = true;
            } else {
                literal.text += d;
            }
        }
        Expect(closed, "every literal of a composed statement is closed", std::string(1, quote), statement);
        tokens.push_back(std::move(literal));
    }
    return tokens;
}

using Values = std::initializer_list<const CString*>;

// What the server should read: the template's own tokens with each "%s" taken by
// the next value, unescaped.
std::vector<Token> Intended(const char* statementTemplate, Values values)
{
    std::vector<Token> tokens = ReadAsServer(statementTemplate, true);
    auto next = values.begin();
    for (Token& token : tokens) {
        std::string filled;
        for (size_t i = 0; i < token.text.size(); ++i) {
            if (token.text.compare(i, 2, "%s") == 0) {
                filled += (*next++)->str();
                ++i;
            } else {
                filled += token.text[i];
            }
        }
        token.text = std::move(filled);
    }
    return tokens;
}

std::string Joined(const std::vector<Token>& tokens)
{
    std::string text;
    for (const Token& token : tokens)
        text += token.literal ? "[" + token.text + "]" : token.text;
    return text;
}

CatalogConnection* g_connection = nullptr;

void UseEscapingMode(bool noBackslashEscapes)
{
    const bool current = (g_mysql->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
    if (current == noBackslashEscapes)
        return;
    const bool set = g_connection->Run(noBackslashEscapes
                                           ? "SET SESSION sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"
                                           : "SET SESSION sql_mode = @@GLOBAL.sql_mode");
    const bool now = (g_mysql->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
    Expect(set && now == noBackslashEscapes, "the session's escaping mode can be switched",
           noBackslashEscapes ? "NO_BACKSLASH_ESCAPES" : "backslash escapes", mysql_error(g_mysql));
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
    const bool noBackslashEscapes = !mode.empty() && (mode[0] & 1);
    std::vector<CString> values;
    for (size_t i = 1; i <= ValueCount; ++i)
        values.emplace_back(FieldAt(fields, i));

    const Values first = {&values[0]};
    const Values all = {&values[0], &values[1], &values[2], &values[3], &values[4], &values[5],
                        &values[6], &values[7], &values[8], &values[9], &values[10]};

    UseEscapingMode(noBackslashEscapes);
    const std::pair<const char*, Values> statements[] = {
        {SearchTitles, first}, {FetchRecord, first}, {FindIsbn, first},
        {InsertRecord, all},   {UpdateRecord, all},  {DeleteRecord, first},
    };
    for (const auto& [statementTemplate, taken] : statements) {
        const std::vector<Token> intended = Intended(statementTemplate, taken);
        const std::vector<Token> read =
            ReadAsServer(g_connection->Compose(statementTemplate, taken), !noBackslashEscapes);
        Expect(read == intended, "the server reads a composed statement as its template with the values",
               Joined(intended), Joined(read));
    }

    // The server's own reading. The statement goes with its length, so that a NUL
    // that quote doubling leaves as it is reaches the server too.
    std::string select = "SELECT HEX('%s')";
    for (size_t i = 1; i < ValueCount; ++i)
        select += ",HEX('%s')";
    const std::string statement = g_connection->Compose(select.c_str(), all);
    Expect(mysql_real_query(g_mysql, statement.data(), statement.size()) == 0, "the server takes the composed SELECT",
           {}, mysql_error(g_mysql));
    StoredResult result(true);
    Expect(result.FetchRow(), "the SELECT gives a row");
    for (size_t i = 0; i < ValueCount; ++i)
        Expect(g_row[i] && g_row[i] == Hex(values[i].str()), "the server reads each escaped value as its bytes",
               Hex(values[i].str()), g_row[i] ? g_row[i] : "NULL");
    return 0;
}
