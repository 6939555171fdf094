#pragma once
// What the tests of settled bills do through a receipt or payment window and read back from the
// books: a bill settled in part as the clerk does it, and a partner's balance in the money ledger
// against what its open bills add up to.

#include <QString>

namespace db {
class Connection;
}

namespace money {
class TMDIBaseFund;
}

namespace test {

// In the receipt or payment window `m`, a new bill in it: `partner` entered, `amount` settled on
// the open bill `bill` and saved. The number saved; empty (the test told) when it was not.
QString SettleThroughWindow(money::TMDIBaseFund* m, const QString& partner, const QString& bill, double amount);

// What `partner` owes (moneyIn: a client) or is owed (a supplier) in the money ledger, then what
// its rows of `openBills` (QueryGetNot or QueryPayNot, partner in `partnerColumn`) leave open:
// "ledger / open bills", two decimals each.
QString PartnerBooks(db::Connection& connection, const QString& partner, const QString& openBills,
                     const QString& partnerColumn, bool moneyIn);

} // namespace test
