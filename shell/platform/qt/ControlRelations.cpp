// SPDX-License-Identifier: GPL-3.0-or-later

// Where each control stands among the others, as the template's places tell: the
// group box that holds it, and the label that names it.

#include "ControlRelations.h"

#include "Mnemonics.h"
#include "StaticControl.h"
#include "TextConversion.h"

#include <QLabel>

#include <climits>
#include <optional>

namespace {

bool IsEditOrList(WindowKind kind)
{
    return kind == WindowKind::Edit || kind == WindowKind::MultiLineEdit || kind == WindowKind::ListBox;
}

// "&Catalog No.:" names its control "Catalog No.".
QString AccessibleLabel(const std::string& text)
{
    QString label = WithoutMnemonics(FromNarrow(text)).trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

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

// A static of text, with a text to name something by.
bool IsText(const DialogItemTemplate& item, HWND__& handle)
{
    const StaticHandle* label = StaticOf(handle);
    return label && (item.style & SS_TYPEMASK) != SS_ICON && !label->Text().empty();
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
        if (!IsText(label, *controls[l]))
            continue;
        StaticHandle& labelHandle = *StaticOf(*controls[l]);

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
        control->setAccessibleName(AccessibleLabel(labelHandle.Text()));
        labelHandle.Show();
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
