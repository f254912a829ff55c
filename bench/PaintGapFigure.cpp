// The longest wait between two chances to paint during a search over a whole
// table: a tiny probe in the dialog asks to be painted again each time it is.

#include "CatalogBench.h"

#include "res/resource.h"

#include <QWidget>

#include <algorithm>

namespace {

class GapProbe : public QWidget {
public:
    explicit GapProbe(QWidget* parent) : QWidget(parent)
    {
        setGeometry(0, 0, 2, 2);
        show();
    }
    void Start()
    {
        running_ = true;
        last_ = Clock::now();
        longest_ = 0;
        update();
    }
    double Stop()
    {
        running_ = false;
        return longest_;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!running_)
            return;
        const auto now = Clock::now();
        longest_ = std::max(longest_, MsSince(last_, now));
        last_ = now;
        update();  // again at the next chance
    }

private:
    bool running_ = false;
    Clock::time_point last_;
    double longest_ = 0;
};

}  // namespace

double CatalogBench::LongestPaintGap(const std::string& table)
{
    UseTable(table);
    LogInOnce();
    dialog_.RecordList.ResetContent();
    Settle();
    SetText(IDC_SEARCH_TEXT, "%");
    GapProbe probe(dialogWindow_);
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
