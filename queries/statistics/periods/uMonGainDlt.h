#pragma once
// "损益明细": the movements behind one item of the operating result (GainDetail.h) for the
// analysis's period, per bill and day what raises the item and what lowers it, with their sums in
// the footers. Only the operating result opens it; a row opens its bill read-only by the number's
// prefix.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmMonGainDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmMonGainDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    // The movements of the item named by an operating-result label over the period, replacing
    // the rows and the period caption shown.
    void ShowItem(const QString& itemName, const QDate& from, const QDate& to);
};

} // namespace queries
