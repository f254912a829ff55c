// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list box control: a list view of uniform rows over a model of the layer's
// SortedTextList. No widget, item object or layout record exists per entry, and the
// view sees settled entries only.

#include "SortedTextList.h"
#include "UniformListView.h"
#include "shell/platform/WinTypes.h"

#include <QAbstractListModel>

#include <functional>

// The layer's own list message: LB_ADDSTRING for a text of wParam bytes at lParam,
// so that a NUL byte is part of the entry. Messages from WM_USER (0x0400) on belong
// to the control's class.
inline constexpr UINT LB_ADDSTRINGLENGTH = 0x0400 + 0x100;  // clear of the dialog messages DM_*

class ListBoxModel : public QAbstractListModel {
    Q_OBJECT

public:
    ListBoxModel(bool sorted, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    SortedTextList& List() { return list_; }

    // Changes the entries under one reset of the model: the view forgets its rows.
    template <class Change>
    void Reset(Change change)
    {
        beginResetModel();
        change(list_);
        endResetModel();
    }

private:
    SortedTextList list_;
};

// A list box owns every pixel of its rectangle, as a list box window does: its
// border, the corner between the scroll bars and the rows are all its own, so the
// group boxes behind it need not be painted whenever it repaints.
class ListBoxView : public UniformListView {
    Q_OBJECT

public:
    explicit ListBoxView(QWidget* parent);
    std::function<void()> onDoubleClick;  // set only for LBS_NOTIFY lists

    // Lays the rows out now rather than at the view's next turn of the event loop, so
    // that what a handler changed is painted in one pass.
    void LayOutNow() { executeDelayedItemsLayout(); }

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class ListBoxControl : public QObject {
    Q_OBJECT

public:
    ListBoxControl(DWORD style, QWidget* parent);

    ListBoxView* View() const { return view_; }
    ListBoxModel* Model() const { return model_; }

    // The list-box messages.
    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam);

    // Brings the view up to date with every added entry, keeping the selected one.
    void Settle();

private:
    void SettleLater();
    int CurrentSelection() const;
    void Select(int row);

    ListBoxModel* model_;
    ListBoxView* view_;
    int extent_ = 0;
    bool settleQueued_ = false;
};
