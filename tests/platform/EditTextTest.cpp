// SPDX-License-Identifier: GPL-3.0-or-later

// The text of the layer's edits: any length, the bytes a field was given back while
// the user leaves it alone, line breaks kept where the user did not touch them, and
// Enter in every form starting a line of CR LF.

#include "LayerTestFixture.h"
#include "TextCases.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

namespace {

using namespace std::string_literals;

// The four kinds of edit: single line, password, multi-line with and without ES_WANTRETURN.
constexpr int EditIds[] = {IDC_NAME, IDC_SECRET, IDC_NOTES, IDC_PLAIN_NOTES};

class ExactText : public LayerTest, public testing::WithParamInterface<TextCase> {};

TEST_P(ExactText, EveryEditGivesBackTheBytesItWasGiven)
{
    const CString given(GetParam().bytes);
    CString* const values[] = {&dialog.Name, &dialog.Secret, &dialog.Notes, &dialog.PlainNotes};
    for (CString* value : values)
        *value = given;
    dialog.UpdateData(FALSE);
    for (CString* value : values)
        *value = "overwritten";
    dialog.UpdateData(TRUE);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_TRUE(values[i]->str() == given.str()) << "edit " << EditIds[i] << " gave back " << values[i]->GetLength()
                                                     << " bytes of " << given.GetLength();
}

INSTANTIATE_TEST_SUITE_P(Bytes, ExactText, testing::ValuesIn(ExactTextCases()),
                         [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

// Multi-line text from elsewhere, with every kind of line break, as the document shows
// it: "one|two|three|four|five", each break one position.
const std::string MixedRemarks = "one\ntwo\rthree\r\nfour\xE2\x80\xA9" "five";

struct EditCase {
    const char* name;
    int position;                      // where the cursor goes first
    std::function<void(QWidget&)> edit;  // what the user does there
    std::string expected;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

auto Keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
{
    return [keys = std::vector(keys)](QWidget& edit) {
        for (auto [key, modifiers] : keys)
            QTest::keyClick(&edit, key, modifiers);
    };
}

auto Text(const char* text)
{
    return [text](QWidget& edit) { QTest::keyClicks(&edit, text); };
}

auto SelectTo(int position, const char* replacement)
{
    return [position, replacement](QWidget& widget) {
        auto& edit = static_cast<QPlainTextEdit&>(widget);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        QTest::keyClicks(&edit, replacement);
    };
}

auto Paste(const char* text)
{
    return [text](QWidget& edit) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    };
}

class ChangedMultiLine : public LayerTest, public testing::WithParamInterface<EditCase> {};

TEST_P(ChangedMultiLine, KeepsTheBreaksTheUserDidNotTouch)
{
    CWnd* notes = dialog.GetDlgItem(IDC_NOTES);
    notes->SetWindowText(CString(MixedRemarks));
    notes->SetFocus();
    auto edit = Control<QPlainTextEdit>(IDC_NOTES);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(GetParam().position);
    edit->setTextCursor(cursor);
    GetParam().edit(*edit);
    EXPECT_EQ(notes->GetWindowText().str(), GetParam().expected);
    EXPECT_EQ(g_log, std::vector<std::string>{});  // no key went on to the dialog
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ChangedMultiLine,
    testing::Values(
        EditCase{"TypingInALine", 11, Text("X"), "one\ntwo\rthrXee\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"TypingAfterTheLastLine", 23, Text("!"), "one\ntwo\rthree\r\nfour\xE2\x80\xA9" "five!"},
        EditCase{"ReturnSplitsALine", 6, Keys({{Qt::Key_Return, Qt::NoModifier}}),
                 "one\ntw\r\no\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ShiftReturnSplitsALine", 6, Keys({{Qt::Key_Return, Qt::ShiftModifier}}),
                 "one\ntw\r\no\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"CtrlReturnSplitsALine", 6, Keys({{Qt::Key_Return, Qt::ControlModifier}}),
                 "one\ntw\r\no\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"KeypadEnterSplitsALine", 6, Keys({{Qt::Key_Enter, Qt::KeypadModifier}}),
                 "one\ntw\r\no\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ReturnAtTheStartOfALine", 8, Keys({{Qt::Key_Return, Qt::NoModifier}}),
                 "one\ntwo\r\r\nthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ReturnAtTheStart", 0, Keys({{Qt::Key_Return, Qt::NoModifier}}),
                 "\r\none\ntwo\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"BackspaceJoinsTwoLines", 8, Keys({{Qt::Key_Backspace, Qt::NoModifier}}),
                 "one\ntwothree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"DeleteJoinsTwoLines", 7, Keys({{Qt::Key_Delete, Qt::NoModifier}}),
                 "one\ntwothree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ReturnThenBackspaceOnTheNextLine", 6,
                 Keys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier},
                       {Qt::Key_Backspace, Qt::NoModifier}}),
                 "one\ntw\r\nothree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ReplacingAcrossABreak", 5, SelectTo(10, "Z"), "one\ntZree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"ReplacingAcrossTwoBreaks", 2, SelectTo(16, "Y"), "onYur\xE2\x80\xA9" "five"},
        EditCase{"PastedBreaksAreCrLf", 3, Paste("p\nq\rr"), "onep\r\nq\r\nr\ntwo\rthree\r\nfour\xE2\x80\xA9" "five"},
        EditCase{"UndoingAnEdit", 11, Keys({{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier}}),
                 MixedRemarks}),
    [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

struct LineEditCase {
    const char* name;
    std::string given;
    const char* typed;  // at the end
    std::string expected;
};

void PrintTo(const LineEditCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChangedSingleLine : public LayerTest, public testing::WithParamInterface<LineEditCase> {};

// What the user changed comes back as the UTF-8 of what the edit shows.
TEST_P(ChangedSingleLine, GivesWhatTheEditShows)
{
    for (int id : {IDC_NAME, IDC_SECRET}) {
        CWnd* edit = dialog.GetDlgItem(id);
        edit->SetWindowText(CString(GetParam().given));
        edit->SetFocus();
        Type(Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), GetParam().typed);
        EXPECT_EQ(edit->GetWindowText().str(), GetParam().expected) << "edit " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ChangedSingleLine,
    testing::Values(LineEditCase{"NotUtf8", "A\xFF" "B", "C", "A\xEF\xBF\xBD" "BC"},
                    LineEditCase{"Nul", "line1\0hidden"s, "!", "line1\0hidden!"s},
                    LineEditCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF" "Dune", "2", "\xEF\xBB\xBF" "Dune2"},
                    LineEditCase{"LongerThan32767", Unbroken(40000), "z", Unbroken(40000) + "z"}),
    [](const testing::TestParamInfo<LineEditCase>& param) { return std::string(param.param.name); });

class Pasting : public LayerTest, public testing::WithParamInterface<int> {};

TEST_P(Pasting, OneMiBWithoutSpacesIsKeptWhole)
{
    const std::string pasted = Unbroken(1 << 20);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    dialog.GetDlgItem(GetParam())->SetFocus();
    Type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(dialog.GetDlgItem(GetParam())->GetWindowText().str() == pasted);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Pasting, testing::ValuesIn(EditIds));

// Whether every line of the paragraph but its last ends after a space: wrapped at words.
bool WrapsAtWords(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (!text.at(line.textStart() + line.textLength() - 1).isSpace())
            return false;
    }
    return layout->lineCount() > 1;
}

// A long word laid out at once must not stop the window, yet the text around it and
// the text after it wraps at words as before.
TEST_F(LayerTest, OrdinaryTextWrapsAtWordsAroundAnUnbrokenPaste)
{
    std::string words;  // one paragraph of words of two to ten letters
    for (std::size_t k = 0; words.size() < 500; ++k)
        words += Unbroken(2 + k * 5 % 9) + " ";
    auto edit = Control<QPlainTextEdit>(IDC_NOTES);
    dialog.GetDlgItem(IDC_NOTES)->SetWindowText(CString(words + "\r\n"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(WrapsAtWords(edit->document()->firstBlock()));

    QGuiApplication::clipboard()->setText(QString::fromLatin1(Unbroken(1 << 20)));
    dialog.GetDlgItem(IDC_NOTES)->SetFocus();
    Type(Qt::Key_End, Qt::ControlModifier);
    Type(Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->document()->blockCount(), 2);
    EXPECT_GT(edit->document()->lastBlock().layout()->lineCount(), 1000);

    Type(Qt::Key_Z, Qt::ControlModifier);  // the paste undone
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetDlgItem(IDC_NOTES)->GetWindowText().str(), words + "\r\n");
    EXPECT_TRUE(WrapsAtWords(edit->document()->firstBlock()));

    // Setting ordinary text over the long word lays it out once, at words.
    Type(Qt::Key_V, Qt::ControlModifier);
    dialog.GetDlgItem(IDC_NOTES)->SetWindowText(CString(words));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->document()->blockCount(), 1);
    EXPECT_TRUE(WrapsAtWords(edit->document()->firstBlock()));
}

}  // namespace
