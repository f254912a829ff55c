// SPDX-License-Identifier: GPL-3.0-or-later

// Random byte strings through the platform layer's text conversions:
//
// - Qt's text made from valid UTF-8 gives back the same bytes, and whatever the
//   bytes, what comes back is valid UTF-8;
// - any bytes put into an edit control of the main dialog's template and read
//   back (the data exchange that every catalog operation uses) come back as they
//   were, in the single-line CatalogNo and in the multi-line Remarks: NULs, bytes
//   that are not UTF-8, every kind of line break;
// - the sorted list of titles gives back every byte of an entry, and shows it as
//   the single-line edit shows the same bytes;
// - a letter typed into valid UTF-8 text, at a place between two ASCII characters
//   (or at either end), changes the text there and nowhere else: every line break
//   the edit was given keeps its bytes (CR LF, a lone CR, a lone LF).

#include "FuzzSupport.h"
#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/Platform.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/qt/TextConversion.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <type_traits>

namespace {

// RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        size_t length = 0;
        char32_t code = 0, least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The main dialog's template, with data exchange for one edit of each kind and
// the list of titles.
class EditsDialog : public CDialog {
public:
    EditsDialog() : CDialog(IDD_CATALOG_DIALOG) {}
    CString CatalogNo;
    CString Remarks;
    CListBox Titles;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_RECORD_LIST, Titles);
        DDX_Text(pDX, IDC_CATALOG_NO, CatalogNo);
        DDX_Text(pDX, IDC_REMARKS, Remarks);
    }
};

EditsDialog* g_dialog = nullptr;

// A place to type: its byte offset in the text and its cursor position in the edit.
struct Place {
    size_t offset;
    int position;
};

// The places between two ASCII characters (other than inside a CR LF), and the two
// ends. The edit's positions count UTF-16 units, except that the multi-line edit
// counts each line break as one, CR LF included.
std::vector<Place> PlacesToType(std::string_view text, bool multiLine)
{
    std::vector<Place> places;
    int position = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool afterAscii = i > 0 && static_cast<unsigned char>(text[i - 1]) < 0x80;
        const bool beforeAscii = i < text.size() && static_cast<unsigned char>(text[i]) < 0x80;
        const bool insideCrLf = i > 0 && i < text.size() && text[i - 1] == '\r' && text[i] == '\n';
        if (i == 0 || i == text.size() || (afterAscii && beforeAscii && !insideCrLf))
            places.push_back({i, position});
        if (i == text.size())
            break;
        const unsigned char c = text[i];
        if (multiLine && insideCrLf)
            continue;  // the LF of a CR LF: the break counted once, at its CR
        if (c < 0x80 || (c & 0xC0) == 0xC0)
            position += (c & 0xF8) == 0xF0 ? 2 : 1;  // a character begins; beyond U+FFFF it takes two units
    }
    return places;
}

// Types one letter at a place chosen by the input, then expects the text with the
// letter there.
template <class Edit>
void ExpectTypingChangesOnlyItsPlace(int id, const std::string& text, bool multiLine, size_t choice)
{
    const std::vector<Place> places = PlacesToType(text, multiLine);
    const Place place = places[choice % places.size()];
    CWnd* control = g_dialog->GetDlgItem(id);
    auto* edit = static_cast<Edit*>(WidgetOfWindow(control->m_hWnd));
    if constexpr (std::is_base_of_v<QPlainTextEdit, Edit>) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(place.position);
        edit->setTextCursor(cursor);
    } else {
        edit->setCursorPosition(place.position);
    }
    QTest::keyClicks(edit, "x");
    const std::string expected = text.substr(0, place.offset) + "x" + text.substr(place.offset);
    Expect(control->GetWindowText().str() == expected,
           multiLine ? "a letter typed into Remarks changes nothing else" : "a letter typed into CatalogNo changes nothing else",
           expected, control->GetWindowText().str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QApplication(*argc, *argv);
    AfxSetResourceHandle(TomaretResources());
    g_dialog = new EditsDialog;
    Expect(g_dialog->Create(IDD_CATALOG_DIALOG) != FALSE, "the main dialog's template makes a dialog");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string back = ToNarrow(FromNarrow(text));
    Expect(IsValidUtf8(back), "text from Qt is valid UTF-8", text, back);
    if (IsValidUtf8(text))
        Expect(back == text, "valid UTF-8 goes to Qt and back unchanged", text, back);

    g_dialog->CatalogNo = text;
    g_dialog->Remarks = text;
    g_dialog->UpdateData(FALSE);
    g_dialog->UpdateData(TRUE);
    Expect(g_dialog->CatalogNo.str() == text, "a single-line edit gives back its text", text, g_dialog->CatalogNo.str());
    Expect(g_dialog->Remarks.str() == text, "the multi-line edit gives back its text", text, g_dialog->Remarks.str());

    g_dialog->Titles.ResetContent();
    g_dialog->Titles.AddString(std::string_view(text));
    CString listed;
    g_dialog->Titles.GetText(0, listed);
    Expect(listed.str() == text, "the list gives back its entry", text, listed.str());
    const auto* titles = static_cast<QListView*>(WidgetOfWindow(g_dialog->Titles.m_hWnd));
    const QString shown = titles->model()->index(0, 0).data(Qt::DisplayRole).toString();
    const auto* catalogNo = static_cast<QLineEdit*>(WidgetOfWindow(g_dialog->GetDlgItem(IDC_CATALOG_NO)->m_hWnd));
    Expect(shown == catalogNo->text(), "the list shows an entry as an edit shows its text", ToNarrow(catalogNo->text()),
           ToNarrow(shown));

    if (IsValidUtf8(text)) {
        const size_t choice = size * 31 + (size ? data[0] : 0);
        ExpectTypingChangesOnlyItsPlace<QLineEdit>(IDC_CATALOG_NO, text, false, choice);
        ExpectTypingChangesOnlyItsPlace<QPlainTextEdit>(IDC_REMARKS, text, true, choice);
    }
    return 0;
}
