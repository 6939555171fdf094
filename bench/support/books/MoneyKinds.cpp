// The money bills: receipts and payments settling open bills, the expense, other income and other
// expenditure bills, and bank transfers, planned against the books and written as FundBillStore,
// OtherBillStore and BankBillStore save them (with the program's own FundKind and OtherBillKind
// rows for their tables, texts and directions).

#include "bench/support/books/BillKinds.h"
#include "bench/support/books/Planning.h"
#include "bench/support/books/Writer.h"
#include "money/FundAllocation.h"
#include "money/FundKind.h"
#include "money/other/OtherBillKind.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bench::books::moneybills {

namespace {

using ::money::FundAllocation;

const ::money::FundKind& fundKind(const BillPlan& bill)
{
    // The kind is recognised by its master table's name, so a settlement plan must carry the
    // receipt or the payment table. Anything else is a mistake in the calling code and throws
    // instead of being booked in the wrong direction.
    const QLatin1String master(bill.Kind->Master);
    if (master == ::money::FundKind::Receipt().MasterTable) return ::money::FundKind::Receipt();
    if (master == ::money::FundKind::Payment().MasterTable) return ::money::FundKind::Payment();
    throw std::logic_error(std::string("no fund kind for ") + bill.Kind->Master);
}

const ::money::OtherBillKind& itemKind(const BillPlan& bill)
{
    // The shape is tested along with the table name, so a kind of another shape that has the same
    // master table is passed over. The returned reference is to the program's own kind row, not to
    // a copy.
    for (const ::money::OtherBillKind* k : ::money::OtherBillKind::All())
        if (k->Kind == ::money::OtherBillKind::Shape::Items && k->MasterTable == QLatin1String(bill.Kind->Master)) return *k;
    throw std::logic_error(std::string("no item-bill kind for ") + bill.Kind->Master);
}

// Gives the books' own list, not a copy: sorting it while planning and erasing from it while
// writing change what later bills of this partner see. Money in works on receivables, money out on
// payables.
QVector<OpenItem>& openItems(Books& b, int partner, bool receipt)
{
    return receipt ? b.Partners[partner].Receivable : b.Partners[partner].Payable;
}

// What the open-bill list shows open on the item: the amount less discount less what is settled,
// in units of 0.0001; 0 when it would not be listed.
qint64 openUnits(const OpenItem& item)
{
    // Each term is turned into whole units before subtracting, so no floating-point residue is
    // left. A total of 100 with discount 5 and 30 settled gives 1000000 - 50000 - 300000 = 650000
    // units. A return has a negative total and so comes out negative.
    if (Books::Currency(item.TotalSum - item.DecSum - item.Settled) == 0) return 0;
    return FundAllocation::Units(item.TotalSum) - FundAllocation::Units(item.DecSum) - FundAllocation::Units(item.Settled);
}

// Only a positive amount counts. A partner left with nothing but returns has no bill to settle and
// must not be picked.
bool hasOpen(const QVector<OpenItem>& items)
{
    for (const OpenItem& i : items)
        if (openUnits(i) > 0) return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------------------- receipts, payments

bool PlanSettlement(Books& b, BillPlan& bill)
{
    const bool receipt = fundKind(bill).MoneyIn;
    const QVector<int>& partners = receipt ? b.Clients : b.Suppliers;
    int partner = -1;
    // Up to twenty random partners are tried, so a partner with open bills can be missed. Giving
    // up here returns false with the plan still untouched; the draws are spent all the same.
    for (int tries = 0; tries < 20 && partner < 0; ++tries) {
        const int p = partners[b.Random.below(int(partners.size()))];
        if (hasOpen(openItems(b, p, receipt))) partner = p;
    }
    if (partner < 0) return false;
    PlanHeader(b, bill);
    bill.Partner = partner;
    bill.Account = b.AnyAccount();

    // Oldest first, as the open-bill list offers them: returns are taken whole, the first few
    // bills settled, the last of them now and then only in part or with a discount.
    QVector<OpenItem>& items = openItems(b, partner, receipt);
    // The sort works on the books' own list. Equal dates fall back to the bill number, which keeps
    // the order, and with it the random draws made per item, the same from run to run.
    std::stable_sort(items.begin(), items.end(), [](const OpenItem& x, const OpenItem& y) {
        return x.Dates != y.Dates ? x.Dates < y.Dates : x.BillNo < y.BillNo;
    });
    const int bills = b.Random.between(1, 4);
    int settled = 0;
    for (const OpenItem& item : items) {
        const qint64 open = openUnits(item);
        if (open == 0) continue;
        // Only positive items use up the quota, and the walk ends at the first one beyond it. With
        // a quota of 2 and open amounts 100, -30, 50, 80, -10, it takes 100, -30 and 50 and stops
        // at 80; the later return of 10 waits for another bill.
        if (open > 0 && settled == bills) break;
        AllocationPlan a;
        a.BillNo = item.BillNo;
        a.Dates = item.Dates;
        a.TotalSum = item.TotalSum;
        a.DecSum = item.DecSum;
        // BePay and NotPay record the item as it stood before this bill. The plan leaves Settled
        // alone; that moves only when WriteSettlement runs.
        a.BePay = item.Settled;
        a.NotPay = FundAllocation::FromUnits(open);
        a.ThisPay = a.NotPay;
        if (open > 0) {
            ++settled;
            // A part payment is possible only on the item that fills the quota, so a partner with
            // fewer open bills than the quota gets none. Here 80 open would be paid with about 40,
            // and the rest stays open.
            if (settled == bills && b.Random.chance(0.3)) {
                a.ThisPay = b.Typed(a.NotPay / 2);
            } else if (b.Random.chance(0.05)) {
                // The discount is two per cent, at most 50: 1000 open gives 20 off and 980 to pay,
                // while 4000 gives 50 off and 3950 to pay. Subtracting in units makes payment plus
                // discount equal the open amount exactly, which is what lets the item leave the
                // list.
                a.ThisDecSum = b.Typed(std::min(a.NotPay * 0.02, 50.0));
                a.ThisPay = FundAllocation::FromUnits(open - FundAllocation::Units(a.ThisDecSum));
            }
        }
        if (FundAllocation::Units(a.ThisPay) != 0) bill.Allocations.append(a);
    }
    qint64 units = 0;
    for (const AllocationPlan& a : bill.Allocations) units += FundAllocation::Units(a.ThisPay);
    // Returns can outweigh the bills taken, and a settlement must move a positive sum. Refusing
    // here costs no bill number, since the number is drawn only when the bill is written, and no
    // item has been marked settled.
    if (units <= 0) return false;
    double amount = FundAllocation::FromUnits(units);
    // Now and then more money comes than the bills ask: it stays unallocated on the bill.
    if (b.Random.chance(0.05)) amount += b.Random.between(100, 1000);
    bill.Payment = b.Typed(amount);
    return true;
}

// Books a plan made by PlanSettlement: master row, account balance, ledger rows, then the
// allocation rows together with the open items they settle. The plan's amounts were read from the
// open items, so no other settlement of the same partner may be written between planning and
// writing.
void WriteSettlement(Books& b, Writer& w, BillPlan& bill)
{
    const ::money::FundKind& kind = fundKind(bill);
    Partner& partner = b.Partners[bill.Partner];
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    const double amount = bill.Payment;

    qint64 allocated = 0, discount = 0;
    for (const AllocationPlan& a : bill.Allocations) {
        allocated += FundAllocation::Units(a.ThisPay);
        if (FundAllocation::Units(a.ThisPay) != 0) discount += FundAllocation::Units(a.ThisDecSum);
    }
    // Isover is 1 only when the allocations use up the whole payment. A receipt of 1200 against
    // allocations of 1000 is written with 0. Comparing units avoids a false mismatch between two
    // doubles.
    const bool isOver = FundAllocation::Units(amount) == allocated;
    // One value list serves both tables because their columns differ only in the partner's name,
    // Client or Supplier. A column added or moved must be changed here and in both column lists
    // alike.
    const std::initializer_list<Value> master{no,
                                              b.DateText,
                                              partner.Id,
                                              amount,
                                              Opt(account),
                                              Opt(clerk),
                                              bill.Department,
                                              bill.OriginalNo,
                                              bill.Remark,
                                              b.Settings.UserName,
                                              isOver ? 1 : 0,
                                              Value()};
    if (kind.MoneyIn)
        w.Into("GoodsGet", {"FundBillNo", "Dates", "Client", "PaySum", "AccountNo", "Clerk", "Department", "OriginalNo",
                            "Remarks", "Operator", "Isover", "PayType"})
            .row(master);
    else
        w.Into("GoodsPay", {"FundBillNo", "Dates", "Supplier", "PaySum", "AccountNo", "Clerk", "Department", "OriginalNo",
                            "Remarks", "Operator", "Isover", "PayType"})
            .row(master);

    FundLedgerRow e;
    e.FundBillNo = no;
    e.OriginalNo = bill.OriginalNo;
    e.Name = partner.Name.Q;
    e.Partner = bill.Partner;
    e.Clerk = bill.Clerk;
    if (amount != 0) {
        // The balance moves by the amount paid alone. A discount settles debt without moving
        // money, so its ledger row below names no account and leaves the balance as it is.
        if (!account.isEmpty()) b.Accounts[bill.Account].Balance += kind.MoneyIn ? amount : -amount;
        e.Brief = kind.LedgerBrief(account, partner.Name.Q, clerkName, bill.Remark);
        e.AccountNo = account;
        e.GetSum = kind.MoneyIn ? amount : 0;
        e.PaySum = kind.MoneyIn ? 0 : amount;
        e.Optype = kind.Optype;
        w.FundLedger(e);
    }
    // The same row object is used again, so every field that differs from the payment row has to
    // be set anew. A receipt of 980 with 20 off gives one row of 980 on the account and one of 20
    // without an account.
    if (discount != 0) {
        const double d = FundAllocation::FromUnits(discount);
        e.Brief = QStringLiteral("【") + partner.Name.Q + QStringLiteral("】") + kind.DiscountOptype + u':' + clerkName + u':' +
                  bill.Remark;
        e.AccountNo.clear();
        e.GetSum = kind.MoneyIn ? d : 0;
        e.PaySum = kind.MoneyIn ? 0 : d;
        e.Optype = kind.DiscountOptype;
        w.FundLedger(e);
    }
    Insert& lines = kind.MoneyIn ? w.Into("DetailGet", {"FundBillNo", "BillNo", "Dates", "TotalSum", "DecSum", "BePay", "NotPay",
                                                        "ThisPay", "ThisDecSum"})
                                 : w.Into("DetailPay", {"FundBillNo", "BillNo", "Dates", "TotalSum", "DecSum", "BePay", "NotPay",
                                                        "ThisPay", "ThisDecSum"});
    QVector<OpenItem>& items = openItems(b, bill.Partner, kind.MoneyIn);
    for (const AllocationPlan& a : bill.Allocations) {
        if (FundAllocation::Units(a.ThisPay) == 0) continue;
        lines.row({no, a.BillNo, a.Dates, a.TotalSum, a.DecSum, a.BePay, a.NotPay, a.ThisPay, a.ThisDecSum});
        for (OpenItem& item : items)
            if (item.BillNo == a.BillNo) {
                // Discount counts as settled too: 980 paid and 20 off close an item of 1000. A
                // return of -30 adds -30 and so reaches zero as well. The item is found by bill
                // number alone, first match only.
                item.Settled += a.ThisPay + a.ThisDecSum;
                break;
            }
    }
    // Bills settled in full leave the list the next settlement walks.
    items.erase(std::remove_if(items.begin(), items.end(), [](const OpenItem& i) { return openUnits(i) == 0; }),
                items.end());
}

// ------------------------------------------------------------------------------- item bills

bool PlanItemBill(Books& b, BillPlan& bill)
{
    const ::money::OtherBillKind& kind = itemKind(bill);
    PlanHeader(b, bill);
    bill.Account = b.AnyAccount();
    // The expense table is told apart by name because it differs from the other item bills in two
    // ways: its own list of item names and a larger item count. The rest choose between income and
    // outcome names by direction.
    const bool expense = kind.MasterTable == QLatin1String("GoodsFare");
    const QStringList& names = expense ? b.ExpenseItems : (kind.MoneyIn ? b.IncomeItems : b.OutcomeItems);
    // An expense bill gathers a few to several items (five on average), the others one or two.
    const int count = b.Random.between(1, expense ? 9 : 2);
    for (int i = 0; i < count; ++i) {
        ItemPlan item;
        item.FareId = names[b.Random.below(int(names.size()))];
        item.Brief = b.Summaries[b.Random.below(int(b.Summaries.size()))] + item.FareId;
        // Amounts run from 50 up to 5000. The three draws of an item stand in separate statements,
        // which fixes their order; reordering them would give different books for the same seed.
        item.ItemSum = b.Typed(50 + b.Random.unit() * 4950);
        bill.Items.append(item);
    }
    return true;
}

// The header carries the bill's total, while the detail table and the ledger get one row per item.
// The account balance moves once, by the total, so it agrees with the sum of the item rows in the
// ledger.
void WriteItemBill(Books& b, Writer& w, BillPlan& bill)
{
    const ::money::OtherBillKind& kind = itemKind(bill);
    const QByteArray master = kind.MasterTable.toLatin1();
    const QByteArray detail = kind.DetailTable.toLatin1();
    const auto [no, clerk, clerkName, account] = DrawHeading(b, bill);
    double sum = 0;
    for (const ItemPlan& i : bill.Items) sum += i.ItemSum;
    const double total = Books::Currency(sum);

    if (!account.isEmpty()) b.Accounts[bill.Account].Balance += kind.MoneyIn ? total : -total;
    // NoCalcu is named only for kinds whose table has that column, as an insert naming a missing
    // column would fail. Apart from it the two inserts must stay alike.
    if (kind.HasNoCalcu)
        w.Into(master.constData(), {"FundBillNo", "Dates", "FareSum", "Clerk", "OriginalNo", "Operator", "Remarks", "AccountNo",
                                    "Client", "Department", "IsPayGet", "NoCalcu"})
            .row({no, b.DateText, total, Opt(clerk), bill.OriginalNo, b.Settings.UserName, bill.Remark, Opt(account), Value(),
                  bill.Department, 1, 0});
    else
        w.Into(master.constData(), {"FundBillNo", "Dates", "FareSum", "Clerk", "OriginalNo", "Operator", "Remarks", "AccountNo",
                                    "Client", "Department", "IsPayGet"})
            .row({no, b.DateText, total, Opt(clerk), bill.OriginalNo, b.Settings.UserName, bill.Remark, Opt(account), Value(),
                  bill.Department, 1});
    Insert& lines = w.Into(detail.constData(), {"FundBillNo", "FareId", "Brief", "ItemSum"});
    for (const ItemPlan& i : bill.Items) {
        lines.row({no, i.FareId, i.Brief, i.ItemSum});
        // Item rows are counted through the writer, unlike the allocation rows of a settlement.
        w.CountLine();
    }
    FundLedgerRow e;
    e.FundBillNo = no;
    e.AccountNo = account;
    e.OriginalNo = bill.OriginalNo;
    e.Optype = kind.Optype;
    e.Clerk = bill.Clerk;
    e.Name = clerkName;
    // One ledger row object serves all items. The account, clerk and number stay, while the text
    // and both sums are set afresh on each pass, so nothing carries over from the item before.
    for (const ItemPlan& i : bill.Items) {
        e.Brief = QStringLiteral("【") + i.FareId + QStringLiteral("】:") + i.Brief + QStringLiteral(":经办人【") + clerkName +
                  QStringLiteral("】");
        if (kind.BriefWithRemark) e.Brief += QStringLiteral(":") + bill.Remark;
        e.GetSum = kind.MoneyIn ? i.ItemSum : 0;
        e.PaySum = kind.MoneyIn ? 0 : i.ItemSum;
        w.FundLedger(e);
    }
}

// ------------------------------------------------------------------------------- bank transfers

bool PlanBankTransfer(Books& b, BillPlan& bill)
{
    if (b.Accounts.size() < 2) return false;
    PlanHeader(b, bill);
    bill.Account = b.AnyAccount();
    // Picks a second account that always differs from the first, by stepping 1 to n - 1 places
    // round the list. With 4 accounts and the first at 2, the draw of 0 to 2 gives 3, 4 or 5,
    // which wraps to 3, 0 or 1. With one account there would be nothing to draw from, hence the
    // check at the top.
    bill.Account2 = (bill.Account + 1 + b.Random.below(int(b.Accounts.size()) - 1)) % int(b.Accounts.size());
    bill.Payment = b.Typed(1000 + b.Random.unit() * 49000);
    return true;
}

void WriteBankTransfer(Books& b, Writer& w, BillPlan& bill)
{
    const auto [no, clerk, clerkName, _accountName] = DrawHeading(b, bill);
    const QString out = AccountName(b, bill.Account);
    const QString in = AccountName(b, bill.Account2);
    const double amount = bill.Payment;
    w.Into("GoodsBank", {"FundBillNo", "Dates", "Sums", "AccountNo1", "AccountNo2", "Clerk", "OriginalNo", "Operator", "Remarks"})
        .row({no, b.DateText, amount, out, in, Opt(clerk), bill.OriginalNo, b.Settings.UserName, bill.Remark});
    // The same amount leaves one account and enters the other, so the total over all accounts does
    // not change. The two ledger rows below mirror this, one for each account.
    b.Accounts[bill.Account].Balance += -amount;
    b.Accounts[bill.Account2].Balance += amount;
    FundLedgerRow e;
    e.FundBillNo = no;
    e.OriginalNo = bill.OriginalNo;
    e.Name = clerkName;
    e.Optype = QStringLiteral("银行存取款");
    e.Clerk = bill.Clerk;
    e.Brief = QStringLiteral("转入【") + in + QStringLiteral("】:") + bill.Remark + QStringLiteral(":") + clerkName;
    e.AccountNo = out;
    e.PaySum = amount;
    w.FundLedger(e);
    e.Brief = QStringLiteral("从【") + out + QStringLiteral("】转出:") + bill.Remark + QStringLiteral(":") + clerkName;
    e.AccountNo = in;
    // The row still holds the outgoing side. Without this reset the incoming row would show the
    // amount as both paid and received.
    e.PaySum = 0;
    e.GetSum = amount;
    w.FundLedger(e);
}

} // namespace bench::books::moneybills
