#pragma once
// "商品销售明细": the sales lines of the condition by date, the drill target of the goods and
// department summaries and of the goods return statistics; a row opens its sales bill read-only.
// The sales bill opens it as its sales history (ShowSalesHistory), newest lines first.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutGoodsDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGoodsDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // The lines of WhereText newest first, the period and the summary on the label.
    void ShowHistory();
};

// Opens (or brings forward) the window and shows the sales lines under the condition, newest
// first; an empty condition keeps what the window showed.
TFrmOutGoodsDlt* ShowSalesHistory(const db::Condition& where, const QString& dateCaption, const QString& captionText);

} // namespace queries
