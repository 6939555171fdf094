#pragma once
// "商品销售明细" (module FrmOutGoodsDlt): sales lines from the saved query QueryOutDlt, one row
// per bill line with its client, goods, quantity, price and amount, under the condition the
// caller hands in. The sales bill opens it as its sales history (through ShowSalesHistory).

#include "framework/bases/uBaseQuery.h"

namespace queries {

class TFrmOutGoodsDlt : public framework::TMDIBaseQuery {
    Q_OBJECT
public:
    explicit TFrmOutGoodsDlt(QWidget* parent = nullptr);

    // Selects every column of QueryOutDlt under WhereText in the order given and shows the
    // captions.
    void ShowRows(const QString& order);
};

// Opens (or brings forward) the window and shows the sales lines under the condition, newest
// first; an empty condition keeps what the window showed.
TFrmOutGoodsDlt* ShowSalesHistory(const db::Condition& where, const QString& dateCaption, const QString& captionText);

} // namespace queries
