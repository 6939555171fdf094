/*
 * Lists purchase bills in the source-bill finder and loads what is left to return of one of them.
 * SetupForm puts the caller's supplier into the partner field, ListBills builds one query from
 * either that supplier or the typed conditions, LoadLines reads the lines of a bill, and
 * TakePartner passes the supplier of the selected row back. SupplierId and SupplierName are
 * therefore input before the choice and output after it. The partner and goods fields carry two
 * values each, the visible text and an id in the tooltip, and the conditions read both.
 */
#include "bills/preturn/uFindInbill.h"

#include "bills/base/HeaderPickers.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/db/Condition.h"
#include "platform/ui/DateEdit.h"

#include <QLabel>
#include <QLineEdit>

namespace bills {

TFrmFindInBill::TFrmFindInBill(QWidget* parent)
    : TFrmFindSourceBill(QStringLiteral("FindInBill"), QStringLiteral("FindInBillDlt"), parent)
{
    setObjectName(QStringLiteral("FrmFindInBill"));
    LbObj->setText(QStringLiteral("供应商"));
}

void TFrmFindInBill::SetupForm()
{
    if (!SupplierId.isEmpty()) {
        EditObj->setText(SupplierName);
        EditObj->setToolTip(SupplierId);
    }
    TFrmFindSourceBill::SetupForm();
}

// Without conditions the caller's SupplierId narrows the list. With conditions only the fields
// count, so clearing the supplier field shows the bills of other suppliers too.
void TFrmFindInBill::ListBills(bool withConditions)
{
    QString sql = QStringLiteral("SELECT m.Dates, m.BillNo, m.Supplier, c.Name AS SupplierName, m.TotalSum, m.OriginalNo "
                                 "FROM GoodsIn m LEFT JOIN Client c ON c.Id = m.Supplier "
                                 "WHERE m.Dates >= :d1 AND m.Dates < :d2");
    // The upper bound is the day after Date2 and is excluded: for a range ending on 5 May it is 6
    // May, so a bill stored at 17:30 on 5 May is still found.
    db::Params params{{QStringLiteral(":d1"), Date1->date()}, {QStringLiteral(":d2"), Date2->date().addDays(1)}};
    if (!withConditions) {
        if (!SupplierId.isEmpty()) {
            sql += QStringLiteral(" AND m.Supplier = :s");
            params.append({QStringLiteral(":s"), SupplierId});
        }
    } else {
        const QString number = ed_billno->text().trimmed();
        db::Condition where;
        if (!number.isEmpty())
            where &= db::Condition::contains(QStringLiteral("m.BillNo"), number)
                     || db::Condition::contains(QStringLiteral("m.OriginalNo"), number);
        const QString supplier = EditObj->text().trimmed();
        if (!supplier.isEmpty())
            where &= db::Condition::equals(QStringLiteral("m.Supplier"), EditObj->toolTip())
                     || db::Condition::contains(QStringLiteral("m.Supplier"), supplier)
                     || db::Condition::contains(QStringLiteral("c.Name"), supplier);
        const QString goods = EditGoods->text().trimmed();
        if (!goods.isEmpty()) {
            // The goods test runs inside EXISTS, so a bill with several matching lines is listed
            // once, where a join would repeat it. The brackets around the alternatives keep the
            // BillNo test valid for all three of them.
            const db::Condition line = db::Condition::equals(QStringLiteral("d.GoodsId"), EditGoods->toolTip())
                                       || db::Condition::contains(QStringLiteral("d.GoodsId"), goods)
                                       || db::Condition::contains(QStringLiteral("g.Name"), goods);
            where &= db::Condition(QStringLiteral("EXISTS (SELECT 1 FROM DetailGsIn d LEFT JOIN Goods g ON g.Id = d.GoodsId "
                                                  "WHERE d.BillNo = m.BillNo AND (")
                                       + line.sql() + QStringLiteral("))"),
                                   line.values());
        }
        db::Condition::appendWhere(&sql, &params, where, true);
    }
    sql += QStringLiteral(" ORDER BY m.BillNo DESC");
    ShowBills(sql, params);
}

// A line of 10 for 50.00 with 4 already returned for 20.00 is offered as 6 for 30.00. COALESCE
// matters for lines never returned: a NULL BackQty would make the difference NULL and the WHERE
// would drop the line.
void TFrmFindInBill::LoadLines(const QString& bill)
{
    // What earlier returns took back is not offered again: the quantity and the amount shown are
    // what is left of the line.
    AdoqLines.setSql(
        QStringLiteral("SELECT 0 AS IsSelect, Id AS InLineId, GoodsId, GoodsName, Unit, Model, Standard, StorageNo, "
                       "Quantity - COALESCE(BackQty, 0) AS Quantity, Price, Rebate, TaxRate, "
                       "Sums - COALESCE(BackSum, 0) AS Sums, Factory, Brand, Unit1, QtyRate "
                       "FROM QueryInDlt WHERE BillNo = :b AND Quantity - COALESCE(BackQty, 0) > 0 "
                       "ORDER BY ItemIndex, Id"),
        {{QStringLiteral(":b"), bill}});
    AdoqLines.open();
}

void TFrmFindInBill::SBtObjClick()
{
    pickInto<framework::TFrmFindSupplier>(this, EditObj, [this](framework::TFrmFindSupplier& p) {
        EditObj->setText(p.SelectedName);
        EditObj->setToolTip(p.SelectedId);
    });
}

// With nothing chosen both fields are emptied, so the supplier the caller passed in does not
// remain as if it were a result.
void TFrmFindInBill::TakePartner(bool chosen)
{
    SupplierId = chosen ? AdoqBills.fieldByName(QStringLiteral("Supplier")).asString() : QString();
    SupplierName = chosen ? AdoqBills.fieldByName(QStringLiteral("SupplierName")).asString() : QString();
}

} // namespace bills
