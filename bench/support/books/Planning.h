#pragma once
// What the bill kinds' plans share: the clerk and his department, a paper number and remark now
// and then, goods a storage has in stock, a trade line priced by the program's line arithmetic,
// and the names the ledger texts quote.

#include "bench/support/books/BillPlan.h"
#include "bench/support/books/Books.h"

#include <QSet>

namespace bench::books {

// What every writer starts with: the bill's number, drawn on the day as the save draws it for
// the kind's master table (and set on the bill), and the header's clerk and account.
struct Heading {
    QString Number;
    Text Clerk;
    QString ClerkName;
    QString Account;
};
Heading DrawHeading(Books& b, BillPlan& bill);

// The clerk, his department, a paper number one bill in five and a remark one in ten.
void PlanHeader(Books& b, BillPlan& bill);
// A storage that keeps goods.
int AnyStorage(Books& b);
// Goods the storage keeps with at least `atLeast` in stock, not yet on the bill; -1 when a few
// draws find none.
int GoodsInStock(Books& b, int storage, double atLeast, const QSet<int>& taken);
// Any goods the storage keeps, not yet on the bill; -1 when a few draws find none.
int GoodsOfStorage(Books& b, int storage, const QSet<int>& taken);
// Sums and TaxSums of the line from quantity, price, discount factor and tax rate.
void PriceLine(const Books& b, LinePlan& line);
// The invoice kind of a purchase or sale and the tax rate its lines carry.
QString AnyFormType(Books& b);
double TaxRateOf(const Books& b, const QString& formType);
// The bill's lines' Sums, rounded once to the set's amount decimals.
double LinesTotal(const Books& b, const QVector<LinePlan>& lines);

inline const QString& GoodsName(const Books& b, int goods) { return b.Goods[goods].Name.Q; }
inline const QString& StorageName(const Books& b, int storage) { return b.Storages[storage].Name.Q; }
inline QString ClerkName(const Books& b, int clerk) { return clerk >= 0 ? b.Staff[clerk].Name.Q : QString(); }
inline QString PartnerName(const Books& b, int partner) { return partner >= 0 ? b.Partners[partner].Name.Q : QString(); }
inline QString AccountName(const Books& b, int account) { return account >= 0 ? b.Accounts[account].Id.Q : QString(); }

} // namespace bench::books
