// SPDX-License-Identifier: GPL-3.0-or-later

// The text of the main dialog's fourteen edits as the program's data exchange
// moves it: every byte string back as it was given, every Enter in Remarks a CR LF,
// and a megabyte pasted into any kind of field kept whole.

#include "DialogDriver.h"
#include "TextCases.h"

#include "catalog/CatalogForm.h"
#include "res/resource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The fourteen values in the order the dialog exchanges them.
constexpr std::pair<FormField, int> FormFields[] = {
    {&CatalogForm::LoginID, IDC_LOGIN_ID},     {&CatalogForm::Password, IDC_PASSWORD},
    {&CatalogForm::Title, IDC_TITLE},          {&CatalogForm::Remarks, IDC_REMARKS},
    {&CatalogForm::Publisher, IDC_PUBLISHER},  {&CatalogForm::Price, IDC_PRICE},
    {&CatalogForm::ISBN, IDC_ISBN},            {&CatalogForm::DatePurchased, IDC_DATE_PURCHASED},
    {&CatalogForm::CatalogNo, IDC_CATALOG_NO}, {&CatalogForm::Author, IDC_AUTHOR},
    {&CatalogForm::StoreID, IDC_STORE},        {&CatalogForm::CategoryID, IDC_CATEGORY},
    {&CatalogForm::LocationID, IDC_LOCATION},  {&CatalogForm::SearchText, IDC_SEARCH_TEXT},
};

class FormBytes : public testing::TestWithParam<TextCase> {};

// A round trip through the controls: UpdateData(FALSE) writes the dialog's members into the edits
// and UpdateData(TRUE) reads them back. The dialog inherits its values from CatalogForm, so the
// member pointers of FormFields apply to it directly.
TEST_P(FormBytes, EveryFieldGivesBackTheBytesItWasGiven)
{
    DialogDriver dlg;
    CCatalogDlg& form = dlg.Dialog();
    for (auto [field, id] : FormFields)
        form.*field = CString(GetParam().bytes);
    form.UpdateData(FALSE);
    // Without this the members would still hold the original bytes, and the test would pass even
    // if UpdateData(TRUE) read nothing.
    for (auto [field, id] : FormFields)
        form.*field = "overwritten";
    form.UpdateData(TRUE);
    // Compared as a plain bool, so that a failure reports the control and the two lengths instead
    // of printing the bytes.
    for (auto [field, id] : FormFields)
        EXPECT_TRUE((form.*field).str() == GetParam().bytes)
            << "control " << id << " gave back " << (form.*field).GetLength() << " bytes of " << GetParam().bytes.size();
}

INSTANTIATE_TEST_SUITE_P(Bytes, FormBytes, testing::ValuesIn(ExactTextCases()),
                         [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

struct EnterCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnterInRemarks : public testing::TestWithParam<EnterCase> {};

TEST_P(EnterInRemarks, StartsALineOfCrLf)
{
    DialogDriver dlg;
    dlg.Type(IDC_REMARKS, "first");
    dlg.PressKey(GetParam().key, GetParam().modifiers);
    // Typed straight into the edit, so the text continues at the caret that the Enter left behind.
    QTest::keyClicks(&dlg.Control(IDC_REMARKS), "second");
    dlg.Dialog().UpdateData(TRUE);
    EXPECT_EQ(dlg.Dialog().Remarks, "first\r\nsecond");
    // Enter in a dialog can also press its default button. The dialog still being open, with no
    // box shown, means that the key stayed in the edit.
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(dlg.TakeBoxes().empty());
}

// Qt has separate codes for the main key (Key_Return) and the keypad's (Key_Enter), and its
// multi-line edits treat Shift+Return as a line separator by default. Each combination has to give
// the same two bytes.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterInRemarks,
    testing::Values(EnterCase{"Return", Qt::Key_Return, Qt::NoModifier},
                    EnterCase{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier},
                    EnterCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier},
                    EnterCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                    EnterCase{"ShiftKeypadEnter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier}),
    [](const testing::TestParamInfo<EnterCase>& param) { return std::string(param.param.name); });

// The field and the id must belong to the same value: the text is pasted into the control but read
// from the member.
struct FieldCase {
    const char* name;
    FormField field;
    int id;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class PasteInto : public testing::TestWithParam<FieldCase> {};

TEST_P(PasteInto, OneMiBWithoutSpacesIsKeptWhole)
{
    // 1 << 20 is 1,048,576 characters. A QLineEdit keeps 32,767 by default, so a field left at
    // that limit would lose most of the text, and without spaces there is no word boundary to wrap
    // at.
    const std::string pasted = Unbroken(1 << 20);
    DialogDriver dlg;
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    dlg.Focus(GetParam().id);
    dlg.PressKey(Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();  // laid out and painted
    dlg.Dialog().UpdateData(TRUE);
    // The dot binds tighter than .*, so GetParam().field is evaluated first and then applied to
    // the dialog.
    const CString& kept = dlg.Dialog().*GetParam().field;
    EXPECT_TRUE(kept.str() == pasted) << kept.GetLength() << " bytes kept";
}

// One field of each kind: a book field, the password, Remarks and the search text.
INSTANTIATE_TEST_SUITE_P(Fields, PasteInto,
                         testing::Values(FieldCase{"CatalogNo", &CatalogForm::CatalogNo, IDC_CATALOG_NO},
                                         FieldCase{"Password", &CatalogForm::Password, IDC_PASSWORD},
                                         FieldCase{"Remarks", &CatalogForm::Remarks, IDC_REMARKS},
                                         FieldCase{"SearchText", &CatalogForm::SearchText, IDC_SEARCH_TEXT}),
                         [](const testing::TestParamInfo<FieldCase>& param) { return std::string(param.param.name); });

}  // namespace
