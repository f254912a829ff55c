// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogConnection.h"

#include "catalog/CatalogHandles.h"
#include "catalog/ConnectToCatalog.h"
#include "catalog/ServerCall.h"
#include "shell/platform/Cursor.h"
#include "shell/platform/UserText.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <cstring>

namespace {

// Connects, and shows why when that fails.
bool OpenCatalogConnection(CWnd& owner, const CString& loginId, const CString& password,
                           CursorAfterConnecting cursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));

    switch (ConnectToCatalog(loginId, password)) {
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
                                     CursorAfterConnecting cursor)
    : open_(OpenCatalogConnection(owner, loginId, password, cursor))
{
}

CatalogConnection::CatalogConnection(Quiet, const CString& loginId, const CString& password)
    : open_(ConnectToCatalog(loginId, password) == ConnectFailure::None)
{
}

void CatalogConnection::Close()
{
    if (open_) {
        ReadOwedAnswer();
        CloseCatalogHandle();
        open_ = false;
    }
}

bool CatalogConnection::Run(const char* statement) const
{
    ReadOwedAnswer();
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
    ReadOwedAnswer();
    int result = 1;
    Complete(g_mysql, [&] { return mysql_send_query_start(&result, g_mysql, statement, std::strlen(statement)); },
             [&](int ready) { return mysql_send_query_cont(&result, g_mysql, ready); });
    answerOwed_ = result == 0;
}

void CatalogConnection::ReadOwedAnswer() const
{
    if (!answerOwed_)
        return;
    answerOwed_ = false;
    my_bool failed = 0;
    Complete(g_mysql, [&] { return mysql_read_query_result_start(&failed, g_mysql); },
             [&](int ready) { return mysql_read_query_result_cont(&failed, g_mysql, ready); });
}

PreparedStatement CatalogConnection::Execute(const char* statement,
                                             std::initializer_list<const CString*> values) const
{
    return PreparedStatement(*this, statement, values);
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
    if (Run("COMMIT"))
        return WriteOutcome::Written;
    // A cluster certifies a transaction's writes at its commit: a conflict shows here.
    const unsigned error = mysql_errno(g_mysql);
    return ConnectionBroke(error) ? WriteOutcome::AnswerLost : Refusal(error);
}
