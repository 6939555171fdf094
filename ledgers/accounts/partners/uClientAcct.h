#pragma once
// "单位往来对账": the dealings with partners over a period, to be compared item by item with
// their own records, each item with its reconciliation mark Isdz. By bill ("按单据") one row per
// money-ledger row, the mark on that row; by goods detail ("按商品明细") one row per bill line,
// bill discount or other ledger movement (QueryClientAcctdlt), the mark on the line, the bill or
// the ledger row behind it. A click in the Isdz column turns the mark over by one bound
// single-row update and lists again on the same row; the marks of the two modes are separate.

#include "framework/bases/DescribedQuery.h"

class QRadioButton;

namespace ledgers {

class TFrmClientAcct : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmClientAcct(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // The query of the current mode under the window's condition.
    void RunFirstStatement() override;
    // " 查询(&F)": the dialog, its storage row shown in the goods-detail mode.
    void BtFindClick() override;
    // Either radio button: the mode's layout and source, the query again.
    void Rb1Click();
    // A click in the Isdz column: the mark of the current item turned over.
    void DBGridEh1CellClick(const QString& field);

    bool ByGoodsDetail() const;

    QRadioButton* Rb1;
    QRadioButton* Rb2;

private:
    // The table and key the current row's mark lives in, as one update.
    void toggleMark();

    db::Condition m_storage;
};

} // namespace ledgers
