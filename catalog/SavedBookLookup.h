// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// After a write whose answer was lost: what the catalog itself holds, looked for on
// a new connection. Save asks it of the form's book; an import of the last book it
// sent, which is in the catalog only if the whole import is.

#include "catalog/CatalogForm.h"

// What the catalog holds after a save: the book as the form has it, not the book,
// another book with the new book's ISBN, no book with the opened title at all, not
// the book because another save of it met this one (tried again, and again met), or
// nobody can tell. A look-up tells only Saved, NotSaved, TitleGone or Unknown.
enum class SaveOutcome { Saved, NotSaved, IsbnTaken, TitleGone, Conflict, Unknown };

// Whether the catalog holds the form's book, all eleven values byte for byte, looked
// for with the form's account. A new book is looked for by its ISBN, an opened one
// by its title.
SaveOutcome LookForSavedBook(const CatalogForm& form, bool editing);
