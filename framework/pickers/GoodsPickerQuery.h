#pragma once
// What the two goods pickers list: the rows of the goods view QueryGoods (read from its tables)
// for a search mode, a typed text, a category, the caller's storage and the account's row limit,
// with every value bound. The typed text is matched literally (quotes, '%' and '_' included).
//
// What it keeps true:
// - Stopped goods are never listed; service goods ("服务/劳务") are left out when asked.
// - The row limit (the account's GoodsQty) takes the first rows in the order of the order
//   column, after the conditions; ties are broken by the code so that the same search always
//   lists the same rows.
// - The stock column is the stock summed over the given storage, or over every storage when none
//   is given, 0 where there is no stock row. It is summed only for the rows listed, as the
//   category name is looked up only for them, so a search costs the same whether the goods lie
//   in one storage or in twenty.
// - One row per goods item: the code is unique, so the view's rows need no grouping.

#include "platform/db/Condition.h"

#include <QString>

namespace db
{
class Query;
}

namespace framework
{

// The remembered search mode of both goods pickers lives in ModuleTable.OrderNo of this row.
inline constexpr const char* GoodsPickerModeRow = "FrmFindGoods";

// The search modes, the items of the pickers' mode box in this order.
enum class GoodsSearchMode {
    CodeName = 0,      // 按编码名称查
    ModelStandard = 1, // 按型号规格查
    ShortCode = 2,     // 按简码查
    Factory = 3,       // 按产地查
    Supplier = 4,      // 按供应商查
    Positions = 5,     // 按货位查
    Remarks = 6,       // 按备注查
};
inline constexpr int GoodsSearchModeCount = 7;

// The captions of the mode box, in mode order.
QStringList GoodsSearchModeCaptions();
// The condition a mode puts on the typed text; none for an empty text. An unknown mode counts as
// mode 0.
db::Condition GoodsModeCondition(int mode, const QString& text);
// The column a mode orders the list by. The remarks mode orders by the code: the remarks are not
// among the listed columns, and a list ordered by a column nobody sees looks unordered.
QString GoodsModeOrderColumn(int mode);
// The column F6 re-sorts the shown rows by in a mode.
QString GoodsF6Column(int mode);
// The trade bills (purchase and sales bills, their returns and orders) may carry service goods;
// every other caller of the bill-line picker does not list them.
bool CallerMayCarryServiceGoods(const QString& callerModule);

struct GoodsPickerQuery {
    // The bill-line picker's list: the tick column IsSelect and the stock column Quantity.
    bool withStock = false;
    // With stock: the storage whose stock is summed; empty for every storage.
    QString storageNo;
    bool hideServiceGoods = false;
    // The row limit; 0 or less lists every row.
    int limit = 0;
    QString orderColumn = QStringLiteral("Id");
    // Conditions on the goods columns (category, typed text); empty when none.
    db::Condition where;

    // The statement with its parameters, ready to open.
    void applyTo(db::Query& query) const;
    QString sql(db::Params* params) const;
};

} // namespace framework
