// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListBoxControl.h"

#include "Operation.h"
#include "TextConversion.h"

#include <QItemSelectionModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Each entry is one line of text, as in a list box: the delegate draws it with a
// single layout of its text, where the general item view lays each one out twice
// (once to size it, once to draw it) and looks for a place to elide it as well.
// The view sizes the rows itself, all alike.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem entry = option;
        entry.index = index;
        entry.features = QStyleOptionViewItem::HasDisplay;
        entry.text = index.data(Qt::DisplayRole).toString();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &entry, painter, widget);

        const QPalette::ColorGroup group = !(entry.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (entry.state & QStyle::State_Active) ? QPalette::Normal
                                                                                  : QPalette::Inactive;
        const bool selected = entry.state & QStyle::State_Selected;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text = entry.rect.adjusted(margin, 0, -margin, 0);
        painter->save();
        painter->setFont(entry.font);
        painter->setLayoutDirection(entry.direction);
        painter->setPen(entry.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const Qt::Alignment alignment = QStyle::visualAlignment(entry.direction, Qt::AlignLeft | Qt::AlignVCenter);
        painter->drawText(text, int(alignment | Qt::TextSingleLine), entry.text);
        painter->restore();

        if (entry.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(entry);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = entry.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

}  // namespace

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), list_(sorted)
{
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.SettledCount());
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.SettledCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return FromNarrow(list_.Text(static_cast<std::size_t>(index.row())));
}

ListBoxView::ListBoxView(QWidget* parent) : UniformListView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ListBoxView::event(QEvent* event)
{
    // Under the frame: whatever the style's border and corner leave uncovered.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        for (const QRect& area : static_cast<QPaintEvent*>(event)->region())
            painter.fillRect(area, palette().brush(QPalette::Window));
    }
    return QListView::event(event);
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    UniformListView::mouseDoubleClickEvent(event);
    // The list box notifies a double click anywhere in it, below the last entry too.
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

ListBoxControl::ListBoxControl(DWORD style, QWidget* parent)
    : QObject(parent), model_(new ListBoxModel((style & LBS_SORT) != 0, this)), view_(new ListBoxView(parent))
{
    view_->setModel(model_);
    view_->setItemDelegate(new EntryDelegate(view_));
    view_->setUniformItemSizes(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setTextElideMode(Qt::ElideNone);  // a list box cuts a long entry off, as here
    view_->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!(style & WS_BORDER))
        view_->setFrameShape(QFrame::NoFrame);
}

int ListBoxControl::CurrentSelection() const
{
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBoxControl::Select(int row)
{
    QItemSelectionModel* selection = view_->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(row);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(index);
}

namespace {

// Sorts the unsettled entries on a thread of its own while the windows go on
// painting: the view reads only settled entries, which the sort leaves alone.
void SortAside(SortedTextList& list)
{
    const int done = eventfd(0, EFD_CLOEXEC);
    if (done < 0)
        return;  // Settle sorts them here instead
    list.PrepareSort();
    try {
        std::thread sorter([&list, done] {
            list.SortUnsettled();
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(done, &one, sizeof one);
        });
        while (!(WaitForSocket(done, WAIT_READ, -1) & WAIT_READ)) {
        }
        sorter.join();
    } catch (const std::system_error&) {
        // No thread to be had: Settle sorts them here instead.
    }
    close(done);
}

}  // namespace

void ListBoxControl::SettleLater()
{
    if (settleQueued_)
        return;
    settleQueued_ = true;
    QPointer<ListBoxControl> self(this);
    const auto settle = [self] {
        if (!self || !self->settleQueued_)
            return;
        if (InPaintPass()) {
            // A paint pass of an operation that still runs: settle once it has ended.
            self->settleQueued_ = false;
            self->SettleLater();
            return;
        }
        self->Settle();
    };
    if (InOperation()) {
        // Before anything repaints once the handler has returned, so that the view is
        // laid out and painted once, with everything the handler changed.
        WhenOperationEnds(settle);
    } else {
        QMetaObject::invokeMethod(this, settle, Qt::QueuedConnection);
    }
}

void ListBoxControl::Settle()
{
    settleQueued_ = false;
    SortedTextList& list = model_->List();
    if (!list.HasUnsettled())
        return;
    constexpr std::size_t worthAThread = 100'000;
    if (list.Count() - list.SettledCount() >= worthAThread && !InPaintPass())
        SortAside(list);
    const int selected = CurrentSelection();
    std::optional<SortedTextList::Key> selectedKey;
    if (selected >= 0)
        selectedKey = list.KeyAt(static_cast<std::size_t>(selected));
    model_->Reset([](SortedTextList& entries) { entries.Settle(); });
    view_->LayOutNow();
    if (selectedKey) {
        const std::size_t row = list.IndexOf(*selectedKey);
        Select(row == SortedTextList::npos ? -1 : static_cast<int>(row));
    }
}

LRESULT ListBoxControl::Proc(UINT message, WPARAM wParam, LPARAM lParam)
{
    SortedTextList& list = model_->List();
    const auto index = static_cast<std::ptrdiff_t>(static_cast<std::intptr_t>(wParam));

    switch (message) {
    case LB_RESETCONTENT: {
        if (list.Count() == 0)
            return 0;  // an empty list stays as it is, and need not repaint
        // The view lets go of the entries first; their memory then goes back a piece at
        // a time, the windows painting between (ten million titles take a tenth of a second).
        SortedTextList old(list.IsSorted());
        model_->Reset([&old](SortedTextList& entries) { std::swap(entries, old); });
        old.Clear(PaintIfDue);
        return 0;
    }

    case LB_ADDSTRING:
    case LB_ADDSTRINGLENGTH: {
        const auto text = reinterpret_cast<LPCSTR>(lParam);
        std::string_view entry;
        if (text)
            entry = message == LB_ADDSTRING ? std::string_view(text) : std::string_view(text, wParam);
        if (!list.Add(entry))
            return LB_ERR;
        // One settle for the whole batch, once the adding handler has returned.
        SettleLater();
        // A long batch lets the windows paint now and then.
        if ((list.Count() & 0xFF) == 0)
            PaintIfDue();
        // Where the entry lands in a sorted list is known only after settling, so
        // a sorted list answers LB_OKAY; an unsorted one gives the new index.
        return list.IsSorted() ? LB_OKAY : static_cast<LRESULT>(list.Count() - 1);
    }

    case LB_INITSTORAGE:
        if (index < 0 || lParam < 0)
            return LB_ERRSPACE;
        list.Reserve(static_cast<std::size_t>(index), static_cast<std::size_t>(lParam));
        return static_cast<LRESULT>(std::min<std::size_t>(list.Capacity(), 0x7FFFFFFF));

    case LB_GETCOUNT:
        return static_cast<LRESULT>(list.Count());

    case LB_GETCURSEL:
        Settle();
        return CurrentSelection();

    case LB_SETCURSEL:
        Settle();
        if (index < 0 || static_cast<std::size_t>(index) >= list.SettledCount()) {
            Select(-1);
            return LB_ERR;
        }
        Select(static_cast<int>(index));
        return index;

    case LB_GETTEXTLEN:
    case LB_GETTEXT: {
        Settle();
        if (index < 0 || static_cast<std::size_t>(index) >= list.SettledCount())
            return LB_ERR;
        const std::string_view text = list.Text(static_cast<std::size_t>(index));
        if (message == LB_GETTEXT) {
            auto buffer = reinterpret_cast<LPSTR>(lParam);
            if (!buffer)
                return LB_ERR;
            std::memcpy(buffer, text.data(), text.size());
            buffer[text.size()] = '\0';
        }
        return static_cast<LRESULT>(text.size());
    }

    case LB_SETHORIZONTALEXTENT:
        extent_ = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
        view_->SetContentWidth(extent_);
        return 0;

    case LB_GETHORIZONTALEXTENT:
        return extent_;

    default:
        return 0;
    }
}
