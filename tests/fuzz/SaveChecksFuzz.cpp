// SPDX-License-Identifier: GPL-3.0-or-later

// Random forms through the save checks: the message they give is the one that the
// rules, read plainly and in their order, give for the same form. The fields come
// in the order LoginID, the eleven book fields in column order, then Password and
// SearchText, which no check may look at.

#include "FuzzSupport.h"
#include "catalog/SaveValidation.h"

#include <string_view>

namespace {

bool OnlyOf(const CString& value, std::string_view allowed)
{
    for (char c : value.str()) {
        if (allowed.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// The rules, one after the other, as a user would read them.
const char* ExpectedMessage(const CatalogForm& form)
{
    if (form.LoginID.IsEmpty())
        return "Please enter Login ID!";
    for (FormField field : BookRecord) {
        if ((form.*field).IsEmpty())
            return "All input fields cannot be blank!";
    }
    if (form.Title.GetLength() > 80 || form.Author.GetLength() > 80 || form.Publisher.GetLength() > 80)
        return "Title, Author and Publisher maximum length 80 only!";
    if (form.StoreID.GetLength() > 40 || form.CategoryID.GetLength() > 40 || form.LocationID.GetLength() > 40)
        return "Store, Category and Location maximum length 40 only!";
    if (form.Remarks.GetLength() > 1024)
        return "Notes maximum length 1024 only!";
    if (!OnlyOf(form.Price, ".0123456789"))
        return "Price must be numeric!";
    if (!OnlyOf(form.DatePurchased, "-:.0123456789"))
        return "Date format is YYYY:MM:DD!";
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> fields = SplitFields(data, size);
    CatalogForm form;
    size_t next = 0;
    form.LoginID = FieldAt(fields, next++);
    for (FormField field : BookRecord)
        form.*field = FieldAt(fields, next++);
    form.Password = FieldAt(fields, next++);
    form.SearchText = FieldAt(fields, next++);

    const std::string_view expected = ExpectedMessage(form) ? ExpectedMessage(form) : "(passes)";
    const std::string_view actual = FirstFailedCheck(form) ? FirstFailedCheck(form) : "(passes)";
    Expect(actual == expected, "the save checks give the rules' first message", expected, actual);
    return 0;
}
