// SPDX-License-Identifier: GPL-3.0-or-later

// One text, two kinds of control: the same bytes shown in the list box and in the
// edits look the same in both, and each control gives back the bytes it was given.
// A title opened from the list then shows in the form as it was listed.

#include "LayerTestFixture.h"
#include "TextCases.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

class ListAndEdits : public LayerTest, public testing::WithParamInterface<TextCase> {};

TEST_P(ListAndEdits, ShowTheSameTextAndGiveBackTheBytes)
{
    const std::string& bytes = GetParam().bytes;
    ASSERT_GE(dialog.List.AddString(std::string_view(bytes)), 0);
    for (int id : {IDC_NAME, IDC_SECRET, IDC_NOTES})
        dialog.GetDlgItem(id)->SetWindowText(CString(bytes));

    CString listedBytes;
    ASSERT_EQ(dialog.List.GetText(0, listedBytes), static_cast<int>(bytes.size()));
    EXPECT_TRUE(listedBytes.str() == bytes) << "the list gave back " << listedBytes.GetLength() << " bytes of "
                                            << bytes.size();
    for (int id : {IDC_NAME, IDC_SECRET, IDC_NOTES}) {
        const std::string given = dialog.GetDlgItem(id)->GetWindowText().str();
        EXPECT_TRUE(given == bytes) << "edit " << id << " gave back " << given.size() << " bytes of " << bytes.size();
    }

    const QString listed = Control<QListView>(IDC_LIST)->model()->index(0, 0).data(Qt::DisplayRole).toString();
    EXPECT_TRUE(listed == Control<QLineEdit>(IDC_NAME)->text()) << "the name edit shows another text than the list";
    EXPECT_TRUE(listed == Control<QLineEdit>(IDC_SECRET)->text()) << "the secret edit holds another text than the list";
    // A multi-line edit lays each line out as a paragraph of its own; a text of one
    // line it shows as the list does.
    const QTextDocument* notes = Control<QPlainTextEdit>(IDC_NOTES)->document();
    if (notes->blockCount() == 1) {
        EXPECT_TRUE(listed == notes->firstBlock().text()) << "the multi-line edit shows another text than the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, ListAndEdits, testing::ValuesIn(ExactTextCases()),
                         [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

}  // namespace
