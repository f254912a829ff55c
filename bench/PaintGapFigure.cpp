// SPDX-License-Identifier: GPL-3.0-or-later

// The longest wait between two chances to paint during a search over a whole
// table, from the press of Search to the titles painted: a tiny probe in the dialog
// asks to be painted again each time it is (PaintGapProbe, Measuring.h). The search
// begins with the list empty, or with the titles of the search before, which it
// empties first, as searching again does; the list keeps what the search found.

#include "CatalogBench.h"

#include "res/resource.h"

#include <QAbstractItemModel>

double CatalogBench::LongestPaintGap(const std::string& table, bool fromEmpty)
{
    UseTable(table);
    LogInOnce();
    if (fromEmpty)
        ClearList();
    SetText(IDC_SEARCH_TEXT, "%");
    PaintGapProbe probe(dialogWindow_);
    Settle();
    // A list that still holds the last search's titles is emptied first: the titles
    // this search lists are shown once it has been emptied and filled again.
    bool emptied = list_->model()->rowCount() == 0;
    QObject::connect(list_->model(), &QAbstractItemModel::modelReset, &probe,
                     [&] { emptied = emptied || list_->model()->rowCount() == 0; });
    probe.Start();
    listWatch_.Arm([&] { return emptied && list_->model()->rowCount() > 0; });
    Click(IDC_SEARCH);
    Require(listWatch_.Wait(), "the searched list was never painted");
    return probe.Stop();
}
