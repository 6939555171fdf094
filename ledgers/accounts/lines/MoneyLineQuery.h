#pragma once
// What the money line queries share: the description of a window over one of the money lines'
// saved queries, and the two windows (receipt and payment lines) that are modal, made anew for
// each use, run their statement as they are shown and, re-queried through their own dialog,
// show no date line any more (the label and the printed page both empty).

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

// A line window over `view`, ordered by date and then a unique key, its `sums` summed in the
// footer besides the common ones.
framework::QueryDescription MoneyLineWindow(const char* module, framework::ConditionDialogMaker dialog,
                                            core::QueryVariant handOver, const char* view, QStringList sums);

class TModalLineQuery : public framework::TDescribedQuery {
    Q_OBJECT
public:
    TModalLineQuery(const framework::QueryDescription& description, QWidget* parent);

    void SetupForm() override;
    void BtFindClick() override;

private:
    bool m_ran = false;
};

} // namespace ledgers
