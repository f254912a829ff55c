// Saving a book: a new one is added unless its ISBN is taken; an opened one is updated.

#include "catalog/CatalogDatabase.h"
#include "catalog/SaveValidation.h"
#include "catalog/SavedBookLookup.h"
#include "shell/CatalogDlg.h"

void CCatalogDlg::OnSave()
{
    UpdateData(TRUE);
    if (const char* failure = FirstFailedCheck(*this)) {
        MessageBoxA(failure, "Input Error!", MB_ICONWARNING);
        return;
    }

    const bool editing = g_editMode == Editing;

    // An update is keyed by the title, so an edited title would write this book over
    // whichever other books carry the new one. Reload keeps the fields and makes the
    // next Save add them as a new book.
    if (editing && Title != openedTitle_) {
        MessageBoxA("The title of an opened book cannot be changed. "
                    "Press Reload and then Save to add it as a new book; your input stays in the form.",
                    "Editing a Record", MB_ICONWARNING);
        return;
    }

    CatalogConnection connection(*this, LoginID, Password, CursorAfterConnecting::Arrow);
    if (!connection)
        return;

    // A new book must not take an ISBN the catalog already holds. The lock makes the
    // check and the insert one step for every other Tomaret saving a new book; a
    // check the server rejects finds nothing, and the table's own unique key, where
    // it has one, still guards the insert.
    NewBookLock newBooks(connection, !editing);
    if (newBooks.Busy()) {
        MessageBoxA("Another new book is being saved just now, so this one was not saved. Press Save again.",
                    "New Record Addition", MB_ICONWARNING);
        return;
    }
    if (!editing) {
        PreparedStatement sameIsbn = connection.Execute(FindIsbn, {&ISBN});
        if (sameIsbn.RowCount() > 0) {
            newBooks.Release();
            MessageBoxA("A book with this ISBN already exists!", "Duplicate ISBN Check", MB_ICONWARNING);
            return;
        }
    }

    PreparedStatement saved =
        editing ? connection.Execute(UpdateRecord, {&Author, &Publisher, &ISBN, &CatalogNo, &Price, &DatePurchased,
                                                    &StoreID, &CategoryID, &LocationID, &Remarks, &Title})
                : connection.Execute(InsertRecord, {&Title, &Author, &Publisher, &ISBN, &CatalogNo, &Price,
                                                    &DatePurchased, &StoreID, &CategoryID, &LocationID, &Remarks});
    // The connection counts the rows an update matched, changed or not.
    const bool titleGone = saved && editing && saved.AffectedRows() == 0;
    // Committed before the lock goes, so that the next save's check sees the book.
    const WriteOutcome written = connection.Commit(saved);
    newBooks.Release();
    SaveOutcome outcome = SaveOutcome::Saved;
    if (written == WriteOutcome::NotWritten)
        outcome = SaveOutcome::NotSaved;
    else if (titleGone)
        outcome = SaveOutcome::TitleGone;
    // The connection may have broken after the server ran the statement or its
    // commit, before the answer came: then the catalog itself tells, on a new
    // connection.
    if (written == WriteOutcome::AnswerLost) {
        saved.Free();
        connection.Close();
        outcome = LookForSavedBook(*this, editing);
    }

    // Whatever was not written, the user's input stays in the form to be saved again.
    switch (outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::NotSaved:
        MessageBoxA("The record was not saved.", "Save Failed", MB_ICONERROR);
        return;
    case SaveOutcome::TitleGone:
        MessageBoxA("No book with this title is in the catalog any more, so nothing was saved. "
                    "Press Reload and then Save to add it as a new book.",
                    "Editing a Record", MB_ICONWARNING);
        return;
    case SaveOutcome::Unknown:
        MessageBoxA("The connection to the server was lost while saving, so it is not known whether the book was "
                    "saved. Your input is still in the form: press Save again once the server can be reached.",
                    "Save Outcome Unknown", MB_ICONWARNING);
        return;
    }

    MessageBoxA("Success!", editing ? "Editing a Record" : "New Record Addition", MB_ICONINFORMATION);
    saved.Free();
    connection.Close();

    EmptyBookFields(*this);
    UpdateData(FALSE);
    OnLogin();
}
