// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Importing books from a CSV file, in two passes over the file, neither of which
// holds it whole. The first reads and checks every row and finds the rows whose
// ISBN the catalog already holds; the user then sees what can be imported and what
// cannot. The second sends the rows that passed in one transaction: either all of
// them are in the catalog afterwards or none is. The new-book lock is held from its
// own look at the catalog's ISBNs to the commit, so that a Save elsewhere cannot
// slip a duplicate in between.

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogForm.h"
#include "catalog/LongWork.h"

#include <cstdint>
#include <string>
#include <vector>

// A row that cannot be imported: where it is, its title and why.
struct RefusedRow {
    unsigned long line = 0;
    std::string title;
    std::string reason;
};

// What the first pass found.
struct ImportCheck {
    enum Outcome { Checked, FileRefused, Cancelled };
    Outcome outcome = Checked;
    std::string refusal;                      // why the whole file is refused
    std::vector<std::string> header;          // the first line's names, as the file has them
    std::vector<std::string> ignoredColumns;  // those that are not book columns
    char separator = ',';
    std::uint64_t rows = 0;                   // the rows after the first line
    std::uint64_t refusedRows = 0;
    std::uint64_t passingBytes = 0;           // the values of the rows that pass
    std::vector<RefusedRow> refused;          // the first MaxListedRefusals of them
    std::vector<bool> isRefused;              // by row, in the file's order
    std::uint64_t fileBytes = 0;
    std::uint64_t fileDigest = 0;             // so that the second pass knows the same file

    std::uint64_t PassingRows() const { return rows - refusedRows; }
};

// How many refused rows are kept with their title and reason to be listed; the
// rest are counted, and saving the refused rows writes them all.
inline constexpr std::size_t MaxListedRefusals = 1000;

// Reads and checks the file, on the connection of the running operation (which
// looks up the ISBNs in the catalog) with the form's account. On a node of a
// cluster, a file whose rows pass what the cluster takes in one transaction is
// refused (WriteSetLimits.h).
ImportCheck CheckImportFile(const std::string& path, const CatalogConnection& connection, const CatalogForm& account,
                            LongWork& work);

// What the second pass did.
struct ImportWrite {
    enum Outcome { Imported, NotImported, Cancelled, Unknown };
    Outcome outcome = NotImported;
    std::string reason;  // why nothing was imported
    std::uint64_t imported = 0;
};

// Sends the rows that passed, on the connection of the running operation, and
// commits them; an answer to the commit that is lost is settled by looking, on a
// new connection with the form's account, once this one is closed.
ImportWrite WriteImport(const std::string& path, const ImportCheck& check, CatalogConnection& connection,
                        const CatalogForm& account, LongWork& work);

// Writes the refused rows to a CSV file with the same first line and separator,
// beside it under another name first (as an export is written); false, with the
// reason, when it could not.
bool SaveRefusedRows(const std::string& path, const ImportCheck& check, const std::string& target,
                     std::string& failure);
