/*
 * Builds the table of money-bill kinds and the column names and SQL texts derived from an entry.
 * type() fills in what all kinds have, then fund() or other() attaches the money kind that decides
 * how the bill posts; the bank bill gets neither. Audit and reversal ask the entry for tables,
 * columns and statements, so a kind is described in one place.
 */
#include "ledgers/browsers/MoneyBillTypes.h"

#include "ledgers/browsers/uBillListCond.h"
#include "money/FundKind.h"
#include "money/other/OtherBillKind.h"

#include <stdexcept>

namespace ledgers {

namespace {

using K = MoneyBillKind;
using framework::MakeConditionDialog;
using money::OtherBillKind;

MoneyBillType type(K kind, const char* item, const char* caption, const char* master, const char* detail,
                   const char* masterLayout, const char* detailLayout, const char* module,
                   framework::ConditionDialogMaker dialog)
{
    // The item and caption hold Chinese text and need UTF-8; the table, layout and module names
    // are plain ASCII, for which Latin-1 is enough.
    MoneyBillType t;
    t.Kind = kind;
    t.Item = QString::fromUtf8(item);
    t.Caption = QStringLiteral("单据查询--") + QString::fromUtf8(caption);
    t.MasterTable = QString::fromLatin1(master);
    t.DetailTable = QString::fromLatin1(detail);
    t.MasterLayout = QString::fromLatin1(masterLayout);
    t.DetailLayout = QString::fromLatin1(detailLayout);
    t.BillModule = QString::fromLatin1(module);
    t.Dialog = dialog;
    return t;
}

MoneyBillType fund(MoneyBillType t, const money::FundKind& kind)
{
    // Only the address is kept, so the kind passed in must live as long as the table does.
    t.Fund = &kind;
    return t;
}

MoneyBillType other(MoneyBillType t, const OtherBillKind& kind)
{
    t.Other = &kind;
    t.Prefix = kind.Prefix;
    return t;
}

} // namespace

const QList<MoneyBillType>& MoneyBillTypes()
{
    using money::FundKind;
    // Built on the first call and kept until the program ends, so a reference to an entry, such as
    // the one MoneyBillAudit stores, stays valid. The six adjustment kinds at the end share
    // GoodstzAcct and DetailtzAcct, and the number's prefix tells their bills apart.
    static const QList<MoneyBillType> types = {
        fund(type(K::Receipt, "收款单", "收款单", "GoodsGet", "DetailGet", "GoodsGet", "DetailGet1", "FrmFundGet",
                  MakeConditionDialog<TFrmGetCondDlt1>),
             FundKind::Receipt()),
        fund(type(K::Payment, "付款单", "付款单", "GoodsPay", "DetailPay", "GoodsPay", "DetailPay1", "FrmFundPay",
                  MakeConditionDialog<TFrmPayCondDlt1>),
             FundKind::Payment()),
        other(type(K::Fare, "费用单", "费用单", "GoodsFare", "DetailFare", "GoodsFare", "DetailFare", "FrmOtherFare",
                   MakeConditionDialog<TFrmFareCondDlt1>),
              OtherBillKind::Fare()),
        other(type(K::Income, "其他收入", "其他收入单", "GoodsIncome", "DetailIncome", "GoodsIncome", "DetailIncome",
                   "FrmOtherInCome", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::Income()),
        other(type(K::Outcome, "其他支出", "其他支出单", "GoodsOutcome", "DetailOutcome", "GoodsOutcome",
                   "DetailOutcome", "FrmOtherOutCome", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::Outcome()),
        type(K::Bank, "银行存取款", "银行存取款", "GoodsBank", "", "QryOtherBankDlt", "", "FrmOtherBank",
             MakeConditionDialog<TFrmBankCond>),
        other(type(K::AddYs, "应收款增加", "应收款增加", "GoodstzAcct", "DetailtzAcct", "GoodsOtherAddys",
                   "DetailOtheraddys", "FrmOtheraddys", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::AddYs()),
        other(type(K::DecYs, "应收款减少", "应收款减少", "GoodstzAcct", "DetailtzAcct", "GoodsOtherDecys",
                   "DetailOtherDecys", "FrmOtherDecys", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::DecYs()),
        other(type(K::AddYf, "应付款增加", "应付款增加", "GoodstzAcct", "DetailtzAcct", "GoodsOtherAddyf",
                   "DetailOtheraddyf", "FrmOtherAddyf", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::AddYf()),
        other(type(K::DecYf, "应付款减少", "应付款减少", "GoodstzAcct", "DetailtzAcct", "GoodsOtherDecyf",
                   "DetailOtherDecyf", "FrmOtherdecyf", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::DecYf()),
        other(type(K::AddZj, "资金增加", "资金增加", "GoodstzAcct", "DetailtzAcct", "GoodsOtherAddzj",
                   "DetailOtheraddzj", "FrmOtherAddzj", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::AddZj()),
        other(type(K::DecZj, "资金减少", "资金减少", "GoodstzAcct", "DetailtzAcct", "GoodsOtherDeczj",
                   "DetailOtherDeczj", "FrmOtherDeczj", MakeConditionDialog<TFrmInComeCondDlt1>),
              OtherBillKind::DecZj()),
    };
    return types;
}

const MoneyBillType& MoneyBillTypeOf(MoneyBillKind kind)
{
    for (const MoneyBillType& t : MoneyBillTypes())
        if (t.Kind == kind) return t;
    // Reached only when an enum value has no entry in the table, so a new kind has to be added to
    // both.
    throw std::logic_error("unknown money-bill kind");
}

QString MoneyBillType::PartnerColumn() const
{
    // Every kind but the bank bill has a partner column, even where the bill may leave it unused,
    // because MasterSelect joins on it.
    if (Kind == K::Payment) return QStringLiteral("Supplier");
    return isBank() ? QString() : QStringLiteral("Client");
}

QString MoneyBillType::PartnerNameColumn() const
{
    if (Kind == K::Payment) return QStringLiteral("SupplierName");
    return isBank() ? QString() : QStringLiteral("ClientName");
}

QString MoneyBillType::CheckColumn() const
{
    return Fund || isBank() ? QStringLiteral("Checkstr") : QStringLiteral("CheckStr");
}

QString MoneyBillType::AmountColumn() const
{
    // The reversal reads and negates these same columns by name, so a change here has to be
    // matched there.
    if (Fund) return QStringLiteral("PaySum");
    return isBank() ? QStringLiteral("Sums") : QStringLiteral("FareSum");
}

QString MoneyBillType::MasterSelect() const
{
    // Read through QueryBank, although MasterTable is GoodsBank. The alias a is kept, so a
    // condition on a.FundBillNo fits this statement too.
    if (isBank()) return QStringLiteral("SELECT a.* FROM QueryBank a");
    // Suppliers are rows of Client as clients are.
    return QStringLiteral("SELECT a.*, COALESCE(c.Name, '') AS %2, COALESCE(d.Name, '') AS ClerkName FROM %1 a "
                          "LEFT JOIN Client c ON c.Id = a.%3 LEFT JOIN Operationer d ON d.Id = a.Clerk")
        .arg(MasterTable, PartnerNameColumn(), PartnerColumn());
}

// A prefix has to be exactly two characters long, or the comparison matches no bill. A kind
// without one gets an empty condition.
db::Condition MoneyBillType::Fixed() const
{
    // The prefix compared as two characters, not as a pattern over the number's key: a month's
    // listing stays on the date index.
    return Prefix.isEmpty() ? db::Condition()
                            : db::Condition(QStringLiteral("substr(a.FundBillNo, 1, 2) = ?"), {Prefix});
}

QString MoneyBillType::LineSelect() const
{
    // The empty text is not a statement to run, which is why StoredLines asks hasLines first.
    if (!hasLines()) return QString();
    return QStringLiteral("SELECT * FROM %1 WHERE FundBillNo = :FundBillNo ORDER BY Id").arg(DetailTable);
}

} // namespace ledgers
