/*
 * Copies a recipe's header into the master record, completes each line, and offers a separate
 * check to run beforehand. The write methods validate nothing and the check does not call them, so
 * the caller has to fill Header and pass CheckMixBill before it saves.
 */
#include "stock/MixBillRules.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

namespace stock {

using bills::BillRecord;
using bills::BillWrite;

void MixBillRules::WriteMaster(BillWrite& w)
{
    BillRecord& m = w.Master;
    m.set(QStringLiteral("ProcGoodsId"), Header.ProcGoodsId);
    m.set(QStringLiteral("Operationer"), Header.Operationer);
    m.set(QStringLiteral("Dates"), db::dateToSql(Header.Dates));
    m.set(QStringLiteral("OriginalNo"), Header.OriginalNo);
    m.set(QStringLiteral("Remark"), Header.Remark);
    // Taken from the session and not from Header, so an edit records the user who saves it,
    // whatever Operationer says.
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("ProcQty"), Header.ProcQty);
    m.set(QStringLiteral("TotalSum"), Header.TotalSum);
}

void MixBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), Header.StorageNo);
    // Overwrites the number the line carried, so the stored order follows the save's own count.
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
}

// Stops at the first rule that fails, after telling the clerk, and asks the database only once the
// header and line list have passed. When B1 is edited and it alone holds product P, the query
// counts 0 and the save goes on; if B2 holds P, it counts 1 and the recipe is refused.
bool CheckMixBill(db::Connection& c, const MixBillHeader& header, const QString& storedBillNo,
                  const QList<BillRecord>& lines)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    auto refuse = [](const QString& text) {
        core::ShowInfo(text);
        return false;
    };
    // Without a valid start date this test is skipped; a recipe dated on the start date itself
    // passes.
    if (s.StartDate.isValid() && header.Dates < s.StartDate) return refuse(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (header.ProcGoodsId.trimmed().isEmpty()) return refuse(QStringLiteral("输入成品编码,否则不能保存!"));
    if (lines.isEmpty()) return refuse(QStringLiteral("输入表格明细数据,否则不能保存!"));
    // An edit may keep its own product; only another recipe holding it refuses.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM GoodsMix WHERE ProcGoodsId = :p AND BillNo <> :b"),
                 {{QStringLiteral(":p"), header.ProcGoodsId}, {QStringLiteral(":b"), storedBillNo}})
            .toInt() > 0)
        return refuse(QStringLiteral("此成品已有配料单!"));
    for (const BillRecord& line : lines)
        if (line.number(QStringLiteral("Quantity")) == 0) {
            ui::showError(line.text(QStringLiteral("GoodsId")) + QStringLiteral("数量为零,不能存盘!"));
            return false;
        }
    return true;
}

} // namespace stock
