// The cash and bank accounts stay whole whatever the accountant does with money bills: seeded
// random sequences of saves of every kind, audits, un-audits and reversals, with every account
// equal to its opening balance plus its money-ledger rows after each step, and every account back
// at its opening balance once each bill is reversed.

#include "ledgers/browsers/MoneyBillAudit.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"
#include "tests/ledgers/support/MoneyBooks.h"

#include <random>

using ledgers::MoneyBillKind;
using ledgers::WriteResult;

namespace {

// A bill the random run can act on later. The kind goes with the number because it selects the
// table the bill is stored in.
struct Saved {
    MoneyBillKind kind;
    QString number;
};

class MoneyBillInvariantTest : public test::BrowserFixture {
protected:
    // Reads one column of the bill's master row, NULL as empty. Table and column are names and
    // cannot be bound, so they are put into the SQL text.
    QString mark(const Saved& s, const QString& column)
    {
        const ledgers::MoneyBillType& t = ledgers::MoneyBillTypeOf(s.kind);
        return db().scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE FundBillNo = :n").arg(column, t.MasterTable),
                           {{":n", s.number}})
            .toString();
    }
    // A successful reversal adds the red copy to the list, so that later steps can audit or
    // un-audit the copy as well. Because the list grows here, callers pass a Saved of their own
    // and not a reference into `bills`.
    WriteResult reverse(const Saved& s, QList<Saved>& bills)
    {
        ledgers::MoneyBillReversal reversal(db(), ledgers::MoneyBillTypeOf(s.kind));
        const WriteResult r = reversal.Reverse(s.number);
        if (r == WriteResult::Done) bills.append({s.kind, reversal.NewFundBillNo()});
        return r;
    }
    double balance(const char* account)
    {
        // Rounded to 4 places, so that what many additions of fractions leave in a double does not
        // break the comparison with 1000 and 500.
        return db().scalar("SELECT RoundEven(BalanceSum, 4) FROM AccountSet WHERE Id = :a", {{":a", QString::fromUtf8(account)}})
            .toDouble();
    }
};

} // namespace

TEST_F(MoneyBillInvariantTest, RandomSavesAuditsAndReversalsKeepEveryAccountEqualToItsLedger)
{
    // Constant seeds make a failing sequence repeatable, and the trace names the seed. New books
    // for each one start the accounts at their opening balances.
    for (const unsigned seed : {3u, 41u, 2024u}) {
        SCOPED_TRACE(seed);
        freshBooks(QStringLiteral("M%1").arg(seed));
        test::InstallMoneyBooks(db());
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        const QString accounts[] = {QStringLiteral("现金"), QStringLiteral("银行"), QString()};
        QList<Saved> bills;
        for (int step = 0; step < 60; ++step) {
            const int action = bills.isEmpty() ? 0 : pick(4);
            std::string done = "nothing";
            if (action == 0) {
                const auto kind = MoneyBillKind(pick(int(ledgers::MoneyBillTypes().size())));
                test::MoneyFixture bill = test::MoneyBillOf(kind);
                bill.amount = 10 + pick(90) + pick(100) / 100.0;
                // The third account is empty, a bill tied to no account. A bank bill moves money
                // between two, so it draws from the first two and gets the other as its target:
                // from 银行 the index is 1 - 1 = 0, 现金.
                bill.account = accounts[pick(kind == MoneyBillKind::Bank ? 2 : 3)];
                if (kind == MoneyBillKind::Bank) bill.accountIn = accounts[1 - (bill.account == accounts[1] ? 1 : 0)];
                for (test::MoneyLine& l : bill.lines) l.amount += pick(50) + pick(10) / 10.0;
                bills.append({kind, test::SaveMoneyBill(db(), bill)});
                done = "save";
            } else {
                const Saved s = bills[pick(int(bills.size()))];
                const ledgers::MoneyBillType& type = ledgers::MoneyBillTypeOf(s.kind);
                const bool audited = mark(s, type.CheckColumn()) == QStringLiteral("已审核");
                WriteResult r = WriteResult::Done;
                // An action that does not suit the bill's state is skipped, and the accounts are
                // compared all the same. The reversal looks at ChongNo and not at the mark, so
                // audited bills are reversed too.
                if (action == 1 && !audited) {
                    r = ledgers::MoneyBillAudit(db(), type).Audit(s.number);
                    done = "audit";
                } else if (action == 2 && audited) {
                    r = ledgers::MoneyBillAudit(db(), type).Unaudit(s.number);
                    done = "un-audit";
                } else if (action == 3 && mark(s, "ChongNo").isEmpty()) {
                    r = reverse(s, bills);
                    done = "reversal";
                }
                ASSERT_EQ(r, WriteResult::Done) << done << " of " << s.number.toStdString() << " at step " << step;
            }
            // Compared after each step and not just at the end, so that a failure names the step
            // that broke the balance.
            ASSERT_EQ(test::AccountsAgainstLedger(db()), QStringList()) << done << " at step " << step;
        }
        // Walks over a copy of the list because reverse() appends to `bills`, which could
        // invalidate the loop's iterators. Bills already reversed and red copies have a ChongNo
        // and are passed over; afterwards each bill is paired with its copy.
        for (const Saved& s : QList<Saved>(bills))
            if (mark(s, "ChongNo").isEmpty()) ASSERT_EQ(reverse(s, bills), WriteResult::Done) << s.number.toStdString();
        EXPECT_EQ(test::AccountsAgainstLedger(db()), QStringList());
        EXPECT_DOUBLE_EQ(balance("现金"), 1000);
        EXPECT_DOUBLE_EQ(balance("银行"), 500);
    }
}
