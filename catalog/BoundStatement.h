// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A statement run once with values for its "?"s (CatalogConnection::Execute): its
// text with the values in it as hexadecimal literals, in one round trip, where they
// can travel so (StatementText.h), else prepared with the values bound to it
// (PreparedStatement.h). Either way no value is ever read as SQL, and the server
// reads each as its bytes. A query's rows are stored whole, or streamed as they come
// where the statement asks for that and its text carries the values (a prepared
// one's are stored). Rows are held here until Free or until the object goes.

#include "catalog/PreparedStatement.h"
#include "catalog/ResultColumns.h"
#include "catalog/StoredResult.h"
#include "catalog/StreamedResult.h"
#include "shell/platform/CString.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CatalogConnection;

// How a query's rows are read: stored whole before the first is fetched, or each as
// it comes from the server, to be read to the end before the connection's next
// statement.
enum class ReadRows { Stored, AsTheyCome };

class BoundStatement {
public:
    BoundStatement(const CatalogConnection& connection, const char* statement,
                   std::initializer_list<const CString*> values, ReadRows rows = ReadRows::Stored);
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;
    ~BoundStatement() { Free(); }

    // Whether the server accepted it (and a query's stored rows were stored).
    explicit operator bool() const;
    // Whether the connection broke after it was sent and before its answer came, so
    // that the server may or may not have run it. Told by the error number.
    bool AnswerLost() const;
    // For an UPDATE the rows it matched, for an INSERT or DELETE the rows it wrote.
    unsigned long long AffectedRows() const;
    // The error number of the step that failed, 0 when none did.
    unsigned ErrorNumber() const;

    // The stored rows' count; 0 for streamed ones.
    my_ulonglong RowCount() const;
    unsigned ColumnCount() const;
    std::optional<unsigned> ColumnNamed(std::string_view name) const;
    // The next row; false after the last, or when streamed rows stopped coming.
    bool FetchRow();
    // A column of the row last fetched: its bytes, or nothing for NULL.
    ColumnText Column(unsigned index) const;
    // Whether streamed rows ended because the connection or the server failed, not
    // because the last one had come.
    bool Failed() const { return streamed_.Failed(); }
    void Free();

private:
    const std::optional<std::string> text_;
    const std::unique_ptr<PreparedStatement> prepared_;  // where the text cannot carry the values
    const bool accepted_;
    const bool query_;  // a text query whose rows follow
    const unsigned failure_;
    const unsigned long long affected_;
    StoredResult stored_;
    StreamedResult streamed_;
};
