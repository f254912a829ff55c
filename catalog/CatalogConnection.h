// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One catalog operation's connection, and what it sends. Every operation opens its
// own connection, runs its statements and closes the connection again before it
// returns; nothing of it outlives the operation. Statements without values run on
// the connection itself; those with values go with their values in their text, or
// prepared with the values bound (Execute, BoundStatement.h). A write's outcome is
// told once it has been made to last (Commit), by error numbers only.
//
// Round trips are what an operation waits for, so the statements an operation runs
// first go to the server when it connects, with the session's settings, and their
// answers wait on the connection until the operation runs them (sent ahead): a
// search is one round trip after the log-in, not three.

#include "catalog/BoundStatement.h"
#include "catalog/StoredResult.h"
#include "shell/platform/CString.h"
#include "shell/platform/CWnd.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a successful connection shows the arrow cursor again. Opening and deleting
// leave the wait cursor until the mouse next moves.
enum class CursorAfterConnecting { Arrow, Wait };

// What a write came to once the server was asked to keep it: written for good, not
// written, or not known because the connection broke before the answer came. Two
// refusals are told apart, by their error numbers: a unique key that already holds
// the value (ER_DUP_ENTRY), and a conflict with another client's write, which the
// server rolled back so that the write may be tried again (ER_LOCK_DEADLOCK; a
// Galera cluster's nodes give it to the later of two writes of one row that met).
enum class WriteOutcome { Written, NotWritten, AnswerLost, DuplicateKey, Conflict };

// Whether a call failed because the connection broke: the server may have run what
// was sent, and its answer is lost. Told by the client library's error number.
bool ConnectionBroke(unsigned error);

// The statements an operation sends ahead when it connects: the texts of those it
// runs first (StatementText.h), in order. Each one must only read, since the server
// runs it even when the session's settings fail, and all but the last must give a
// short answer, which the server sends while the next one is still on its way. The
// first that has no text (its values must be bound) ends what is sent ahead.
using SentAhead = std::vector<std::optional<std::string>>;

// The message of an account the server refused (RefusesTheAccount, ConnectToCatalog.h),
// with the connection failure's caption and icon; never the server's own text, which
// may say which half of the account was wrong.
void SayTheServerRefusedTheAccount(CWnd& owner);

// The connection: opened on construction (ConnectToCatalog.h), closed by Close or,
// on every other path, when the object goes. Its handle is g_mysql.
class CatalogConnection {
public:
    // Connects with the form's account, showing the wait cursor; when that fails, the
    // failure's message is shown and nothing stays open.
    CatalogConnection(CWnd& owner, const CString& loginId, const CString& password, CursorAfterConnecting cursor,
                      const SentAhead& sentAhead = {});
    // Connects without a word when that fails, for a caller with a message of its own.
    enum Quiet { Quietly };
    CatalogConnection(Quiet, const CString& loginId, const CString& password, const SentAhead& sentAhead = {});
    CatalogConnection(const CatalogConnection&) = delete;
    CatalogConnection& operator=(const CatalogConnection&) = delete;
    ~CatalogConnection() { Close(); }

    explicit operator bool() const { return open_; }
    void Close();

    // Sends a statement given as its whole text, or takes the answer of the one sent
    // ahead with this text; true when the server accepted it. Rows it gives wait to
    // be stored (StoredResult) or streamed (StreamedResult).
    bool Run(std::string_view statement) const;
    // The same for a statement that gives rows: they are stored when it was accepted.
    StoredResult Query(const char* statement) const;
    // The error number of the connection's last command, 0 when it succeeded.
    unsigned ErrorNumber() const;
    // Sends one and goes on without its answer, which is read (and dropped) before the
    // connection's next command or its close: for a statement whose outcome changes
    // nothing the caller does.
    void RunWithoutWaiting(const char* statement) const;
    // Reads, and drops, the answers still owed: those of statements sent without
    // waiting, and those sent ahead that the operation did not run. The server sends
    // them all the same, and the connection's next command would take them for its
    // own, so every command on the connection, those of prepared statements too,
    // first calls this (Run reads them in turn, up to its own).
    void ReadOwedAnswers() const;

    // Runs a statement with its values for its "?"s, in order; a query's rows are
    // stored, or streamed as they come. The result says whether the server accepted it.
    BoundStatement Execute(const char* statement, std::initializer_list<const CString*> values,
                           ReadRows rows = ReadRows::Stored) const;

    // What became of a write sent with Execute, made to outlive the connection: a
    // session that init_connect or an option file's init-command began inside a
    // transaction (START TRANSACTION, BEGIN) stays in it whatever autocommit says, and
    // the server would roll the write back when the connection closes. So where the
    // write's answer says that a transaction is still open it is committed, and the
    // commit's answer is the outcome; otherwise nothing more is sent. A write the
    // server refused, or whose answer was lost, is told as such.
    WriteOutcome Commit(const BoundStatement& write) const;
    // Commits the transaction that the operation began itself (START TRANSACTION) for
    // writes that go in together; the commit's answer is the outcome.
    WriteOutcome CommitTransaction() const;

private:
    bool open_;
    // The answers the server still owes, in the order they come: a statement's sent
    // ahead, or nothing for one sent without waiting. The commands are const, since
    // the connection stays the one it was; this is only the bookkeeping of its
    // exchange with the server.
    mutable std::deque<std::optional<std::string>> owed_;
};
