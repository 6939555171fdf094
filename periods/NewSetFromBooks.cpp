/*
 * Fills a new account set from the current one, either from the closed December or from the
 * balances as they stand. Each entry point passes a fill callback to core::createAccountSet; the
 * callback copies tables, sets the start date and then rewrites the opening stock, accounts and
 * partner debts. The order matters, because stock and account openings are derived from rows just
 * copied into the new set. Partner debts are computed from the current set instead, since the
 * ledger they need is not among the copied tables.
 */
#include "periods/NewSetFromBooks.h"

#include "core/uFunction.h"
#include "periods/FixedSums.h"
#include "platform/db/Statement.h"

#include <QHash>

namespace periods {

namespace {

// Shared by both copy rules, which each append their own tables to a copy of it. It is built
// during static initialization, so neither rule may be requested from another file's static
// initializer.
const QStringList baseIdTables{
    QStringLiteral("AccountSet"), QStringLiteral("BriefSet"), QStringLiteral("Client"), QStringLiteral("Department"),
    QStringLiteral("Fare"),       QStringLiteral("FirstAccount"), QStringLiteral("Goods"), QStringLiteral("MoneySort"),
    QStringLiteral("Operationer"), QStringLiteral("PayMode"),     QStringLiteral("Storage"), QStringLiteral("supplier")};

// A partner's debt to us over all its movements in the current set, in ten-thousandths: its
// openings as a client less those as a supplier, plus what the ledger brought.
struct PartnerDebt {
    QString id;
    bool isClient = false;
    bool isSupplier = false;
    // Positive when the partner owes us, negative when we owe the partner.
    qint64 net = 0;
};

// Returns one entry per Client row, with the ledger summed by a subquery for that client. For
// example, FirstOwe 100, SFirstOwe 30, and ledger totals of PaySum 50 and GetSum 20 give 100 - 30
// + 30 = 100, held as 1000000.
QList<PartnerDebt> partnerDebts(db::Connection& current)
{
    QList<PartnerDebt> out;
    db::Statement st(current, "SELECT c.Id, COALESCE(c.IsClient, 0), COALESCE(c.IsSupplier, 0), " + Fixed("c.FirstOwe")
                                  + " - " + Fixed("c.SFirstOwe") + " + (SELECT " + Total(Fixed("l.PaySum") + " - "
                                  + Fixed("l.GetSum")) + " FROM FundGetPayDlt l WHERE l.Client = c.Id) FROM Client c");
    while (st.step())
        out.append({st.value(0).toString(), st.value(1).toInt() != 0, st.value(2).toInt() != 0,
                    st.value(3).toLongLong()});
    return out;
}

// Falls back to 2 when the setting is null; a stored 0 is respected and rounds to whole amounts.
int amountDecimals(db::Connection& connection)
{
    const QVariant d = connection.scalar(QStringLiteral("SELECT SumDeci FROM AcctInfo"));
    return d.isNull() ? 2 : d.toInt();
}

// Writes the carried debts into the new set. onlyOwing: partners without debt keep their copied
// date (the carry-forward); otherwise every partner with a role gets the new date.
void writePartnerDebts(db::Connection& newSet, const QList<PartnerDebt>& debts, int decimals, const QDate& firstDate,
                       bool onlyOwing)
{
    // One statement serves all partners; all four parameters are bound again on each pass, so no
    // value carries over from the previous partner.
    db::Statement write(newSet, QStringLiteral(
        "UPDATE Client SET FirstOwe = :client, SFirstOwe = :supplier, Firstdate = :date WHERE Id = :id"));
    for (const PartnerDebt& p : debts) {
        // A partner with neither role has no side to carry a debt on, so its row stays as the
        // caller prepared it.
        if (!p.isClient && !p.isSupplier) continue;
        // The test is on the exact sum before rounding: a net of 40, which is 0.004, still counts
        // as owing and gets the new date, though it is written as 0 at two decimals.
        if (onlyOwing && p.net == 0) continue;
        // This is the only rounding step; a net of 12345 becomes 1.2345 and is written as 1.23 at
        // two decimals.
        const double net = core::RoundHalfAway(decimals, double(p.net) / 10000.0);
        write.bind(QStringLiteral(":client"), p.isClient ? net : 0.0);
        // For a supplier only, the sign is turned: a net of -500000 means we owe 50, so SFirstOwe
        // becomes 50. Zero is handled apart so that negating it does not produce -0.0.
        write.bind(QStringLiteral(":supplier"), p.isClient ? 0.0 : (net == 0 ? 0.0 : -net));
        write.bind(QStringLiteral(":date"), firstDate);
        write.bind(QStringLiteral(":id"), p.id);
        write.execute();
    }
}

// Needs GoodsStock to be in the new set already, which is why both copy rules list that table and
// both callbacks copy before calling this. Deleting first keeps existing opening rows from being
// doubled.
void fillFirstStock(db::Connection& newSet)
{
    newSet.execute(QStringLiteral("DELETE FROM FirstStock"));
    newSet.execute(QStringLiteral("INSERT INTO FirstStock (GoodsId, StorageNo, Quantity, Price, Sums) "
                                  "SELECT GoodsId, StorageNo, Quantity, CostPrice, CostSum FROM GoodsStock"));
}

// Calling an empty std::function throws, and the default progress argument is empty, hence the
// test.
void report(const PercentProgress& progress, int percent)
{
    if (progress) progress(percent);
}

} // namespace

// MonBalance and MonAccount are copied only for the time of the filling: the December rows of
// MonBalance supply the account openings, then both tables are emptied. AccountSet and
// FirstAccount are not copied, because they are rebuilt from those rows.
CopyRule YearClosingCopy()
{
    CopyRule rule;
    rule.kind = CopyRule::Keep;
    rule.tables = {QStringLiteral("BriefSet"),    QStringLiteral("Client"),       QStringLiteral("Department"),
                   QStringLiteral("Fare"),        QStringLiteral("GoodsSort"),    QStringLiteral("Goods"),
                   QStringLiteral("MoneySort"),   QStringLiteral("Operationer"),  QStringLiteral("PayMode"),
                   QStringLiteral("Storage"),     QStringLiteral("supplier"),     QStringLiteral("ClientPrice"),
                   QStringLiteral("ClientSort"),  QStringLiteral("MonAccount"),   QStringLiteral("GoodsStock"),
                   QStringLiteral("MonBalance"),  QStringLiteral("SupplierPrice"), QStringLiteral("supplierSort"),
                   QStringLiteral("OtherType"),   QStringLiteral("AcctInfo"),     QStringLiteral("SystemUser"),
                   QStringLiteral("UserModule")};
    rule.idTables = baseIdTables;
    rule.idTables << QStringLiteral("OtherType");
    rule.neverCopied = {QStringLiteral("AutoId"), QStringLiteral("LogId")};
    return rule;
}

// AccountSet is copied here, unlike in the year closing, because its current BalanceSum supplies
// the openings at whatever date the new set starts. MonBalance is not needed, so no month has to
// be closed.
CopyRule CarryForwardCopy()
{
    CopyRule rule;
    rule.kind = CopyRule::Keep;
    rule.tables = {QStringLiteral("BriefSet"),     QStringLiteral("Client"),      QStringLiteral("Department"),
                   QStringLiteral("Fare"),         QStringLiteral("GoodsSort"),   QStringLiteral("Goods"),
                   QStringLiteral("MoneySort"),    QStringLiteral("Operationer"), QStringLiteral("PayMode"),
                   QStringLiteral("Storage"),      QStringLiteral("supplier"),    QStringLiteral("ClientPrice"),
                   QStringLiteral("ClientSort"),   QStringLiteral("AccountSet"),  QStringLiteral("GoodsStock"),
                   QStringLiteral("SupplierPrice"), QStringLiteral("supplierSort"), QStringLiteral("OtherType"),
                   QStringLiteral("AcctInfo"),     QStringLiteral("FixMatData"),  QStringLiteral("WorkSort"),
                   QStringLiteral("WorkGoods"),    QStringLiteral("WorkProc"),    QStringLiteral("WorkPrice"),
                   QStringLiteral("PosSet"),       QStringLiteral("ReportBill"),  QStringLiteral("SalaBasic"),
                   QStringLiteral("SystemUser"),   QStringLiteral("UserModule"),  QStringLiteral("TableStructure")};
    rule.idTables = baseIdTables;
    rule.idTables << QStringLiteral("FixMatData") << QStringLiteral("OtherType") << QStringLiteral("FirstFixMat")
                  << QStringLiteral("WorkSort");
    rule.neverCopied = {QStringLiteral("autoid")};
    return rule;
}

// The query selects the constant 1, so a null result can only mean that no December row exists for
// the year.
bool DecemberClosed(db::Connection& current, int year)
{
    return !current.scalar(QStringLiteral("SELECT 1 FROM Monstat WHERE Years = :y AND Months = 12"),
                           {{QStringLiteral(":y"), year}})
                .isNull();
}

core::CreateResult CloseYearIntoNewSet(db::Connection& current, db::Connection& index, const NewSetTarget& target,
                                       int year, const QDate& today, QString* error, const PercentProgress& progress)
{
    const QDate start(year + 1, 1, 1);
    // Captures by reference, including start and the parameters, so it must not be run after this
    // function returns.
    const auto fill = [&](db::Connection& newSet) {
        report(progress, 20);
        CopySetTables(current, newSet, YearClosingCopy());
        newSet.execute(QStringLiteral("UPDATE AcctInfo SET StartDate = :d"), {{QStringLiteral(":d"), start}});
        report(progress, 80);
        fillFirstStock(newSet);
        const db::Params december{{QStringLiteral(":y"), year}};
        newSet.execute(QStringLiteral("DELETE FROM FirstAccount"));
        // December's closing sum becomes the opening: a LastSum of 500 gives BalanceSum 500 here,
        // and 500 as both BalanceSum and FirstSum in AccountSet below. An account without a
        // December row gets no row in either table.
        newSet.execute(QStringLiteral("INSERT INTO FirstAccount (Id, BalanceSum) SELECT AccountNo, LastSum "
                                      "FROM MonBalance WHERE years = :y AND months = 12"),
                       december);
        newSet.execute(QStringLiteral("DELETE FROM AccountSet"));
        newSet.execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum, FirstSum) SELECT AccountNo, LastSum, "
                                      "LastSum FROM MonBalance WHERE years = :y AND months = 12"),
                       december);
        // Passing false also writes partners whose debt is zero, which overwrites the opening
        // debts that came along with the copied Client rows.
        writePartnerDebts(newSet, partnerDebts(current), amountDecimals(current), start, false);
        // Must stay after the two inserts above, which read their balances from MonBalance.
        newSet.execute(QStringLiteral("DELETE FROM MonBalance"));
        newSet.execute(QStringLiteral("DELETE FROM MonAccount"));
    };
    const core::CreateResult result = core::createAccountSet(index, target.programFolder, target.dataRoot,
                                                             {target.code, target.name, today}, fill, error);
    // The callback stops at 80, so the bar reaches 100 only once the creation as a whole has
    // succeeded.
    if (result == core::CreateResult::Created) report(progress, 100);
    return result;
}

core::CreateResult CarryForwardIntoNewSet(db::Connection& current, db::Connection& index, const NewSetTarget& target,
                                          const QDate& startDate, QString* error, const PercentProgress& progress)
{
    const auto fill = [&](db::Connection& newSet) {
        report(progress, 20);
        CopySetTables(current, newSet, CarryForwardCopy());
        // The copied AcctInfo brings the current set's VerNo along, so the version is stamped anew
        // together with the start date.
        newSet.execute(QStringLiteral("UPDATE AcctInfo SET StartDate = :d, VerNo = :v"),
                       {{QStringLiteral(":d"), startDate}, {QStringLiteral(":v"), core::DataVersionTag}});
        report(progress, 80);
        fillFirstStock(newSet);
        newSet.execute(QStringLiteral("DELETE FROM FirstAccount"));
        newSet.execute(QStringLiteral("INSERT INTO FirstAccount (Id, BalanceSum) SELECT Id, BalanceSum FROM AccountSet"));
        // Must come before the debts are written, because the call below skips partners with a
        // zero net. Without this, a partner whose opening of 100 has since been paid off would
        // start the new set owing 100 again.
        newSet.execute(QStringLiteral("UPDATE Client SET FirstOwe = 0, SFirstOwe = 0"));
        writePartnerDebts(newSet, partnerDebts(current), amountDecimals(current), startDate, true);
    };
    const core::CreateResult result = core::createAccountSet(index, target.programFolder, target.dataRoot,
                                                             {target.code, target.name, startDate}, fill, error);
    if (result == core::CreateResult::Created) report(progress, 100);
    return result;
}

} // namespace periods
