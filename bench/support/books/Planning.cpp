/*
 * Supplies the random choices and shared arithmetic from which bill plans are built, and draws the
 * bill number once a plan is written. The choices come from the books' one seeded generator, so
 * adding, dropping or reordering a draw changes everything generated after it. PlanHeader has to
 * run before DrawHeading, which turns the planned clerk and account indexes into the ids and names
 * that rows quote.
 */
#include "bench/support/books/Planning.h"

#include "bench/support/books/BillKinds.h"

#include <stdexcept>

namespace bench::books {

namespace {

// PlanHeader draws an index below 7, so that number must follow the length of this list.
const char* const Remarks[] = {"急件", "月底结清", "分批到货", "含运费", "样品", "老客户", "质量抽检"};

} // namespace

Heading DrawHeading(Books& b, BillPlan& bill)
{
    const QString master = QString::fromLatin1(bill.Kind->Master);
    const QString prefix = b.Prefix(master);
    // The save refuses a bill kind without its prefix row; so do the books.
    if (prefix.isEmpty()) throw std::runtime_error("the account set has no bill-number prefix for " + master.toStdString());
    bill.Number = b.NextNumber(master, prefix);
    // An index of -1 means none was chosen and yields an empty id or name.
    return {bill.Number, bill.Clerk >= 0 ? b.Staff[bill.Clerk].Id : Text(), ClerkName(b, bill.Clerk), AccountName(b, bill.Account)};
}

void PlanHeader(Books& b, BillPlan& bill)
{
    bill.Clerk = b.AnyClerk();
    bill.Department = b.Staff[bill.Clerk].Department;
    if (b.Random.chance(0.2)) bill.OriginalNo = QStringLiteral("NO%1").arg(100000 + b.Random.below(900000));
    if (b.Random.chance(0.1)) bill.Remark = QString::fromUtf8(Remarks[b.Random.below(7)]);
}

int AnyStorage(Books& b)
{
    for (int tries = 0; tries < 20; ++tries) {
        const int s = b.Random.below(int(b.Storages.size()));
        if (!b.Storages[s].Goods.isEmpty()) return s;
    }
    // After twenty misses a plain scan finds the first storage with goods. If none has any, 0 is
    // returned, and the goods pickers then answer -1.
    for (int s = 0; s < b.Storages.size(); ++s)
        if (!b.Storages[s].Goods.isEmpty()) return s;
    return 0;
}

int GoodsInStock(Books& b, int storage, double atLeast, const QSet<int>& taken)
{
    const QVector<int>& goods = b.Storages[storage].Goods;
    if (goods.isEmpty()) return -1;
    // Twelve draws bound the cost, so -1 does not prove that nothing suitable exists.
    for (int tries = 0; tries < 12; ++tries) {
        const int g = goods[b.Random.below(int(goods.size()))];
        if (!taken.contains(g) && b.Stock(g, storage).Quantity >= atLeast) return g;
    }
    return -1;
}

int GoodsOfStorage(Books& b, int storage, const QSet<int>& taken)
{
    const QVector<int>& goods = b.Storages[storage].Goods;
    if (goods.isEmpty()) return -1;
    for (int tries = 0; tries < 12; ++tries) {
        const int g = goods[b.Random.below(int(goods.size()))];
        if (!taken.contains(g)) return g;
    }
    return -1;
}

void PriceLine(const Books& b, LinePlan& line)
{
    const bills::LineAmounts a = b.LineMath.Amounts(line.Quantity, line.Price, line.Rebate, line.TaxRate);
    line.Sums = a.Sums;
    line.TaxSums = a.TaxSums;
}

QString AnyFormType(Books& b)
{
    const int r = b.Random.below(4);
    // Of four equal draws, two give the first kind and one each the others.
    return r < 2 ? QStringLiteral("发票") : (r == 2 ? QStringLiteral("收据") : QStringLiteral("增值税发票"));
}

double TaxRateOf(const Books& b, const QString& formType)
{
    return formType == QStringLiteral("收据") ? 0.0 : b.Settings.TaxRate;
}

double LinesTotal(const Books& b, const QVector<LinePlan>& lines)
{
    double total = 0;
    for (const LinePlan& l : lines) total += l.Sums;
    return b.Money(total);
}

} // namespace bench::books
