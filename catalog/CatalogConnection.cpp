// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogConnection.h"

#include "catalog/CatalogHandles.h"
#include "catalog/ConnectToCatalog.h"
#include "catalog/ServerCall.h"
#include "catalog/StreamedResult.h"
#include "shell/platform/Cursor.h"
#include "shell/platform/UserText.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace {

// The statements sent ahead: those with a text, up to the first without.
std::vector<std::string> TextsSentAhead(const SentAhead& sentAhead)
{
    std::vector<std::string> texts;
    for (const std::optional<std::string>& text : sentAhead) {
        if (!text)
            break;
        texts.push_back(*text);
    }
    return texts;
}

// Connects, and shows why when that fails.
bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor, std::span<const std::string> sentAhead)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    switch (ConnectToCatalog(loginId, password, sentAhead)) {
    case ConnectFailure::Connect:
        owner.MessageBoxA(UserText::Tr("Is MySQL server running?"), UserText::Tr("Unable to connect to server!"),
                          MB_ICONERROR);
        return false;
    case ConnectFailure::AccountRefused:
        SayTheServerRefusedTheAccount(owner);
        return false;
    case ConnectFailure::SelectDatabase:
        owner.MessageBoxA(UserText::Tr("Does database exist?"), UserText::Tr("Database selection failed!"),
                          MB_ICONERROR);
        return false;
    case ConnectFailure::None:
        break;
    }

    if (cursor == CursorAfterConnecting::Arrow)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return true;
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

// Reads the answer of a statement whose outcome nobody waits for, the rows of a
// query too, and drops it.
void DropAnswer()
{
    if (ReadAnswer(g_mysql) && mysql_field_count(g_mysql) > 0)
        StreamedResult(true).Free();
}

}  // namespace

void SayTheServerRefusedTheAccount(CWnd& owner)
{
    owner.MessageBoxA(UserText::Tr("The server refused this Login ID and password."), UserText::Tr("Unable to connect to server!"),
                      MB_ICONERROR);
}

bool ConnectionBroke(unsigned error)
{
    return error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR;
}

CatalogConnection::CatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                                     CursorAfterConnecting cursor, const SentAhead& sentAhead)
{
    const std::vector<std::string> texts = TextsSentAhead(sentAhead);
    open_ = OpenCatalogConnection(owner, loginId, password, cursor, texts);
    if (open_)
        owed_.assign(texts.begin(), texts.end());
}

CatalogConnection::CatalogConnection(Quiet, const CString& loginId, const CString& password,
                                     const SentAhead& sentAhead)
{
    const std::vector<std::string> texts = TextsSentAhead(sentAhead);
    open_ = ConnectToCatalog(loginId, password, texts) == ConnectFailure::None;
    if (open_)
        owed_.assign(texts.begin(), texts.end());
}

void CatalogConnection::Close()
{
    if (open_) {
        ReadOwedAnswers();
        CloseCatalogHandle();
        open_ = false;
    }
}

bool CatalogConnection::Run(std::string_view statement) const
{
    // The answers come in the order the statements went: those owed before this
    // one's are read and dropped.
    while (!owed_.empty()) {
        const bool sentAhead = owed_.front() == statement;
        owed_.pop_front();
        if (sentAhead)
            return ReadAnswer(g_mysql);
        DropAnswer();
    }
    return RunStatement(g_mysql, statement);
}

unsigned CatalogConnection::ErrorNumber() const
{
    return open_ ? mysql_errno(g_mysql) : 0;
}

StoredResult CatalogConnection::Query(const char* statement) const
{
    return StoredResult(Run(statement));
}

void CatalogConnection::RunWithoutWaiting(const char* statement) const
{
    if (SendStatement(g_mysql, statement))
        owed_.emplace_back();
}

void CatalogConnection::ReadOwedAnswers() const
{
    while (!owed_.empty()) {
        owed_.pop_front();
        DropAnswer();
    }
}

BoundStatement CatalogConnection::Execute(const char* statement, std::initializer_list<const CString*> values,
                                          ReadRows rows) const
{
    return BoundStatement(*this, statement, values, rows);
}

WriteOutcome CatalogConnection::Commit(const BoundStatement& write) const
{
    if (!write)
        return write.AnswerLost() ? WriteOutcome::AnswerLost : Refusal(write.ErrorNumber());
    ReadOwedAnswers();
    if (!InTransaction())
        return WriteOutcome::Written;
    return CommitTransaction();
}

WriteOutcome CatalogConnection::CommitTransaction() const
{
    if (Run("COMMIT"))
        return WriteOutcome::Written;
    // A cluster certifies a transaction's writes at its commit: a conflict shows here.
    const unsigned error = mysql_errno(g_mysql);
    return ConnectionBroke(error) ? WriteOutcome::AnswerLost : Refusal(error);
}
