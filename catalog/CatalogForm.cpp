#include "catalog/CatalogForm.h"

EditMode g_editMode = New;

void EmptyBookFields(CatalogForm& form)
{
    for (FormField field : BookRecord)
        (form.*field).Empty();
}
