/*
 * Holds the two fixed descriptions, receipt and payment, and composes the ledger text from them.
 * Code that handles both bills takes one of them by const reference and reads its tables, texts
 * and switches instead of branching on the kind. A new field therefore has to be filled in both
 * builders, or one kind silently runs with the default.
 */
#include "money/FundKind.h"

namespace money {

QString FundKind::LedgerBrief(const QString& account, const QString& partnerName, const QString& clerkName,
                              const QString& remarks) const
{
    // MoneyIn picks the wording. With account A1, partner P, clerk C and remarks R a receipt gives
    // "【A1】收到【P】款 :C:R"; the payment text has no blank before the first colon. Empty remarks leave
    // the closing colon in place.
    const QString middle = MoneyIn ? QStringLiteral("】收到【") : QStringLiteral("】付款给【");
    const QString tail = MoneyIn ? QStringLiteral("】款 :") : QStringLiteral("】款:");
    return QStringLiteral("【") + account + middle + partnerName + tail + clerkName + QLatin1Char(':') + remarks;
}

const FundKind& FundKind::Receipt()
{
    // The lambda runs once, on the first call, and the object lives until the program ends.
    // FundBillStore keeps only a reference to its kind, so it relies on this lifetime.
    static const FundKind k = [] {
        FundKind r;
        r.MasterTable = QStringLiteral("GoodsGet");
        r.DetailTable = QStringLiteral("DetailGet");
        // OpenBillList uses this column on the open-bill view and on the master table alike, so
        // both must carry it under the same name.
        r.PartnerColumn = QStringLiteral("Client");
        r.OpenBillView = QStringLiteral("QueryGetNot");
        // OpenBillList::Load recognises the opening row by comparing BillNo with this text, so it
        // must match what the view delivers exactly; otherwise an opening credit would no longer
        // be held back.
        r.OpeningBillNo = QStringLiteral("期初欠收");
        r.AdvanceType = QStringLiteral("预收款");
        r.BillTable = QStringLiteral("GoodsOut");
        r.ReturnTable = QStringLiteral("GoodsOutT");
        r.OrderTable = QStringLiteral("GoodsOutOrder");
        r.Optype = QStringLiteral("收款单");
        r.DiscountOptype = QStringLiteral("收款优惠");
        r.MoneyIn = true;
        r.AccountOnlyWhenSettling = true;
        r.MadeByGoodsBillEdit = QStringLiteral("此单是直接销售收款,不能修改!");
        r.MadeByGoodsBillDelete = QStringLiteral("此单是直接销售收款,不能删除!");
        r.AdvanceDelete = QStringLiteral("此单是直接订货收款,不能在这里删除!");
        r.MadeByBillEdit = QStringLiteral("此单为销售单直接收款,不能修改!");
        r.MadeByReturnEdit = QStringLiteral("此单为销售退货单直接退款,不能修改!");
        r.PartnerMissing = QStringLiteral("请输入客户编码,否则不能保存!");
        r.AmountMissing = QStringLiteral("请输入收款金额,否则不能保存!");
        r.AccountMissing = QStringLiteral("请先选择收款帐号,否则不能保存!");
        return r;
    }();
    return k;
}

// The payment twin fills the same fields as Receipt, so the two can be compared row by row.
const FundKind& FundKind::Payment()
{
    static const FundKind k = [] {
        FundKind p;
        p.MasterTable = QStringLiteral("GoodsPay");
        p.DetailTable = QStringLiteral("DetailPay");
        p.PartnerColumn = QStringLiteral("Supplier");
        p.OpenBillView = QStringLiteral("QueryPayNot");
        p.OpeningBillNo = QStringLiteral("期初欠付");
        p.AdvanceType = QStringLiteral("预付款");
        p.BillTable = QStringLiteral("GoodsIn");
        p.ReturnTable = QStringLiteral("GoodsInT");
        p.OrderTable = QStringLiteral("GoodsInOrder");
        p.Optype = QStringLiteral("进货付款");
        p.DiscountOptype = QStringLiteral("付款优惠");
        p.MoneyIn = false;
        // False makes CheckFundBill ask for an account whatever is allocated, and makes
        // CheckAdvanceSettlement look at the amount instead of the allocated sum.
        p.AccountOnlyWhenSettling = false;
        p.MadeByGoodsBillEdit = QStringLiteral("此单是直接进货付款,不能修改!");
        p.MadeByGoodsBillDelete = QStringLiteral("此单是直接进货付款,不能删除!");
        p.AdvanceDelete = QStringLiteral("此单是直接订货付款,不能在这里删除!");
        p.MadeByBillEdit = QStringLiteral("此单为进货单直接付款,不能修改!");
        p.MadeByReturnEdit = QStringLiteral("此单为进货退货单直接退款,不能修改!");
        p.PartnerMissing = QStringLiteral("请输入供应商,否则不能保存!");
        p.AmountMissing = QStringLiteral("请输入付款金额,否则不能保存!");
        p.AccountMissing = QStringLiteral("请先选择付款帐号,否则不能保存!");
        return p;
    }();
    return k;
}

} // namespace money
