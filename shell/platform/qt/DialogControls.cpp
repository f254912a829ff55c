// The controls of a dialog, each built from its item of the template: the window
// class and the style bits become a Qt widget and its settings.

#include "DialogWindow.h"
#include "EditControls.h"
#include "ListBoxControl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// A group box is painted behind every control in it that repaints, and the style's
// frame is a stretched image over the whole box: the box keeps a picture of its
// frame and title for the looks it has painted more than once (active, say, and
// inactive while a message box is up), and copies from it what needs painting. A
// look painted for the first time is drawn as it is, so that one seen only once,
// as at start-up, costs no picture.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const qreal ratio = devicePixelRatio();
        Look* look = nullptr;
        for (Look& known : looks_) {
            if (known.Is(option, ratio))
                look = &known;
        }
        if (!look) {
            // The look painted longest ago makes way.
            look = &looks_[lastUsed_ == 0 ? 1 : 0];
            *look = Look{option, ratio, QPixmap()};
            lastUsed_ = look == &looks_[0] ? 0 : 1;
            QPainter painter(this);
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
            return;
        }
        lastUsed_ = look == &looks_[0] ? 0 : 1;
        if (look->picture.isNull()) {
            look->picture = QPixmap(option.rect.size() * ratio);
            look->picture.setDevicePixelRatio(ratio);
            look->picture.fill(Qt::transparent);
            QPainter painter(&look->picture);
            // What a painter on the box itself starts with.
            painter.setFont(font());
            painter.setPen(palette().color(foregroundRole()));
            painter.setBackground(palette().brush(backgroundRole()));
            painter.setLayoutDirection(layoutDirection());
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        }
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.drawPixmap(area, look->picture, QRectF(area.topLeft() * ratio, area.size() * ratio));
    }

    void changeEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            looks_ = {};  // the style draws from these too
            break;
        default:
            break;  // a new state or size is a new look
        }
        QGroupBox::changeEvent(event);
    }

private:
    struct Look {
        bool Is(const QStyleOptionGroupBox& other, qreal otherRatio) const
        {
            return !option.rect.isEmpty() && option.state == other.state && option.rect == other.rect &&
                   option.text == other.text && ratio == otherRatio;
        }
        QStyleOptionGroupBox option;
        qreal ratio = 1;
        QPixmap picture;
    };
    std::array<Look, 2> looks_;
    int lastUsed_ = 0;
};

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

// A text as it shows with its "&" marks resolved: "Salt && &Vinegar" shows "Salt & Vinegar".
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// "&Catalog No.:" names its control "Catalog No.".
QString AccessibleLabel(const std::string& text)
{
    QString label = WithoutMnemonics(FromNarrow(text)).trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

}  // namespace

DialogUnits DialogUnits::OfFont(const QFont& font)
{
    // The dialog manager's average character: the width of the 52 letters, halved and
    // rounded, and the font's full height, rounded up so that a line of text fits
    // 8 units however its height falls between pixels.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (letters / 26 + 1) / 2);
    units.baseY = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font).height())));
    return units;
}

DialogUnits DialogUnits::ForTemplate(const QFont& font, const DialogTemplate& dialogTemplate)
{
    DialogUnits units = OfFont(font);
    const QFontMetrics metrics(font);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (!item.text || item.cx <= 0)
            continue;
        QString text = FromNarrow(item.text);
        int margin = 0;
        if (item.kind == ControlClass::Static) {
            // A static taller than a line wraps its text; an icon has none.
            if ((item.style & SS_TYPEMASK) == SS_ICON || MulDiv(item.cy, units.baseY, 8) >= 2 * metrics.height())
                continue;
            if (!(item.style & SS_NOPREFIX))
                text = WithoutMnemonics(text);
        } else if (item.kind == ControlClass::Button) {
            text = WithoutMnemonics(text);
            if ((item.style & BS_TYPEMASK) != BS_GROUPBOX)
                margin = ButtonTextMargin();
        } else {
            continue;
        }
        // The smallest whole unit with which the text fits: cx * baseX / 4 pixels.
        const int needed = metrics.horizontalAdvance(text) + margin;
        units.baseX = std::max(units.baseX, (needed * 4 + item.cx - 1) / item.cx);
    }
    return units;
}

int ButtonTextMargin(const QWidget* button)
{
    const QStyle* style = button ? button->style() : QApplication::style();
    return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    return {MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8)};
}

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
        text = WithoutMnemonics(text);
    }
    label->setText(text);
}

std::unique_ptr<HWND__> CreateControl(const DialogItemTemplate& item, QWidget* parent, const DialogUnits& units)
{
    auto handle = std::make_unique<HWND__>();
    handle->id = item.id;
    handle->style = item.style;
    const QString text = FromNarrow(item.text ? item.text : "");
    const bool tabStop = (item.style & WS_TABSTOP) != 0;
    QRect geometry = units.ToPixels(item.x, item.y, item.cx, item.cy);

    switch (item.kind) {
    case ControlClass::Edit:
        if (item.style & ES_MULTILINE) {
            auto edit = new MultiLineEdit((item.style & ES_WANTRETURN) != 0, parent);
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
        handle->list = list;
        handle->widget = list->View();
        handle->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    }

    case ControlClass::Button:
        if ((item.style & BS_TYPEMASK) == BS_GROUPBOX) {
            auto box = new GroupBox(text, parent);
            // A frame around the controls it groups, which become its children: it
            // takes no focus, and its own clicks go on to the dialog.
            box->setFocusPolicy(Qt::NoFocus);
            handle->kind = WindowKind::GroupBox;
            handle->widget = box;
        } else {
            auto button = new QPushButton(text, parent);
            button->setAutoDefault(true);
            button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            handle->kind = WindowKind::PushButton;
            handle->widget = button;
        }
        break;

    case ControlClass::Static: {
        auto label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        handle->kind = WindowKind::Static;
        handle->widget = label;
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            // An icon static takes the icon's own size.
            const int size = GetSystemMetrics(SM_CXICON);
            if (HICON icon = item.iconId ? LoadIconA(nullptr, MAKEINTRESOURCEA(item.iconId)) : nullptr)
                label->setPixmap(icon->icon.pixmap(size, size));
            geometry.setSize({size, size});
        } else {
            label->setWordWrap(true);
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
    if (!(item.style & WS_VISIBLE))
        widget->setVisible(false);
    SetHandleOfWidget(widget, handle.get());
    return handle;
}

namespace {

bool Contains(const DialogItemTemplate& outer, const DialogItemTemplate& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The index of the smallest group box that holds the item, or items.size() for none.
std::size_t GroupOf(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls,
                    std::size_t item)
{
    std::size_t group = items.size();
    for (std::size_t g = 0; g < items.size(); ++g) {
        if (g == item || controls[g]->kind != WindowKind::GroupBox || !Contains(items[g], items[item]))
            continue;
        if (group == items.size() || items[g].cx * items[g].cy < items[group].cx * items[group].cy)
            group = g;
    }
    return group;
}

}  // namespace

void NestInGroupBoxes(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls)
{
    // In template order, which screen readers then follow within each group box; a
    // group box that moves into another takes the controls it holds along.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t group = GroupOf(items, controls, i);
        if (group == items.size())
            continue;
        QWidget* widget = controls[i]->widget;
        QWidget* box = controls[group]->widget;
        // The same place in the dialog, now counted from the group box.
        const QPoint place = widget->mapTo(widget->window(), QPoint(0, 0)) - box->mapTo(box->window(), QPoint(0, 0));
        widget->setParent(box);
        widget->move(place);
        if (!(items[i].style & WS_VISIBLE))
            widget->hide();
    }
    // Each group box drawn behind what it holds; the first of the template comes first.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (controls[i]->kind == WindowKind::GroupBox)
            controls[i]->widget->lower();
    }
}

namespace {

bool IsText(const DialogItemTemplate& item, const HWND__& handle)
{
    return handle.kind == WindowKind::Static && (item.style & SS_TYPEMASK) != SS_ICON && !handle.text.empty();
}

// Among the controls on the text's row (their rows overlap), the one that `gap`
// puts nearest: it gives the distance from the text, or nothing for a control that
// does not count. items.size() when none counts.
template <class Gap>
std::size_t NearestOnRow(std::span<const DialogItemTemplate> items, const DialogItemTemplate& text, Gap gap)
{
    std::size_t best = items.size();
    int bestDistance = INT_MAX;
    for (std::size_t c = 0; c < items.size(); ++c) {
        const DialogItemTemplate& control = items[c];
        if (control.y >= text.y + text.cy || text.y >= control.y + control.cy)
            continue;
        const std::optional<int> distance = gap(c, control);
        if (distance && *distance < bestDistance) {
            bestDistance = *distance;
            best = c;
        }
    }
    return best;
}

}  // namespace

void NameControls(std::span<const DialogItemTemplate> items, const std::vector<std::unique_ptr<HWND__>>& controls)
{
    std::vector<bool> named(items.size(), false);
    std::vector<bool> isLabel(items.size(), false);
    for (std::size_t l = 0; l < items.size(); ++l) {
        const DialogItemTemplate& label = items[l];
        HWND__& labelHandle = *controls[l];
        if (!IsText(label, labelHandle))
            continue;

        // The nearest edit or list whose left edge lies right of the label's middle.
        const std::size_t best =
            NearestOnRow(items, label, [&](std::size_t c, const DialogItemTemplate& control) -> std::optional<int> {
                if (!IsEditOrList(controls[c]->kind) || control.x < label.x + label.cx / 2)
                    return std::nullopt;
                return control.x - (label.x + label.cx);
            });
        if (best == items.size())
            continue;

        QWidget* control = controls[best]->widget;
        qobject_cast<QLabel*>(labelHandle.widget.data())->setBuddy(control);
        control->setAccessibleName(AccessibleLabel(labelHandle.text));
        ShowStaticText(labelHandle);
        named[best] = true;
        isLabel[l] = true;
    }

    // A text that names no control but stands right of an edit on its row is a hint
    // about what to type there ("Format is YYYY-MM-DD"): it describes the edit.
    for (std::size_t h = 0; h < items.size(); ++h) {
        const DialogItemTemplate& hint = items[h];
        if (!IsText(hint, *controls[h]) || isLabel[h])
            continue;
        const std::size_t best =
            NearestOnRow(items, hint, [&](std::size_t c, const DialogItemTemplate& control) -> std::optional<int> {
                if (controls[c]->kind != WindowKind::Edit || control.x + control.cx > hint.x)
                    return std::nullopt;
                return hint.x - (control.x + control.cx);
            });
        if (best != items.size())
            controls[best]->widget->setAccessibleDescription(qobject_cast<QLabel*>(controls[h]->widget.data())->text());
    }

    // An edit or list that no label names takes the title of the group box that holds it.
    for (std::size_t c = 0; c < items.size(); ++c) {
        if (named[c] || !IsEditOrList(controls[c]->kind))
            continue;
        const std::size_t group = GroupOf(items, controls, c);
        if (group == items.size())
            continue;
        const QString title = AccessibleLabel(items[group].text ? items[group].text : "");
        if (!title.isEmpty())
            controls[c]->widget->setAccessibleName(title);
    }
}
