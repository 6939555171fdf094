/*
 * Puts bill lines together in two ways: typed field by field into an open dataset, each posted
 * before the next is appended, or built as finished records for SaveStoredBill to total and store.
 */
#include "tools/demosupport/DemoBills.h"

#include "platform/db/Field.h"

namespace demo
{

void EnterLines(db::DataSet& lines, const QList<std::pair<const char*, const char*>>& codeAndQuantity)
{
    for (const auto& [code, quantity] : codeAndQuantity) {
        lines.append();
        lines.fieldByName(QStringLiteral("GoodsId")).setText(QString::fromLatin1(code));
        lines.edit();
        lines.fieldByName(QStringLiteral("Quantity")).setText(QString::fromLatin1(quantity));
        lines.post();
    }
}

bills::BillRecord StoredRecord(const QString& storage, const StoredLine& line)
{
    bills::BillRecord l;
    l.set(QStringLiteral("GoodsId"), QString::fromLatin1(line.goods));
    l.set(QStringLiteral("StorageNo"), storage);
    l.set(QStringLiteral("Quantity"), line.quantity);
    l.set(QStringLiteral("Price"), line.price);
    // The product is stored unrounded: 3 at 2.5 gives 7.5.
    l.set(QStringLiteral("Sums"), line.quantity * line.price);
    return l;
}

} // namespace demo
