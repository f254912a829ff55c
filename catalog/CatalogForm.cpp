// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogForm.h"

// Holds Save's mode, initially adding, and empties book fields.
EditMode g_editMode = New;

void EmptyBookFields(CatalogForm& form)
{
    // Login and search texts are not in BookRecord, so they stay.
    for (FormField field : BookRecord)
        (form.*field).Empty();
}
