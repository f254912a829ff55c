// The longest wait between two chances to paint during a search over a whole
// table: a tiny probe in the dialog asks to be painted again each time it is
// (PaintGapProbe, Measuring.h).

#include "CatalogBench.h"

#include "res/resource.h"

double CatalogBench::LongestPaintGap(const std::string& table)
{
    UseTable(table);
    LogInOnce();
    dialog_.RecordList.ResetContent();
    Settle();
    SetText(IDC_SEARCH_TEXT, "%");
    PaintGapProbe probe(dialogWindow_);
    Settle();
    probe.Start();
    listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
    Click(IDC_SEARCH);
    Require(listWatch_.Wait(), "the searched list was never painted");
    const double longest = probe.Stop();
    dialog_.RecordList.ResetContent();
    Settle();
    return longest;
}
