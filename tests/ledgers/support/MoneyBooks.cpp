/*
 * Adds a second account and the money item types to the browser's books and saves money bills into
 * them. SaveMoneyBill looks up the type of the bill's kind and takes one of three paths: fund
 * bills, bank bills, or the other bills, each with its own header and store. InstallBrowserBooks
 * has to run as well, because the client, the supplier, staff Y1 and the cash account used here
 * come from it.
 */
#include "tests/ledgers/support/MoneyBooks.h"

#include "bills/base/BillStore.h"
#include "money/FundBillStore.h"
#include "money/FundKind.h"
#include "money/other/BankBillStore.h"
#include "money/other/OtherBillStore.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

#include <stdexcept>

namespace test {

using ledgers::MoneyBillKind;
using K = MoneyBillKind;

namespace {

// An unknown or empty clerk gives an empty name.
QString clerkName(const QString& clerk)
{
    return clerk == u"Y2" ? QStringLiteral("李四") : clerk == u"Y1" ? QStringLiteral("王五") : QString();
}

// Takes a plain bool because each store has its own Result type; the callers compare with Done and
// pass the outcome on.
void done(bool saved)
{
    if (!saved) throw std::runtime_error("the fixture money bill was not saved");
}

} // namespace

void InstallMoneyBooks(db::Connection& c)
{
    c.execute("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('银行', 500, 500)");
    c.execute("INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('银行', 500)");
    c.execute("INSERT INTO Fare (Id, Type) VALUES ('房租', '支出'), ('水电费', '支出'), ('运输费', '支出')");
    c.execute("INSERT INTO OtherType (Id, Type) VALUES ('利息收入', '收入'), ('罚款支出', '支出')");
    c.execute("INSERT INTO Department (Id) VALUES ('财务部'), ('销售部')");
    c.execute("INSERT INTO Operationer (Id, Name, Department) VALUES ('Y2', '李四', '财务部')");
}

// The three expense lines add up to 60 + 30 + 10 = 100, the same as the single lines of the other
// kinds. Receipts and payments need no lines, as the default amount is already 100. Kinds without
// a case get the adjustment line.
MoneyFixture MoneyBillOf(MoneyBillKind kind)
{
    MoneyFixture b{kind};
    switch (kind) {
    case K::Fare:
        b.lines = {{QStringLiteral("房租"), 60}, {QStringLiteral("水电费"), 30}, {QStringLiteral("运输费"), 10}};
        break;
    case K::Income: b.lines = {{QStringLiteral("利息收入"), 100}}; break;
    case K::Outcome: b.lines = {{QStringLiteral("罚款支出"), 100}}; break;
    case K::Bank: b.amount = 50; break;
    case K::Receipt:
    case K::Payment: break;
    default: b.lines = {{QStringLiteral("调帐"), 100}}; break;
    }
    return b;
}

QString SaveMoneyBill(db::Connection& c, const MoneyFixture& b)
{
    const ledgers::MoneyBillType& type = ledgers::MoneyBillTypeOf(b.kind);
    if (type.Fund) {
        // The direction of the money decides both the partner, C1 or K1, and the table in which
        // the settled bill is looked up.
        const bool receipt = type.Fund->MoneyIn;
        money::FundHeader h;
        h.Dates = b.date;
        h.Partner = receipt ? QStringLiteral("C1") : QStringLiteral("K1");
        h.PartnerName = receipt ? QStringLiteral("客户甲") : QStringLiteral("供应商甲");
        h.AccountNo = b.account;
        h.Clerk = b.clerk;
        h.ClerkName = clerkName(b.clerk);
        h.Department = b.department;
        h.Remarks = b.remark;
        h.Amount = b.amount;
        QList<money::AllocationRow> rows;
        // Without a bill to settle, the store gets no allocation rows at all.
        if (!b.settles.isEmpty()) {
            const QVariant total = c.scalar(QStringLiteral("SELECT TotalSum FROM %1 WHERE BillNo = :b")
                                                .arg(receipt ? QStringLiteral("GoodsOut") : QStringLiteral("GoodsIn")),
                                            {{QStringLiteral(":b"), b.settles}});
            money::AllocationRow r;
            r.BillNo = b.settles;
            r.Dates = sys::dateToStr(b.date);
            r.TotalSum = total.toDouble();
            // The whole total is given as still unpaid, so the settled bill must not have been
            // paid in part before. A number that is not found yields a total of 0.
            r.NotPay = r.TotalSum;
            r.ThisPay = b.amount;
            r.ThisDecSum = b.discount;
            rows.append(r);
        }
        money::FundBillStore store(c, *type.Fund);
        done(store.Save(bills::BillStore::NewBillText, h, rows) == money::FundBillStore::Result::Done);
        return store.SavedNumber();
    }
    if (type.isBank()) {
        money::BankBill bank;
        bank.Dates = b.date;
        bank.SumText = sys::floatToStr(b.amount);
        bank.AccountOut = b.account;
        bank.AccountIn = b.accountIn;
        bank.Clerk = b.clerk;
        bank.ClerkName = clerkName(b.clerk);
        bank.Remarks = b.remark;
        money::BankBillStore store(c);
        done(store.Save(bank) == money::BankBillStore::Result::Done);
        return store.SavedNumber();
    }
    const money::OtherBillKind& kind = *type.Other;
    money::OtherHeader h;
    h.Dates = b.date;
    h.Clerk = b.clerk;
    h.ClerkName = clerkName(b.clerk);
    h.Department = b.department;
    h.Remarks = b.remark;
    // Bills of this shape name a partner and leave the account empty; the others do the reverse.
    if (kind.Kind == money::OtherBillKind::Shape::Partner) {
        h.Client = kind.SupplierSide ? QStringLiteral("K1") : QStringLiteral("C1");
        h.ClientName = kind.SupplierSide ? QStringLiteral("供应商甲") : QStringLiteral("客户甲");
    } else {
        h.AccountNo = b.account;
    }
    QList<money::OtherLine> lines;
    for (const MoneyLine& l : b.lines) lines.append({l.item, QStringLiteral("摘要") + l.item, l.amount});
    // Only this shape carries a total in its header, so it is summed from the lines to agree with
    // them.
    if (kind.Kind == money::OtherBillKind::Shape::Funds) {
        double total = 0;
        for (const MoneyLine& l : b.lines) total += l.amount;
        h.HeaderTotal = sys::floatToStr(total);
    }
    money::OtherBillStore store(c, kind);
    done(store.Save(bills::BillStore::NewBillText, h, lines) == money::OtherBillStore::Result::Done);
    return store.SavedNumber();
}

} // namespace test
