#pragma once
// The movements behind one row of "客户/员工利润分析": every movement of the row's client or clerk
// in the period of the analysis, with what it adds to the profit and what it takes from it; its
// "查看单据(&L)" opens the movement's bill read-only by the bill's prefix (receipts, payments and
// adjustments open nothing). It has no query of its own: the analysis fills it.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutGainStatDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGainStatDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // The movements of `column` (Client or Clerk) equal to `code` from `from` to `to`.
    void ShowMovements(const QDate& from, const QDate& to, const QString& column, const QString& code,
                       const QString& caption);
};

} // namespace queries
