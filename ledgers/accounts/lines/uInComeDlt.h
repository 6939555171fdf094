#pragma once
// "其他收支帐" (FrmInComeDlt): the lines of other income and other expenditure bills together,
// the income amount in Itemsum and the expenditure amount in Itemsumz, both summed; a line opens
// its bill read-only by the number's prefix (QS income, QZ expenditure).

#include "framework/bases/DescribedQuery.h"

namespace ledgers {

class TFrmInComeDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmInComeDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace ledgers
