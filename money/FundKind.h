#pragma once
// What tells a receipt from a payment: its tables, its counterpart column, its open-bill query,
// the goods bills that make such rows themselves, the ledger row's texts and which way the
// account moves. Everything else of the two bills is one rule, so each difference lives here.

#include <QString>

namespace money {

struct FundKind {
    QString MasterTable;    // GoodsGet / GoodsPay
    QString DetailTable;    // DetailGet / DetailPay
    QString PartnerColumn;  // Client / Supplier
    QString OpenBillView;   // QueryGetNot / QueryPayNot
    QString OpeningBillNo;  // 期初欠收 / 期初欠付
    QString AdvanceType;    // the PayType of an order's advance: 预收款 / 预付款
    QString BillTable;      // the goods bill that takes money on itself: GoodsOut / GoodsIn
    QString ReturnTable;    // its return: GoodsOutT / GoodsInT
    QString OrderTable;     // the order whose advance is such a row: GoodsOutOrder / GoodsInOrder
    QString Optype;         // the ledger row's type: 收款单 / 进货付款
    QString DiscountOptype; // the ledger row of the settlement discounts: 收款优惠 / 付款优惠
    bool MoneyIn = true;    // the account rises (receipt) or falls (payment)
    bool AccountOnlyWhenSettling = true; // with isselacct: a receipt settling nothing needs none

    // The texts of the refusals and checks.
    QString MadeByGoodsBillEdit;   // 此单是直接销售收款,不能修改!
    QString MadeByGoodsBillDelete; // 此单是直接销售收款,不能删除!
    QString AdvanceDelete;         // 此单是直接订货收款,不能在这里删除!
    QString MadeByBillEdit;        // 此单为销售单直接收款,不能修改!
    QString MadeByReturnEdit;      // 此单为销售退货单直接退款,不能修改!
    QString PartnerMissing;        // 请输入客户编码,否则不能保存!
    QString AmountMissing;         // 请输入收款金额,否则不能保存!
    QString AccountMissing;        // 请先选择收款帐号,否则不能保存!

    // "【account】收到【client】款 :clerk:remarks" and its payment twin.
    QString LedgerBrief(const QString& account, const QString& partnerName, const QString& clerkName,
                        const QString& remarks) const;

    static const FundKind& Receipt();
    static const FundKind& Payment();
};

} // namespace money
