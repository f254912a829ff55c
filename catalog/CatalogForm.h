// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog form: the text of the main dialog's fourteen edit controls, the flag
// that tells Save whether to add or to update, and the controls that logging in and
// logging out switch.

#include "res/resource.h"
#include "shell/platform/CString.h"

#include <array>

struct CatalogForm {
    CString LoginID;
    CString Password;
    CString Title;
    CString Remarks;
    CString Publisher;
    CString Price;
    CString ISBN;
    CString DatePurchased;
    CString CatalogNo;
    CString Author;
    CString StoreID;
    CString CategoryID;
    CString LocationID;
    CString SearchText;
};

// A field of the form, to walk fields in a fixed order.
using FormField = CString CatalogForm::*;

// The book fields, in the column order of the catalog table: filling the form from a
// fetched row, inserting a row and emptying the book fields all follow it.
inline constexpr std::array<FormField, 11> BookRecord = {
    &CatalogForm::Title,     &CatalogForm::Author,        &CatalogForm::Publisher, &CatalogForm::ISBN,
    &CatalogForm::CatalogNo, &CatalogForm::Price,         &CatalogForm::DatePurchased,
    &CatalogForm::StoreID,   &CatalogForm::CategoryID,    &CatalogForm::LocationID, &CatalogForm::Remarks,
};

void EmptyBookFields(CatalogForm& form);

// What Save does with the book fields: add a new row, or update the opened one.
enum EditMode { New = 0, Editing = 1 };
extern EditMode g_editMode;

inline constexpr std::array<int, 3> LoginControls = {IDC_LOGIN_ID, IDC_PASSWORD, IDC_LOGIN};
inline constexpr std::array<int, 5> CatalogControls = {IDC_SEARCH, IDC_SAVE, IDC_DELETE, IDC_CLEAR, IDC_RELOAD};
// The menu's commands that work on the catalog, enabled and disabled with the buttons.
inline constexpr std::array<unsigned, 2> CatalogCommands = {ID_PROGRAM_IMPORT_BOOKS, ID_PROGRAM_EXPORT_BOOKS};
