#pragma once
// "销售毛利明细": every sales line and sales-return line of the condition with its gain and gain
// rate, by goods; the drill target of the gain summaries. It opens no bill and drills nowhere.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmOutGainDlt : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmOutGainDlt(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
