// The books stay whole whatever the accountant does: seeded random sequences of saves (stock
// moving at once or only at the audit), audits, un-audits and reversals over the browser's books,
// with every stock row equal to its opening plus the goods ledger after each step, and the
// partners owing in the money ledger what they owed before, once each of their bills is reversed.

#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"

#include <random>

using ledgers::GoodsBillKind;
using ledgers::WriteResult;
using K = GoodsBillKind;

namespace {

struct Saved {
    K kind;
    QString number;
};

class GoodsBillInvariantTest : public test::BrowserFixture {
protected:
    QString master(const Saved& s, const char* column)
    {
        return field(ledgers::GoodsBillTypeOf(s.kind).MasterTable, s.number, QString::fromLatin1(column)).trimmed();
    }
    double owed(const char* partner)
    {
        return db().scalar("SELECT RoundEven(COALESCE(SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)), 0), 4) "
                           "FROM FundGetPayDlt WHERE Client = :p",
                           {{":p", QString::fromLatin1(partner)}})
            .toDouble();
    }
    bool reversible(const Saved& s)
    {
        return ledgers::GoodsBillTypeOf(s.kind).Reversible && master(s, "ChongNo").isEmpty();
    }
    WriteResult reverse(const Saved& s, QList<Saved>& bills)
    {
        ledgers::GoodsBillReversal reversal(db(), ledgers::GoodsBillTypeOf(s.kind));
        const WriteResult r = reversal.Reverse(s.number);
        if (r == WriteResult::Done) bills.append({s.kind, reversal.NewBillNo()});
        return r;
    }
};

} // namespace

TEST_F(GoodsBillInvariantTest, RandomSavesAuditsUnAuditsAndReversalsKeepStockEqualToTheLedger)
{
    const K kinds[] = {K::Purchase, K::PurchaseReturn, K::Sale,   K::SalesReturn, K::Transfer, K::OtherIn,
                       K::OtherOut, K::Count,          K::MatOut, K::MatIn,       K::ProdIn};
    for (const unsigned seed : {7u, 19u, 2024u}) {
        SCOPED_TRACE(seed);
        freshBooks(QStringLiteral("V%1").arg(seed));
        const double client = owed("C1");
        const double supplier = owed("K1");
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        QList<Saved> bills;
        for (int step = 0; step < 40; ++step) {
            const int action = bills.isEmpty() ? 0 : pick(4);
            std::string done;
            if (action == 0) {
                const K kind = kinds[pick(std::size(kinds))];
                test::FixtureBill bill = test::TwoLineBill(kind);
                for (test::FixtureLine& l : bill.lines) l.quantity += pick(3);
                bill.discount = pick(2) ? 1.5 : 0;
                bills.append({kind, test::SaveBill(db(), bill, pick(2) == 1)});
                done = "save";
            } else {
                const Saved s = bills[pick(int(bills.size()))];
                const ledgers::GoodsBillType& type = ledgers::GoodsBillTypeOf(s.kind);
                // Half the audits run while stock moves only at the audit.
                core::Session().AcctSettings.Ischeck = pick(2) == 1;
                const bool audited = master(s, "CheckStr") == ledgers::GoodsBillAudit::Audited;
                WriteResult r = WriteResult::Done;
                if (action == 1 && !audited) {
                    r = ledgers::GoodsBillAudit(db(), type).Audit(s.number);
                    done = "audit";
                } else if (action == 2 && audited) {
                    r = ledgers::GoodsBillAudit(db(), type).Unaudit(s.number);
                    done = "un-audit";
                } else if (action == 3 && reversible(s)) {
                    r = reverse(s, bills);
                    done = "reversal";
                }
                ASSERT_EQ(r, WriteResult::Done) << done << " of " << s.number.toStdString() << " at step " << step;
            }
            ASSERT_EQ(test::StockAgainstLedger(db()), QStringList()) << done << " at step " << step;
        }
        // Every trade bill reversed: the partners owe what they owed before.
        for (const Saved& s : QList<Saved>(bills))
            if (reversible(s) && ledgers::GoodsBillTypeOf(s.kind).Trade && master(s, "isRed") != u"1")
                ASSERT_EQ(reverse(s, bills), WriteResult::Done) << s.number.toStdString();
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        EXPECT_DOUBLE_EQ(owed("C1"), client);
        EXPECT_DOUBLE_EQ(owed("K1"), supplier);
    }
}
