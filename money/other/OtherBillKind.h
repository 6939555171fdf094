#pragma once
// The nine item-line money bills as data: the expense bill, other income, other expenditure and
// the six adjustments of receivables, payables and funds. Everything in which they differ (tables,
// number prefix, direction of the money, what the counterpart is, the ledger texts, captions and
// print titles) lives in one row per bill, so the one store and the one window serve all nine.
//
// What it keeps true:
// - The six adjustments share GoodstzAcct and are told apart by their fixed number prefix and
//   tztype; the other three take their prefix from BillType by their master table.
// - MoneyIn says on which side of the ledger a bill writes (GetSum) and which way it moves its
//   account; a bill without an account (receivable and payable adjustments) never moves one.

#include <QList>
#include <QString>

namespace money {

struct OtherBillKind {
    enum class Shape {
        Items,   // expense, other income, other expenditure: an account and one ledger row per line
        Partner, // receivable and payable adjustments: a partner and one ledger row per bill
        Funds,   // funds adjustments: an account, a header total and one ledger row per bill
    };

    QString ModuleCode;  // FrmOtherFare ...
    QString ClassName;   // TFrmOtherFare ...
    QString Caption;     // the caption label: "费用单", "调帐:应收款增加" ...
    QString MasterTable;
    QString DetailTable;
    QString LineLayout;  // TableStructure code of the line grid
    QString Prefix;      // the fixed prefix of an adjustment; empty: BillType's of the master table
    QString TzType;      // tztype of an adjustment; empty for the other three
    QString ItemWord;    // "收入" / "支出": the type filter of the item picker
    QString ReportFile;
    QString ReportClass;
    QString Optype;
    Shape Kind = Shape::Items;
    bool MoneyIn = false;      // GetSum side; an account gains the amount
    bool SupplierSide = false; // the partner of a payable adjustment is a supplier
    bool HasNoCalcu = false;   // "非经营核算项目"
    bool BriefWithRemark = false; // item bills whose ledger text ends with the header remark
    QString AccountLabel;      // "付款帐户:" ...
    QString PartnerBox;        // caption of the partner box of the three item bills
    QString AccountMissing;    // with isselacct, no account
    QString PartnerMissing;    // receivable/payable adjustments without their partner
    QString BriefMiddle;       // "】增加应收款,经办人:【" ...
    QString HeaderTotalLabel;  // funds adjustments: "收入总额:" / "支出金额:"
    QString PrintAccountTitle; // "付款帐号", "收入帐号", "支出帐号"
    QString PrintItemTitle;    // "费用编号", "收入名称" ...
    QString PrintSumTitle;     // "费用金额", "增加金额" ...

    bool movesAccount() const { return Kind != Shape::Partner; }
    bool isAdjustment() const { return !TzType.isEmpty(); }

    static const OtherBillKind& Fare();
    static const OtherBillKind& Income();
    static const OtherBillKind& Outcome();
    static const OtherBillKind& AddYs();
    static const OtherBillKind& DecYs();
    static const OtherBillKind& AddYf();
    static const OtherBillKind& DecYf();
    static const OtherBillKind& AddZj();
    static const OtherBillKind& DecZj();
    static const QList<const OtherBillKind*>& All();
    // The kind of a module code compared without regard to case; nullptr for none.
    static const OtherBillKind* ByModule(const QString& moduleCode);
};

} // namespace money
