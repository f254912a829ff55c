#include "catalog/CatalogForm.h"

EditMode g_editMode = New;

void EmptyBookFields(CatalogForm& form)
{
    for (BookField field : BookRecord)
        (form.*field).Empty();
}
