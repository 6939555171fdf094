#pragma once
// "费用类型汇总" (FrmFareZong): the expense lines of a period summed per expense item; "查看明细"
// drills into the item's lines in "费用明细帐". Its grid has no double-click action.

#include "framework/bases/DescribedQuery.h"

namespace queries {

class TFrmFareZong : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmFareZong(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();
};

} // namespace queries
