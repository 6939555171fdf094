/*
 * Opens a stored bill for reading, given its number and the prefix of its kind. A static table
 * pairs each prefix with a window class, a module, a master table and a function that shows the
 * window and loads the bill. The overload taking an opener's settings first resolves the number to
 * a prefix and options, turns away kinds that only a fixed list may open, and hands over to the
 * other overload. That one looks the prefix up again, checks the browse right on its module and
 * calls the table's function.
 */
#include "ledgers/browsers/ReadOnlyBillView.h"

#include "bills/base/ReadOnlyOpening.h"
#include "bills/preturn/uBillInT.h"
#include "bills/purchase/uBillIn.h"
#include "core/uDMData.h"
#include "core/uMain.h"
#include "money/other/uOtherAddyf.h"
#include "money/other/uOtherBank.h"
#include "money/other/uOtherDecyf.h"
#include "money/other/uOtherDecys.h"
#include "money/other/uOtherFare.h"
#include "money/other/uOtherInCome.h"
#include "money/other/uOtherOutCome.h"
#include "money/other/uOtheraddys.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "sales/orders/uOrderIn.h"
#include "sales/orders/uOrderOut.h"
#include "sales/sreturn/uBillOutT.h"
#include "sales/uBillOut.h"
#include "stock/count/uBillChgPrice.h"
#include "stock/count/uBillCheck.h"
#include "stock/production/uBillComb.h"
#include "stock/uBillMatIn.h"
#include "stock/uBillMatOut.h"
#include "stock/uBillMove.h"
#include "stock/uBillOtherIn.h"
#include "stock/uBillOtherOut.h"
#include "stock/uBillProdIn.h"

namespace ledgers {

namespace {

using framework::ReadOnlyOptions;

// The window class is the template argument, so each instance is a plain function whose address
// fits BillKind::open. The free function bills::OpenReadOnly does the loading on the window just
// shown.
template <typename W> bool openGoodsBill(const QString& number, const ReadOnlyOptions& options)
{
    return bills::OpenReadOnly(*core::ShowMdiChild<W>(), number, options);
}

// Unlike a goods window, the money window carries out the opening itself, so W must have a
// ShowReadOnly that takes the options.
template <typename W> bool openMoneyBill(const QString& number, const ReadOnlyOptions& options)
{
    return core::ShowMdiChild<W>()->ShowReadOnly(number, options);
}

// The transfer window has no cancel, no lines and no print data to prepare: its own opening.
bool openBankBill(const QString& number, const ReadOnlyOptions&)
{
    return core::ShowMdiChild<money::TFrmOtherBank>()->ShowReadOnly(number);
}

BillKind kind(const char* prefix, const char* window, const char* module, const char* master, BillFamily family,
              bool (*open)(const QString&, const ReadOnlyOptions&), bool fixedOnly = false)
{
    // The order differs from the parameters: BillKind holds fixedOnly before open, while the
    // parameter comes last because it has a default. The braces fill the fields by position, so a
    // field added in the middle of BillKind must be added here too.
    return BillKind{QString::fromLatin1(prefix), QString::fromLatin1(window), QString::fromLatin1(module),
                    QString::fromLatin1(master),  family, fixedOnly, open};
}

} // namespace

const QList<BillKind>& BillKinds()
{
    using F = BillFamily;
    // Built on the first call and not changed afterwards, so the pointers FindBillKind gives out
    // into it stay valid. GA, GC, PA and PC share GoodstzAcct, so the prefix identifies a kind and
    // the master table alone does not.
    static const QList<BillKind> kinds = {
        kind("PD", "TFrmBillCheck", "FrmBillCheck", "GoodsCheck", F::Goods, openGoodsBill<stock::TFrmBillCheck>),
        kind("TJ", "TFrmBillChgPrice", "FrmBillChgPrice", "GoodsChgPrice", F::Goods,
             openGoodsBill<stock::TFrmBillChgPrice>),
        kind("JH", "TFrmBillIn", "FrmBillIn", "GoodsIn", F::Goods, openGoodsBill<bills::TFrmBillIn>),
        kind("JT", "TFrmBillInT", "FrmBillInT", "GoodsInT", F::Goods, openGoodsBill<bills::TFrmBillInT>),
        kind("DB", "TFrmBillMove", "FrmBillMove", "GoodsMove", F::Goods, openGoodsBill<stock::TFrmBillMove>),
        kind("QJ", "TFrmBillOtherIn", "FrmBillOtherIn", "GoodsOtherIn", F::Goods, openGoodsBill<stock::TFrmBillOtherIn>),
        kind("QC", "TFrmBillOtherOut", "FrmBillOtherOut", "GoodsOtherOut", F::Goods,
             openGoodsBill<stock::TFrmBillOtherOut>),
        kind("XS", "TFrmBillOut", "FrmBillOut", "GoodsOut", F::Goods, openGoodsBill<sales::TFrmBillOut>),
        kind("XT", "TFrmBillOutT", "FrmBillOutT", "GoodsOutT", F::Goods, openGoodsBill<sales::TFrmBillOutT>),
        kind("LC", "TFrmBillMatOut", "FrmBillMatOut", "GoodsMatOut", F::Goods, openGoodsBill<stock::TFrmBillMatOut>),
        kind("LR", "TFrmBillMatIn", "FrmBillMatIn", "GoodsMatIn", F::Goods, openGoodsBill<stock::TFrmBillMatIn>),
        kind("CR", "TFrmBillProdIn", "FrmBillProdIn", "GoodsProdIn", F::Goods, openGoodsBill<stock::TFrmBillProdIn>),
        kind("XD", "TFrmOrderOut", "FrmOrderOut", "GoodsOutOrder", F::Goods, openGoodsBill<sales::TFrmOrderOut>),
        kind("JD", "TFrmOrderIn", "FrmOrderIn", "GoodsInOrder", F::Goods, openGoodsBill<sales::TFrmOrderIn>),
        kind("ZC", "TFrmBillComb", "FrmBillComb", "GoodsComb", F::Goods, openGoodsBill<stock::TFrmBillComb>, true),
        kind("SK", "TFrmFundGet", "FrmFundGet", "GoodsGet", F::Receipt, openMoneyBill<money::TFrmFundGet>),
        kind("FK", "TFrmFundPay", "FrmFundPay", "GoodsPay", F::Receipt, openMoneyBill<money::TFrmFundPay>),
        kind("FY", "TFrmOtherFare", "FrmOtherFare", "GoodsFare", F::Items, openMoneyBill<money::TFrmOtherFare>),
        kind("QS", "TFrmOtherInCome", "FrmOtherInCome", "GoodsIncome", F::Items, openMoneyBill<money::TFrmOtherInCome>),
        kind("QZ", "TFrmOtherOutCome", "FrmOtherOutCome", "GoodsOutcome", F::Items,
             openMoneyBill<money::TFrmOtherOutCome>),
        kind("GA", "TFrmOtheraddys", "FrmOtheraddys", "GoodstzAcct", F::Items, openMoneyBill<money::TFrmOtheraddys>),
        kind("GC", "TFrmOtherDecys", "FrmOtherDecys", "GoodstzAcct", F::Items, openMoneyBill<money::TFrmOtherDecys>),
        kind("PA", "TFrmOtherAddyf", "FrmOtherAddyf", "GoodstzAcct", F::Items, openMoneyBill<money::TFrmOtherAddyf>),
        kind("PC", "TFrmOtherdecyf", "FrmOtherdecyf", "GoodstzAcct", F::Items, openMoneyBill<money::TFrmOtherdecyf>),
        kind("YH", "TFrmOtherBank", "FrmOtherBank", "GoodsBank", F::Bank, openBankBill),
    };
    return kinds;
}

const BillKind* FindBillKind(const QString& prefix)
{
    for (const BillKind& k : BillKinds())
        if (k.prefix == prefix) return &k;
    // A prefix such as JA, or jh in lower case, matches no row and ends here; callers must test
    // for null.
    return nullptr;
}

void ShowBillReadOnly(const QString& number, const QString& kindName, const ReadOnlyOptions& options)
{
    const BillKind* kind = FindBillKind(kindName);
    // Tested before the right, so that an empty number or an unknown kind stays silent instead of
    // raising the message of a refused right.
    if (number.isEmpty() || !kind) return;
    if (!core::CheckRight(kind->module, QStringLiteral("RBrow"), true)) return;
    // A false result means the user kept the window's unsaved entries; nothing more is to be done
    // then, so it is dropped.
    kind->open(number, options);
}

// The other overload does not look at fixedOnly, so the rule is kept here: a number resolved to ZC
// is dropped when opening.fixedKind is empty and goes on when the list fixes the kind.
void ShowBillReadOnly(const QString& number, const framework::BillOpening& opening)
{
    QString kindName;
    ReadOnlyOptions options;
    if (!opening.resolve(number, &kindName, &options)) return;
    const BillKind* kind = FindBillKind(kindName);
    // A kind opened only where a list fixes it names no bill by its prefix.
    if (!kind || (kind->fixedOnly && opening.fixedKind.isEmpty())) return;
    ShowBillReadOnly(number, kindName, options);
}

} // namespace ledgers
