// Random byte strings through the platform layer's text conversions:
//
// - Qt's text made from valid UTF-8 gives back the same bytes, and whatever the
//   bytes, what comes back is valid UTF-8;
// - a text put into an edit control of the main dialog's template and read back
//   (the data exchange that every catalog operation uses) comes back byte for
//   byte, in the single-line CatalogNo and in the multi-line Remarks, whose CR LF
//   line breaks are single line feeds on Qt's side; EditKeeps says for which texts
//   that holds today.

#include "FuzzSupport.h"
#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/Platform.h"
#include "shell/platform/WindowHandle.h"

#include <QApplication>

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

bool StartsWithByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF");
}

// The texts that an edit gives back unchanged today. Those it changes are known
// faults of the conversions: a NUL ends the text (the window text is a C string),
// bytes that are not UTF-8 become U+FFFD, Qt drops a leading byte order mark, and
// the multi-line edit turns a lone CR or LF, U+2029 (paragraph separator) and
// U+FDD0 and U+FDD1 (which Qt's text document takes for frame marks) into CR LF.
bool EditKeeps(std::string_view text, bool multiLine)
{
    if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text) || StartsWithByteOrderMark(text))
        return false;
    if (!multiLine)
        return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    for (const char* changed : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"}) {
        if (text.find(changed) != std::string_view::npos)
            return false;
    }
    return true;
}

// The main dialog's template, with data exchange for one edit of each kind.
class EditsDialog : public CDialog {
public:
    EditsDialog() : CDialog(IDD_CATALOG_DIALOG) {}
    CString CatalogNo;
    CString Remarks;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_CATALOG_NO, CatalogNo);
        DDX_Text(pDX, IDC_REMARKS, Remarks);
    }
};

EditsDialog* g_dialog = nullptr;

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
    if (IsValidUtf8(text) && !StartsWithByteOrderMark(text))
        Expect(back == text, "valid UTF-8 goes to Qt and back unchanged", text, back);

    g_dialog->CatalogNo = text;
    g_dialog->Remarks = text;
    g_dialog->UpdateData(FALSE);
    g_dialog->UpdateData(TRUE);
    if (EditKeeps(text, false))
        Expect(g_dialog->CatalogNo.str() == text, "a single-line edit gives back its text", text, g_dialog->CatalogNo.str());
    if (EditKeeps(text, true))
        Expect(g_dialog->Remarks.str() == text, "the multi-line edit gives back its text", text, g_dialog->Remarks.str());
    return 0;
}
