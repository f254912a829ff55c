// SPDX-License-Identifier: GPL-3.0-or-later

// The checks Save runs before it connects, as one table of forms and the message
// each must give. Lengths are bytes of UTF-8 text, so a multi-byte character at a
// boundary decides the case, and a CR LF line break in Remarks counts two.

#include "catalog/SaveValidation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The messages are written out here, so a changed text in the program fails these cases until it
// is changed here as well.
constexpr const char* LoginMissing = "Please enter Login ID!";
constexpr const char* Blank = "All input fields cannot be blank!";
constexpr const char* NameTooLong = "Title, Author and Publisher maximum length 80 only!";
constexpr const char* PlaceTooLong = "Store, Category and Location maximum length 40 only!";
constexpr const char* RemarksTooLong = "Notes maximum length 1024 only!";
constexpr const char* PriceNotNumeric = "Price must be numeric!";
constexpr const char* DateMalformed = "Date format is YYYY:MM:DD!";

// Two bytes and three bytes in UTF-8.
const std::string TwoByte = "\xC3\xA9";          // é
// With these a text's bytes and characters differ: 78 letters and this one are 79 characters but
// 81 bytes, one past the limit of 80.
const std::string ThreeByte = "\xE2\x82\xAC";    // €

std::string Bytes(size_t count, char c = 'x')
{
    return std::string(count, c);
}

// The form every case starts from. It passes all checks, so whatever message a case gets comes
// from its own change. The password is left unset, as no check asks for it.
CatalogForm PassingForm()
{
    CatalogForm form;
    form.LoginID = "reader";
    form.Title = "The Left Hand of Darkness";
    form.Author = "Ursula K. Le Guin";
    form.Publisher = "Ace Books";
    form.ISBN = "978-0-441-47812-5";
    form.CatalogNo = "LG-0042";
    form.Price = "12.50";
    form.DatePurchased = "2004-12-31";
    form.StoreID = "S1";
    form.CategoryID = "SF";
    form.LocationID = "Shelf 3";
    form.Remarks = "First edition.";
    return form;
}

// The change is made to the form in place; expected points to one of the messages above or is
// null.
struct SaveCheckCase {
    std::string name;
    std::function<void(CatalogForm&)> change;
    const char* expected;  // null: the form passes
};

// Builds the whole table: the cases written out, then generated ones for prices, dates and each
// empty field, and last the forms that fail two checks at once.
std::vector<SaveCheckCase> SaveCheckCases()
{
    // Each limit is tried on both sides, 80 and 81, 40 and 41, 1024 and 1025, for letters alone
    // and again with a character of several bytes at the end. That tells a count of bytes from a
    // count of characters: 79 letters and a two-byte character are 80 characters, yet refused.
    std::vector<SaveCheckCase> cases = {
        {"a complete form passes", [](CatalogForm&) {}, nullptr},
        {"an empty password passes", [](CatalogForm& f) { f.Password = ""; }, nullptr},
        {"a Login ID of one space is not empty", [](CatalogForm& f) { f.LoginID = " "; }, nullptr},

        // An empty Login ID is told whatever the book holds.
        {"empty Login ID", [](CatalogForm& f) { f.LoginID = ""; }, LoginMissing},
        {"empty Login ID before empty book fields",
         [](CatalogForm& f) {
             // A new form has no Login ID and no book field, so both the login check and the blank
             // check would fail; the login must be the one told.
             CatalogForm empty;
             f = empty;
         },
         LoginMissing},
        {"empty Login ID before a too long title and a bad price",
         [](CatalogForm& f) {
             // Three faults in one form, of which only the first in the order of checks may show.
             f.LoginID = "";
             f.Title = Bytes(100);
             f.Price = "abc";
         },
         LoginMissing},

        {"spaces are not empty", [](CatalogForm& f) { f.Title = "   "; f.Remarks = " "; }, nullptr},
        {"a price of spaces is not blank but not numeric", [](CatalogForm& f) { f.Price = "  "; }, PriceNotNumeric},
        {"a date of spaces is not blank but malformed", [](CatalogForm& f) { f.DatePurchased = " "; }, DateMalformed},
        {"an empty price is blank, not non-numeric", [](CatalogForm& f) { f.Price = ""; }, Blank},

        {"title of 80 bytes", [](CatalogForm& f) { f.Title = Bytes(80); }, nullptr},
        {"title of 81 bytes", [](CatalogForm& f) { f.Title = Bytes(81); }, NameTooLong},
        {"title of 80 bytes ending in a two-byte character",
         [](CatalogForm& f) { f.Title = Bytes(78) + TwoByte; }, nullptr},
        {"title of 80 characters but 81 bytes", [](CatalogForm& f) { f.Title = Bytes(79) + TwoByte; }, NameTooLong},
        {"author of 80 bytes ending in a three-byte character",
         [](CatalogForm& f) { f.Author = Bytes(77) + ThreeByte; }, nullptr},
        {"author of 81 bytes", [](CatalogForm& f) { f.Author = Bytes(81); }, NameTooLong},
        {"publisher of 80 bytes", [](CatalogForm& f) { f.Publisher = Bytes(80); }, nullptr},
        {"publisher of 79 characters but 81 bytes", [](CatalogForm& f) { f.Publisher = Bytes(78) + ThreeByte; },
         NameTooLong},

        {"store of 40 bytes", [](CatalogForm& f) { f.StoreID = Bytes(40); }, nullptr},
        {"store of 41 bytes", [](CatalogForm& f) { f.StoreID = Bytes(41); }, PlaceTooLong},
        {"category of 40 bytes ending in a two-byte character",
         [](CatalogForm& f) { f.CategoryID = Bytes(38) + TwoByte; }, nullptr},
        {"category of 40 characters but 41 bytes", [](CatalogForm& f) { f.CategoryID = Bytes(39) + TwoByte; },
         PlaceTooLong},
        {"location of 40 bytes ending in a three-byte character",
         [](CatalogForm& f) { f.LocationID = Bytes(37) + ThreeByte; }, nullptr},
        {"location of 41 bytes", [](CatalogForm& f) { f.LocationID = Bytes(41); }, PlaceTooLong},

        {"remarks of 1024 bytes", [](CatalogForm& f) { f.Remarks = Bytes(1024); }, nullptr},
        {"remarks of 1025 bytes", [](CatalogForm& f) { f.Remarks = Bytes(1025); }, RemarksTooLong},
        {"remarks of 1024 bytes ending in a line break",
         [](CatalogForm& f) { f.Remarks = Bytes(1022) + "\r\n"; }, nullptr},
        {"remarks of 1024 characters whose line break makes 1025 bytes",
         [](CatalogForm& f) { f.Remarks = Bytes(1023) + "\r\n"; }, RemarksTooLong},
        {"remarks of 1024 bytes ending in a two-byte character",
         [](CatalogForm& f) { f.Remarks = Bytes(1022) + TwoByte; }, nullptr},
        {"remarks of 1024 characters but 1025 bytes", [](CatalogForm& f) { f.Remarks = Bytes(1023) + TwoByte; },
         RemarksTooLong},
        {"quotes and backslashes count one byte each",
         [](CatalogForm& f) { f.Remarks = Bytes(512, '\'') + Bytes(512, '\\'); }, nullptr},

        {"ISBN and catalog number have no length limit",
         [](CatalogForm& f) {
             // Both are far past every limit the other fields have, and the form must still pass.
             f.ISBN = Bytes(5000, '9');
             f.CatalogNo = Bytes(5000);
         },
         nullptr},
    };

    // Digits and points pass in any arrangement, even "." or "1.2.3": the check looks at the
    // characters, not at the number they make. The lambda copies the pointer, and a string literal
    // outlives the loop.
    for (const char* price : {"12.50", "0", "1.2.3", ".", "0123456789"})
        cases.push_back({std::string("price ") + price, [=](CatalogForm& f) { f.Price = price; }, nullptr});
    // A sign, a comma, an exponent or a space at either end each refuse the price, as does a
    // currency character after good digits.
    for (const char* price : {"12,50", "-5", " 12.50", "12.50 ", "abc", "1e5", "+3", "12.5\xE2\x82\xAC"})
        cases.push_back({std::string("price '") + price + "'", [=](CatalogForm& f) { f.Price = price; },
                         PriceNotNumeric});

    // Digits with dashes, colons or points pass. No calendar is consulted, so "99-99-99" and a
    // lone "-" are accepted.
    for (const char* date : {"2004-12-31", "2004:12:31", "31.12.2004", "2004", "-", "99-99-99"})
        cases.push_back({std::string("date ") + date, [=](CatalogForm& f) { f.DatePurchased = date; }, nullptr});
    // Slashes, letters and spaces are refused, including one space before or after a date that
    // would pass without it.
    for (const char* date : {"2004/12/31", "2004-12-31 ", " 2004-12-31", "2004 12 31", "31 Dec 2004", "December"})
        cases.push_back({std::string("date '") + date + "'", [=](CatalogForm& f) { f.DatePurchased = date; },
                         DateMalformed});

    // Every book field is needed, whichever it is.
    const char* const fieldNames[] = {"Title",   "Author",     "Publisher",  "ISBN",      "CatalogNo", "Price",
                                      "DatePurchased", "StoreID", "CategoryID", "LocationID", "Remarks"};
    // The index runs over both lists, so fieldNames must name the entries of BookRecord in the
    // same order and have one for each. A field added to BookRecord needs its name added above.
    for (size_t i = 0; i < BookRecord.size(); ++i) {
        // A pointer to a member of the form, copied into the lambda so that each case empties its
        // own field.
        FormField field = BookRecord[i];
        cases.push_back({std::string("empty ") + fieldNames[i], [=](CatalogForm& f) { (f.*field).Empty(); }, Blank});
    }

    // Only the first failing check is told, in the order the checks run.
    const std::vector<SaveCheckCase> firstFailures = {
        {"empty remarks before a 100-byte title",
         [](CatalogForm& f) {
             // Each form in this list fails two checks. Taken together the pairs fix the whole
             // order after the login: blank fields, the 80-byte names, the 40-byte places,
             // remarks, price and date. Changing the order of two neighbours breaks one of them.
             f.Remarks = "";
             f.Title = Bytes(100);
         },
         Blank},
        {"a 100-byte title before a bad price",
         [](CatalogForm& f) {
             f.Title = Bytes(100);
             f.Price = "abc";
         },
         NameTooLong},
        {"a long publisher before a long store",
         [](CatalogForm& f) {
             // One byte over in each field is enough: 81 against 80 and 41 against 40.
             f.Publisher = Bytes(81);
             f.StoreID = Bytes(41);
         },
         NameTooLong},
        {"a 41-byte store before too long remarks",
         [](CatalogForm& f) {
             f.StoreID = Bytes(41);
             f.Remarks = Bytes(2000);
         },
         PlaceTooLong},
        {"too long remarks before a bad price",
         [](CatalogForm& f) {
             f.Remarks = Bytes(1025);
             f.Price = "abc";
         },
         RemarksTooLong},
        {"a bad price before a bad date",
         [](CatalogForm& f) {
             f.Price = "abc";
             f.DatePurchased = "next week";
         },
         PriceNotNumeric},
    };
    cases.insert(cases.end(), firstFailures.begin(), firstFailures.end());
    return cases;
}

// Runs all forms in one test. A failed case does not stop the ones after it, because only EXPECT
// checks are used.
TEST(SaveChecks, FirstFailedCheckOfEachForm)
{
    for (const SaveCheckCase& testCase : SaveCheckCases()) {
        // All cases fail at the same lines below, so the trace is what tells which one it was.
        SCOPED_TRACE(testCase.name);
        // A new form for each case keeps one change from reaching the next.
        CatalogForm form = PassingForm();
        testCase.change(form);
        const char* failure = FirstFailedCheck(form);
        // The texts are compared, not the pointers. In the other branch the message is streamed
        // only when the check fails, which is when failure is not null.
        if (testCase.expected)
            EXPECT_STREQ(failure, testCase.expected);
        else
            EXPECT_EQ(failure, nullptr) << "refused with: " << failure;
    }
}

}  // namespace
