/*
 * Maps a price index to its column and captions, turns the price list's boxes into one condition,
 * and builds the two UPDATE statements on Goods. Column names come from the fixed table, while
 * values typed by the user are bound as parameters. The index is the shared key: dialogs, list and
 * statements all refer to a price by its position in that table.
 */
#include "framework/pricechanges/GoodsPrices.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace framework
{

namespace
{

struct PriceNames {
    const char* column;
    const char* title;
    const char* label;
    const char* baseItem;
};

// The order is the index itself; moving an entry changes which column a dialog row writes.
const PriceNames Prices[GoodsPriceCount] = {
    {"InPrice", "进货参考价", "进货价=", "进货价"},
    {"SinglePrice", "零售参考价", "零售价=", "零售价"},
    {"BatchPrice", "批发参考价", "批发价=", "批发价"},
    {"SalePrice1", "销售参考价1", "销价1=", "销售价1"},
    {"SalePrice2", "销售参考价2", "销价2=", "销售价2"},
};

const PriceNames& price(int index)
{
    // Also guards the batch rows, whose target and base pass through here before they become SQL
    // text.
    if (index < 0 || index >= GoodsPriceCount) throw db::DbError(QStringLiteral("非法的价格序号: %1").arg(index));
    return Prices[index];
}

} // namespace

QString GoodsPriceColumn(int index)
{
    return QString::fromLatin1(price(index).column);
}

QString GoodsPriceTitle(int index)
{
    return QString::fromUtf8(price(index).title);
}

QString GoodsPriceLabel(int index)
{
    return QString::fromUtf8(price(index).label);
}

QString GoodsPriceBaseItem(int index)
{
    return QString::fromUtf8(price(index).baseItem);
}

PriceListFilter PriceListFilter::fromBoxes(const QString& code, const QString& name, const QString& categoryText,
                                           const QString& categoryKey)
{
    // The first filled box wins: with both code and name given, the name is ignored.
    if (!code.isEmpty()) return {Kind::Code, code};
    if (!name.isEmpty()) return {Kind::Name, name};
    if (!categoryText.isEmpty()) return {Kind::Category, categoryKey};
    return {};
}

db::Condition PriceListFilter::condition() const
{
    switch (kind) {
    case Kind::None:
        break;
    case Kind::Code:
        return db::Condition::contains(QStringLiteral("Id"), value);
    case Kind::Name:
        return db::Condition::contains(QStringLiteral("Name"), value);
    case Kind::Category:
        return db::Condition::startsWith(QStringLiteral("SortCode"), value);
    }
    return db::Condition();
}

int ChangeSinglePrices(db::Query& command, const QString& goodsId, const std::array<double, GoodsPriceCount>& prices)
{
    QStringList sets;
    db::Params params;
    for (int i = 0; i < GoodsPriceCount; ++i) {
        const QString name = QStringLiteral(":p") + QString::number(i);
        sets << GoodsPriceColumn(i) + QStringLiteral(" = ") + name;
        params.append({name, prices[size_t(i)]});
    }
    params.append({QStringLiteral(":id"), goodsId});
    command.setSql(QStringLiteral("UPDATE Goods SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE Id = :id"),
                   params);
    return command.execSql();
}

int ChangeBatchPrices(db::Query& command, const QList<BatchPriceRow>& rows, const PriceListFilter& filter,
                      int priceDecimals)
{
    // Without a row the SET list would be empty and the statement invalid.
    if (rows.isEmpty()) return 0;
    QStringList sets;
    db::Params params{{QStringLiteral(":decimals"), priceDecimals}};
    for (int i = 0; i < rows.size(); ++i) {
        const BatchPriceRow& row = rows[i];
        // Numbered by row and not by price index, so each factor has its own parameter. A first
        // row with target 1, base 0 and factor 1.2 gives SinglePrice = RoundEven(InPrice * :f0,
        // :decimals) with :f0 bound to 1.2.
        const QString factor = QStringLiteral(":f") + QString::number(i);
        sets << GoodsPriceColumn(row.target) + QStringLiteral(" = RoundEven(") + GoodsPriceColumn(row.base) +
                    QStringLiteral(" * ") + factor + QStringLiteral(", :decimals)");
        params.append({factor, row.factor});
    }
    QString sql = QStringLiteral("UPDATE Goods SET ") + sets.join(QStringLiteral(", "));
    // Adds the filter's text and its parameters together; Kind::None supplies an empty condition,
    // so the update then covers all goods.
    db::Condition::appendWhere(&sql, &params, filter.condition());
    command.setSql(sql, params);
    return command.execSql();
}

} // namespace framework
