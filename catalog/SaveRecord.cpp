// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a book: a new one is added unless its ISBN is taken; an opened one is updated.

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogStatements.h"
#include "catalog/NewBookLock.h"
#include "catalog/SaveValidation.h"
#include "catalog/SavedBookLookup.h"
#include "catalog/StatementText.h"
#include "shell/CatalogDlg.h"
#include "shell/platform/UserText.h"

namespace {

// How often a save that met another one is tried: on a cluster, a save of the same
// key on another node at the same moment.
constexpr int SaveAttempts = 3;

}  // namespace

void CCatalogDlg::OnSave()
{
    UpdateData(TRUE);
    if (const char* failure = FirstFailedCheck(*this)) {
        MessageBoxA(UserText::Translated(failure), UserText::Tr("Input Error!"), MB_ICONWARNING);
        return;
    }

    const bool editing = g_editMode == Editing;

    // An update is keyed by the title, so an edited title would write this book over
    // whichever other books carry the new one. Reload keeps the fields and makes the
    // next Save add them as a new book.
    if (editing && Title != openedTitle_) {
        MessageBoxA(UserText::Tr("The title of an opened book cannot be changed. "
                                 "Press Reload and then Save to add it as a new book; your input stays in the form."),
                    UserText::Tr("Editing a Record"), MB_ICONWARNING);
        return;
    }

    // A new book's first steps, its lock and its duplicate check, go to the server
    // with the session's settings; an update's first statement is its write.
    SentAhead firstSteps;
    if (!editing)
        firstSteps = {NewBookLock::Request(), StatementText(FindIsbn, {&ISBN})};
    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow, firstSteps);
    if (!connection)
        return;

    // A new book must not take an ISBN the catalog already holds. The lock makes the
    // check and the insert one step for every other Tomaret saving a new book through
    // the same server; a check the server rejects finds nothing, and the table's own
    // unique key, where it has one, still guards the insert. The nodes of a cluster
    // each have a lock of their own, so two saves on two nodes may both pass the
    // check: the unique key then refuses the later insert, or the cluster rolls back
    // one of two that met, and that save goes round again, where its check may now
    // find the other book.
    SaveOutcome outcome = SaveOutcome::Saved;
    WriteOutcome written = WriteOutcome::NotWritten;
    for (int attempt = 1; attempt <= SaveAttempts; ++attempt) {
        NewBookLock newBooks(connection, !editing);
        if (newBooks.Busy()) {
            MessageBoxA(UserText::Tr("Another new book is being saved just now, so this one was not saved. "
                                     "Press Save again."),
                        UserText::Tr("New Record Addition"), MB_ICONWARNING);
            return;
        }
        if (!editing && connection.Execute(FindIsbn, {&ISBN}).RowCount() > 0) {
            outcome = SaveOutcome::IsbnTaken;
            break;
        }
        BoundStatement saved =
            editing ? connection.Execute(UpdateRecord, {&Author, &Publisher, &ISBN, &CatalogNo, &Price,
                                                        &DatePurchased, &StoreID, &CategoryID, &LocationID,
                                                        &Remarks, &Title})
                    : connection.Execute(InsertRecord, {&Title, &Author, &Publisher, &ISBN, &CatalogNo, &Price,
                                                        &DatePurchased, &StoreID, &CategoryID, &LocationID,
                                                        &Remarks});
        // The connection counts the rows an update matched, changed or not.
        const bool titleGone = saved && editing && saved.AffectedRows() == 0;
        // Committed before the lock goes, so that the next save's check sees the book.
        written = connection.Commit(saved);
        newBooks.Release();
        if (written == WriteOutcome::Conflict && attempt < SaveAttempts)
            continue;
        if (written == WriteOutcome::Written)
            outcome = titleGone ? SaveOutcome::TitleGone : SaveOutcome::Saved;
        else if (written == WriteOutcome::Conflict)
            outcome = SaveOutcome::Conflict;
        // The unique key refused the new book although the check found no book with
        // its ISBN: another save added one since, unless it was the title that was taken.
        else if (written == WriteOutcome::DuplicateKey && !editing)
            outcome = connection.Execute(FindIsbn, {&ISBN}).RowCount() > 0 ? SaveOutcome::IsbnTaken
                                                                           : SaveOutcome::NotSaved;
        else
            outcome = SaveOutcome::NotSaved;
        break;
    }
    // The connection may have broken after the server ran the statement or its
    // commit, before the answer came: then the catalog itself tells, on a new
    // connection.
    if (written == WriteOutcome::AnswerLost) {
        connection.Close();
        outcome = LookForSavedBook(*this, editing);
    }

    // Whatever was not written, the user's input stays in the form to be saved again.
    switch (outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::NotSaved:
        MessageBoxA(UserText::Tr("The record was not saved."), UserText::Tr("Save Failed"), MB_ICONERROR);
        return;
    case SaveOutcome::IsbnTaken:
        MessageBoxA(UserText::Tr("A book with this ISBN already exists!"), UserText::Tr("Duplicate ISBN Check"), MB_ICONWARNING);
        return;
    case SaveOutcome::Conflict:
        MessageBoxA(UserText::Tr("Another save of a book with this title or ISBN reached the catalog at the same "
                                 "moment, so this one was not saved. Your input is still in the form: press Save again."),
                    UserText::Tr("Save Failed"), MB_ICONWARNING);
        return;
    case SaveOutcome::TitleGone:
        MessageBoxA(UserText::Tr("No book with this title is in the catalog any more, so nothing was saved. "
                                 "Press Reload and then Save to add it as a new book."),
                    UserText::Tr("Editing a Record"), MB_ICONWARNING);
        return;
    case SaveOutcome::Unknown:
        MessageBoxA(UserText::Tr("The connection to the server was lost while saving, so it is not known whether "
                                 "the book was saved. Your input is still in the form: press Save again once the "
                                 "server can be reached."),
                    UserText::Tr("Save Outcome Unknown"), MB_ICONWARNING);
        return;
    }

    MessageBoxA(UserText::Tr("Success!"),
                editing ? UserText::Tr("Editing a Record") : UserText::Tr("New Record Addition"), MB_ICONINFORMATION);
    connection.Close();

    EmptyBookFields(*this);
    UpdateData(FALSE);
    OnLogin();
}
