/*
 * Fills the data rows that tell the nine money bills apart. Two builders do the work: one for the
 * bills with their own tables, one for the adjustments that share GoodstzAcct, and each derives
 * some fields from others. Each accessor builds its row on the first call and hands out the same
 * object from then on, so a kind can be recognised by its address, as OtherBillStore does. All
 * gathers the nine and ByModule searches them.
 */
#include "money/other/OtherBillKind.h"

namespace money {

namespace {

using Shape = OtherBillKind::Shape;

// Prefix and TzType stay empty here, which makes isAdjustment false and leaves the number prefix
// to be looked up by master table. The arguments are positional and mostly plain strings, so a
// swapped pair would compile unnoticed.
OtherBillKind items(const char* module, const char* cls, const char* caption, const char* master, const char* detail,
                    const char* word, const char* report, const char* optype, bool in, const char* accountLabel,
                    const char* box, const char* accountTitle, const char* itemTitle, const char* sumTitle)
{
    OtherBillKind k;
    k.ModuleCode = QString::fromUtf8(module);
    k.ClassName = QString::fromUtf8(cls);
    k.Caption = QString::fromUtf8(caption);
    k.MasterTable = QString::fromUtf8(master);
    k.DetailTable = QString::fromUtf8(detail);
    k.LineLayout = k.DetailTable;
    k.ItemWord = QString::fromUtf8(word);
    k.ReportClass = QString::fromUtf8(report);
    // A report class GoodsFare gives the file GoodsFare.rmf.
    k.ReportFile = k.ReportClass + QStringLiteral(".rmf");
    k.Optype = QString::fromUtf8(optype);
    k.Kind = Shape::Items;
    k.MoneyIn = in;
    // Needs MasterTable set above. The expense bill gets false, other income and other expenditure
    // true; the store adds the NoCalcu column to its insert by this flag, and the ledger remark
    // follows it too.
    k.HasNoCalcu = k.MasterTable != QStringLiteral("GoodsFare");
    k.BriefWithRemark = k.HasNoCalcu;
    k.AccountLabel = QString::fromUtf8(accountLabel);
    k.PartnerBox = QString::fromUtf8(box);
    k.AccountMissing = in ? QStringLiteral("请先选择收款帐号,否则不能保存!") : QStringLiteral("请先选择付款帐号,否则不能保存!");
    k.PrintAccountTitle = QString::fromUtf8(accountTitle);
    k.PrintItemTitle = QString::fromUtf8(itemTitle);
    k.PrintSumTitle = QString::fromUtf8(sumTitle);
    return k;
}

// The two flags after the shape are MoneyIn and then SupplierSide. LineLayout is given separately
// because all six kinds share one detail table but have their own line grids.
OtherBillKind adjustment(const char* module, const char* cls, const char* caption, const char* layout,
                         const char* prefix, const char* tztype, const char* word, const char* report, Shape shape,
                         bool in, bool supplier, const char* middle, const char* itemTitle, const char* sumTitle)
{
    OtherBillKind k;
    k.ModuleCode = QString::fromUtf8(module);
    k.ClassName = QString::fromUtf8(cls);
    k.Caption = QString::fromUtf8(caption);
    k.MasterTable = QStringLiteral("GoodstzAcct");
    k.DetailTable = QStringLiteral("DetailtzAcct");
    k.LineLayout = QString::fromUtf8(layout);
    k.Prefix = QString::fromUtf8(prefix);
    k.TzType = QString::fromUtf8(tztype);
    k.ItemWord = QString::fromUtf8(word);
    k.ReportClass = QString::fromUtf8(report);
    k.ReportFile = k.ReportClass + QStringLiteral(".rmf");
    // Built from TzType, so it must follow it: 应收款增加 becomes 调帐:应收款增加 in the ledger.
    k.Optype = QStringLiteral("调帐:") + k.TzType;
    k.Kind = shape;
    k.MoneyIn = in;
    k.SupplierSide = supplier;
    k.PartnerMissing = supplier ? QStringLiteral("请先选择供应商,否则不能保存!") : QStringLiteral("请先选择客户,否则不能保存!");
    k.AccountMissing = QStringLiteral("请先选择收款帐号,否则不能保存!");
    k.BriefMiddle = QString::fromUtf8(middle);
    // Only funds adjustments get account and header-total captions; partner adjustments move no
    // account and leave these empty.
    if (shape == Shape::Funds) {
        k.AccountLabel = in ? QStringLiteral("收款帐户:") : QStringLiteral("支出帐户:");
        k.HeaderTotalLabel = in ? QStringLiteral("收入总额:") : QStringLiteral("支出金额:");
        k.PrintAccountTitle = in ? QStringLiteral("收入帐号") : QStringLiteral("支出帐号");
    }
    k.PrintItemTitle = QString::fromUtf8(itemTitle);
    k.PrintSumTitle = QString::fromUtf8(sumTitle);
    return k;
}

} // namespace

// The static is built once, thread-safely, and lives until the program ends, so references and
// pointers to it stay valid. An expense of 100 lowers its account by 100 and goes to the pay side.
const OtherBillKind& OtherBillKind::Fare()
{
    static const OtherBillKind k = items("FrmOtherFare", "TFrmOtherFare", "费用单", "GoodsFare", "DetailFare", "支出",
                                         "GoodsFare", "费用支出", false, "付款帐户:", "进入往来帐应收款", "付款帐号",
                                         "费用编号", "费用金额");
    return k;
}

// The one bill of the three with MoneyIn set: its account gains the total and its lines go to
// GetSum.
const OtherBillKind& OtherBillKind::Income()
{
    static const OtherBillKind k = items("FrmOtherInCome", "TFrmOtherInCome", "其他收入", "GoodsIncome", "DetailIncome",
                                         "收入", "GoodsInCome", "其他收入", true, "收款帐户:", "进入往来帐应付款",
                                         "收入帐号", "收入编号", "收入金额");
    return k;
}

// Books its money like the expense bill, but also carries the NoCalcu flag and ends its ledger
// texts with the header remark.
const OtherBillKind& OtherBillKind::Outcome()
{
    static const OtherBillKind k = items("FrmOtherOutCome", "TFrmOtherOutCome", "其他支出", "GoodsOutcome",
                                         "DetailOutcome", "支出", "GoodsOutCome", "其他支出", false, "付款帐户:",
                                         "进入往来帐应收款", "支出帐号", "支出编号", "支出金额");
    return k;
}

// A higher receivable goes to the pay side of the ledger, although its lines are picked from the
// 收入 types: ItemWord and MoneyIn are independent settings.
const OtherBillKind& OtherBillKind::AddYs()
{
    static const OtherBillKind k =
        adjustment("FrmOtheraddys", "TFrmOtheraddys", "调帐:应收款增加", "DetailOtheraddys", "GA", "应收款增加", "收入",
                   "GoodsAddys", Shape::Partner, false, false, "】增加应收款,经办人:【", "收入名称", "增加金额");
    return k;
}

// The mirror of AddYs: MoneyIn is set, so the decrease lands in GetSum against the same customer
// side.
const OtherBillKind& OtherBillKind::DecYs()
{
    static const OtherBillKind k =
        adjustment("FrmOtherDecys", "TFrmOtherDecys", "调帐:应收款减少", "DetailOtherDecys", "GC", "应收款减少", "支出",
                   "GoodsDecys", Shape::Partner, true, false, "】减少应收款,经办人:【", "支出名称", "减少金额");
    return k;
}

// For payables the direction turns round: an increase is on the GetSum side, and the partner is a
// supplier.
const OtherBillKind& OtherBillKind::AddYf()
{
    static const OtherBillKind k =
        adjustment("FrmOtherAddyf", "TFrmOtherAddyf", "调帐:应付款增加", "DetailOtheraddyf", "PA", "应付款增加", "支出",
                   "GoodsAddyf", Shape::Partner, true, true, "】增加应付款,经办人:【", "支出名称", "增加金额");
    return k;
}

// A lower payable goes to PaySum. This kind and DecYs are the two the store treats as decreases
// when it looks for settlements.
const OtherBillKind& OtherBillKind::DecYf()
{
    static const OtherBillKind k =
        adjustment("FrmOtherdecyf", "TFrmOtherdecyf", "调帐:应付款减少", "DetailOtherDecyf", "PC", "应付款减少", "收入",
                   "GoodsDecyf", Shape::Partner, false, true, "】减少应付款,经办人:【", "收入名称", "减少金额");
    return k;
}

// Raises the chosen account by the header total. The ledger text of a funds bill is built without
// BriefMiddle, so that argument is empty.
const OtherBillKind& OtherBillKind::AddZj()
{
    static const OtherBillKind k =
        adjustment("FrmOtherAddzj", "TFrmOtherAddzj", "调帐:增加资金", "DetailOtheraddzj", "JA", "资金增加", "收入",
                   "GoodsAddzj", Shape::Funds, true, false, "", "收入编号", "金额");
    return k;
}

// Lowers the chosen account by the header total, and its ledger row goes to PaySum.
const OtherBillKind& OtherBillKind::DecZj()
{
    static const OtherBillKind k =
        adjustment("FrmOtherDeczj", "TFrmOtherDeczj", "调帐:减少资金", "DetailOtherDeczj", "JC", "资金减少", "支出",
                   "GoodsDeczj", Shape::Funds, false, false, "", "支出编号", "金额");
    return k;
}

const QList<const OtherBillKind*>& OtherBillKind::All()
{
    // A new kind has to be added here too, or ByModule will not find it.
    static const QList<const OtherBillKind*> all{&Fare(),  &Income(), &Outcome(), &AddYs(), &DecYs(),
                                                 &AddYf(), &DecYf(),  &AddZj(),   &DecZj()};
    return all;
}

const OtherBillKind* OtherBillKind::ByModule(const QString& moduleCode)
{
    // The comparison ignores case, so frmotherfare finds the expense bill; callers must be ready
    // for nullptr.
    for (const OtherBillKind* k : All())
        if (k->ModuleCode.compare(moduleCode, Qt::CaseInsensitive) == 0) return k;
    return nullptr;
}

} // namespace money
