// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/SaveValidation.h"
#include "shell/platform/UserText.h"

#include <span>
#include <string_view>

namespace {

enum class Rule { NotEmpty, AtMostBytes, OnlyCharacters };

// FailsFor reads maxBytes only for AtMostBytes and allowed only for OnlyCharacters, so a row of
// the table may leave out whatever its rule doesn't use.
struct SaveCheck {
    const char* message;
    Rule rule;
    std::span<const FormField> fields;  // tested in this order
    size_t maxBytes = 0;
    std::string_view allowed = {};

    bool FailsFor(const CString& value) const
    {
        switch (rule) {
        case Rule::NotEmpty:
            return value == "";
        case Rule::AtMostBytes:
            // The limit itself still passes: with maxBytes 80, a value of 80 bytes is accepted and
            // one of 81 fails.
            return static_cast<size_t>(value.GetLength()) > maxBytes;
        case Rule::OnlyCharacters:
            // This looks at which characters occur, not at their arrangement: for Price, "12.50"
            // passes and "$12" fails at its first character. An empty value has no character to
            // object to and passes.
            return value.str().find_first_not_of(allowed) != std::string::npos;
        }
        return false;
    }
};

// A span only points at its elements, so these arrays must live as long as the table below; at
// namespace scope they last for the whole run.
constexpr FormField LoginField[] = {&CatalogForm::LoginID};
constexpr FormField NameFields[] = {&CatalogForm::Title, &CatalogForm::Author, &CatalogForm::Publisher};
constexpr FormField PlaceFields[] = {&CatalogForm::StoreID, &CatalogForm::CategoryID, &CatalogForm::LocationID};
constexpr FormField RemarksField[] = {&CatalogForm::Remarks};
constexpr FormField PriceField[] = {&CatalogForm::Price};
constexpr FormField DateField[] = {&CatalogForm::DatePurchased};

// The order here decides which message is shown, since the first failure ends the search: a form
// with no Login ID and a Title of 90 bytes is told about the Login ID only.
constexpr SaveCheck SaveChecks[] = {
    {UserText::Mark("Please enter Login ID!"), Rule::NotEmpty, LoginField},
    {UserText::Mark("All input fields cannot be blank!"), Rule::NotEmpty, BookRecord},
    {UserText::Mark("Title, Author and Publisher maximum length 80 only!"), Rule::AtMostBytes, NameFields, 80},
    {UserText::Mark("Store, Category and Location maximum length 40 only!"), Rule::AtMostBytes, PlaceFields, 40},
    {UserText::Mark("Notes maximum length 1024 only!"), Rule::AtMostBytes, RemarksField, 1024},
    {UserText::Mark("Price must be numeric!"), Rule::OnlyCharacters, PriceField, 0, ".0123456789"},
    {UserText::Mark("Date format is YYYY:MM:DD!"), Rule::OnlyCharacters, DateField, 0, "-:.0123456789"},
};

}  // namespace

const char* FirstFailedCheck(const CatalogForm& form)
{
    for (const SaveCheck& check : SaveChecks) {
        for (FormField field : check.fields) {
            if (check.FailsFor(form.*field))
                return check.message;
        }
    }
    return nullptr;
}
