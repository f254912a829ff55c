// The controls of a dialog, each built from its item of the template: the window
// class and the style bits become a Qt widget and its settings.

#include "shell/platform/DialogWindow.h"
#include "shell/platform/EditControls.h"
#include "shell/platform/ListBoxControl.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <climits>

namespace {

// Scales in 64 bits so the product cannot overflow, then rounds to the nearest integer with halves
// going away from zero: 7 * 6 / 4 is 10.5 and gives (42 + 2) / 4 = 11, and -7 gives -11. Half the
// denominator takes the product's sign because integer division truncates towards zero.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

bool IsEditOrList(WindowKind kind)
{
    return kind == WindowKind::Edit || kind == WindowKind::MultiLineEdit || kind == WindowKind::ListBox;
}

// "&Catalog No.:" names its control "Catalog No.".
QString AccessibleLabel(const std::string& text)
{
    QString label;
    const QString source = FromNarrow(text);
    // A mark is dropped and the character after it is kept unexamined, so "&&" yields one "&". A
    // lone "&" at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size())
            ++i;
        label += source[i];
    }
    // Trimming comes first so that a colon followed by spaces is still the last character; the
    // second trim removes a space that stood before the colon.
    label = label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

}  // namespace

DialogUnits DialogUnits::OfFont(const QFont& font)
{
    // The dialog manager's average character: the width of the 52 letters, halved and
    // rounded, and the font's full height.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    // With letters 338 pixels wide, 338 / 26 is 13 and (13 + 1) / 2 gives 7. The floor of 1 keeps
    // a degenerate font from collapsing every control to nothing.
    units.baseX = std::max(1, (letters / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

// A horizontal unit is a quarter of baseX and a vertical one an eighth of baseY. With a base of 7
// by 16, the item (10, 10, 50, 14) becomes (18, 20, 88, 28). Position and size are rounded
// separately, so a right edge can land a pixel away from the same edge converted directly: 18 + 88
// is 106, while 60 units give 105.
QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    return {MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8)};
}

// Works from the unaltered text in the handle, not from what the label shows, so it can run again
// once a buddy is set and bring back the marks that the first run removed.
void ShowStaticText(HWND__& handle)
{
    auto label = qobject_cast<QLabel*>(handle.widget.data());
    if (!label || (handle.style & SS_TYPEMASK) == SS_ICON)
        return;
    QString text = FromNarrow(handle.text);
    const bool noPrefix = (handle.style & SS_NOPREFIX) != 0;
    if (label->buddy()) {
        // With a buddy the label reads "&" itself, as a mnemonic that focuses the buddy.
        if (noPrefix)
            text.replace(u'&', QStringLiteral("&&"));
    } else if (!noPrefix) {
        // No buddy: resolve the marks here, "&&" standing for one "&".
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        text = shown;
    }
    label->setText(text);
}

// The parent widget owns the new widget, while the caller owns the returned handle. The handle's
// dialog and window are left for the caller to fill in.
std::unique_ptr<HWND__> CreateControl(const DialogItemTemplate& item, QWidget* parent, const DialogUnits& units)
{
    auto handle = std::make_unique<HWND__>();
    handle->id = item.id;
    handle->style = item.style;
    const QString text = FromNarrow(item.text ? item.text : "");
    const bool tabStop = (item.style & WS_TABSTOP) != 0;
    QRect geometry = units.ToPixels(item.x, item.y, item.cx, item.cy);

    // Each case must set both the kind and the widget, because the code after the switch uses the
    // widget unconditionally.
    switch (item.kind) {
    case ControlClass::Edit:
        if (item.style & ES_MULTILINE) {
            auto edit = new MultiLineEdit((item.style & ES_WANTRETURN) != 0, parent);
            // Tab moves on to the next control instead of entering a tab character.
            edit->setTabChangesFocus(true);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (!(item.style & WS_BORDER))
                edit->setFrameShape(QFrame::NoFrame);
            edit->SetBytes(item.text ? item.text : "");
            handle->kind = WindowKind::MultiLineEdit;
            handle->widget = edit;
        } else {
            auto edit = new LineEdit(parent);
            edit->SetBytes(item.text ? item.text : "");
            if (item.style & ES_PASSWORD)
                edit->setEchoMode(QLineEdit::Password);
            edit->setFrame((item.style & WS_BORDER) != 0);
            handle->kind = WindowKind::Edit;
            handle->widget = edit;
        }
        handle->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;

    case ControlClass::ListBox: {
        auto list = new ListBoxControl(item.style, parent);
        handle->kind = WindowKind::ListBox;
        // The handle keeps the list object as well as its view; geometry, focus and visibility act
        // on the view.
        handle->list = list;
        handle->widget = list->View();
        handle->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    }

    case ControlClass::Button:
        if ((item.style & BS_TYPEMASK) == BS_GROUPBOX) {
            auto box = new QGroupBox(text, parent);
            // A group box is a frame drawn behind the controls it groups: it takes
            // no clicks from them and no focus.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
            handle->kind = WindowKind::GroupBox;
            handle->widget = box;
        } else {
            auto button = new QPushButton(text, parent);
            // Auto-default makes a focused button the default by itself, which ShowDefaultButton
            // relies on when it returns early for a push button.
            button->setAutoDefault(true);
            button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            handle->kind = WindowKind::PushButton;
            handle->widget = button;
        }
        break;

    case ControlClass::Static: {
        auto label = new QLabel(parent);
        // Stops Qt from taking text that looks like markup for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        handle->kind = WindowKind::Static;
        handle->widget = label;
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            // An icon static takes the icon's own size.
            const int size = GetSystemMetrics(SM_CXICON);
            // With no icon id, or when loading fails, the label stays empty but still takes the
            // icon's size.
            if (HICON icon = item.iconId ? LoadIconA(nullptr, MAKEINTRESOURCEA(item.iconId)) : nullptr)
                label->setPixmap(icon->icon.pixmap(size, size));
            geometry.setSize({size, size});
        } else {
            label->setWordWrap(true);
            // The text must be stored first, since ShowStaticText reads it from the handle.
            handle->text = item.text ? item.text : "";
            ShowStaticText(*handle);
        }
        break;
    }
    }

    QWidget* widget = handle->widget;
    widget->setGeometry(geometry);
    if (item.style & WS_DISABLED)
        widget->setEnabled(false);
    // An explicit hide keeps the control hidden when its parent is shown later.
    if (!(item.style & WS_VISIBLE))
        widget->setVisible(false);
    // The widget refers back to the handle by raw pointer, so the link must be cleared before the
    // handle is destroyed, as the dialog's destructor does.
    SetHandleOfWidget(widget, handle.get());
    return handle;
}

// Both sequences must run in parallel, with controls[i] built from items[i]. Distances are in
// dialog units, so the pairing does not depend on the font.
void PairLabels(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls)
{
    for (std::size_t l = 0; l < items.size(); ++l) {
        const DialogItemTemplate& label = items[l];
        HWND__& labelHandle = *controls[l];
        const DWORD type = label.style & SS_TYPEMASK;
        if (labelHandle.kind != WindowKind::Static || type == SS_ICON || labelHandle.text.empty())
            continue;

        // The nearest edit or list whose left edge lies right of the label's middle
        // and whose rows overlap the label's.
        std::size_t best = items.size();
        int bestDistance = INT_MAX;
        for (std::size_t c = 0; c < items.size(); ++c) {
            const DialogItemTemplate& control = items[c];
            if (!IsEditOrList(controls[c]->kind))
                continue;
            // A label at x 10 with width 40 accepts controls from x 30 on, which tolerates a label
            // box that reaches under its edit.
            if (control.x < label.x + label.cx / 2)
                continue;
            // Rows that merely touch do not overlap: a label at y 10 with height 8 misses a
            // control at y 18.
            if (control.y >= label.y + label.cy || label.y >= control.y + control.cy)
                continue;
            const int distance = control.x - (label.x + label.cx);
            // The distance is negative where the boxes overlap, and such a control beats one
            // further right. On a tie the earlier item in the template wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        if (best == items.size())
            continue;

        QWidget* control = controls[best]->widget;
        qobject_cast<QLabel*>(labelHandle.widget.data())->setBuddy(control);
        control->setAccessibleName(AccessibleLabel(labelHandle.text));
        // Runs after setBuddy because the buddy changes how the text is shown: "&Name:" was first
        // set as "Name:" and now goes in with its mark, so that the mnemonic works.
        ShowStaticText(labelHandle);
    }
}
