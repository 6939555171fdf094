/*
 * Compares account sets in tests and drives writes into failure. A snapshot turns tables into
 * sorted text rows, and two snapshots are compared to show whether a write left a trace; the
 * ledger checks instead recompute running totals from opening values and movements, and list the
 * rows that disagree. The failure driver combines snapshots with injected database faults and
 * needs a running dialog script to answer the message boxes.
 */
#include "tests/bills/support/BillChecks.h"

#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {

QMap<QString, QStringList> SnapshotTables(db::Connection& c)
{
    QMap<QString, QStringList> out;
    for (const QString& table : c.tableNames()) {
        // The usage log may gain rows even when a write is undone, so it would show up as a false
        // difference.
        if (table.startsWith(QLatin1String("sqlite_")) || table == QLatin1String("SystemLog")) continue;
        QStringList rows;
        db::Statement st(c, QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table));
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) cells.append(st.value(i).toString());
            rows.append(cells.join(u'|'));
        }
        // Sorting makes the comparison independent of the order in which the database returns
        // rows.
        rows.sort();
        out.insert(table, rows);
    }
    return out;
}

std::string SnapshotDifference(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QStringList now = after.value(it.key());
        if (now == it.value()) continue;
        QString first;
        // The index runs to the longer list, and value() gives an empty text past the end, so an
        // added row reads "was [] now [...]".
        for (int i = 0; i < std::max(now.size(), it.value().size()); ++i)
            if (now.value(i) != it.value().value(i)) {
                first = QStringLiteral("was [%1] now [%2]").arg(it.value().value(i), now.value(i));
                break;
            }
        out.append(it.key() + QStringLiteral(": ") + first);
    }
    return out.join(QStringLiteral("; ")).toStdString();
}

QStringList StockAgainstLedger(db::Connection& c)
{
    QStringList out;
    // The inner coalesce treats a null amount as 0; the outer one covers a stock row with no
    // movements, whose sum is null and which must then equal its opening stock.
    db::Statement st(c, QStringLiteral(
        "SELECT s.GoodsId, s.StorageNo, s.Quantity, s.CostSum, "
        "coalesce(s.FirstQty, 0) + coalesce((SELECT sum(coalesce(InQty, 0) - coalesce(OutQty, 0)) FROM GsInOutDlt l "
        "WHERE l.GoodsId = s.GoodsId AND l.StorageNo = s.StorageNo), 0), "
        "coalesce(s.FirstSum, 0) + coalesce((SELECT sum(coalesce(InCostSum, 0) - coalesce(OutCostSum, 0)) FROM "
        "GsInOutDlt l WHERE l.GoodsId = s.GoodsId AND l.StorageNo = s.StorageNo), 0) FROM GoodsStock s"));
    while (st.step()) {
        // Quantities and costs are sums of doubles, so tiny rounding differences are let through.
        if (std::abs(st.value(2).toDouble() - st.value(4).toDouble()) > 1e-6 ||
            std::abs(st.value(3).toDouble() - st.value(5).toDouble()) > 1e-6)
            out.append(QStringLiteral("%1/%2: %3,%4 against %5,%6")
                           .arg(st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                                st.value(3).toString(), st.value(4).toString(), st.value(5).toString()));
    }
    return out;
}

QStringList AccountsAgainstLedger(db::Connection& c)
{
    QStringList out;
    db::Statement st(c, QStringLiteral(
        "SELECT a.Id, a.BalanceSum, COALESCE(f.BalanceSum, 0) + COALESCE((SELECT sum(COALESCE(l.GetSum, 0) - "
        "COALESCE(l.PaySum, 0)) FROM FundGetPayDlt l WHERE l.AccountNo = a.Id), 0) "
        "FROM AccountSet a LEFT JOIN FirstAccount f ON f.Id = a.Id ORDER BY a.Id"));
    // With an opening of 1000 and one payment of 40 the ledger gives 960, and a balance of 1000
    // would be listed.
    while (st.step())
        if (std::abs(st.value(1).toDouble() - st.value(2).toDouble()) > 1e-6)
            out.append(QStringLiteral("%1: %2 against %3")
                           .arg(st.value(0).toString(), st.value(1).toString(), st.value(2).toString()));
    return out;
}

void ExpectEveryFailureLeavesNoTrace(db::Connection& c, const char* name, const std::function<bool()>& run,
                                     const char* message, int minSteps)
{
    {
        const auto before = SnapshotTables(c);
        db::faults::reset();
        db::faults::failCommit();
        ui::DialogService::answer(QMessageBox::Ok);
        EXPECT_FALSE(run()) << name;
        EXPECT_EQ(SnapshotDifference(before, SnapshotTables(c)), "") << name;
    }
    for (int step = 1;; ++step) {
        // The cap ends the loop if the run never succeeds.
        ASSERT_LT(step, 200) << name;
        const auto before = SnapshotTables(c);
        // The fault of the last round is cleared before the next statement is chosen to fail.
        db::faults::reset();
        db::faults::failWriteStatement(step);
        ui::DialogService::answer(QMessageBox::Ok);
        if (run()) {
            // Every statement has failed once; the last run went through and asked nothing.
            EXPECT_GE(step, minSteps) << name;
            // The successful run left its queued answer unused; this empty box takes it, so it
            // cannot answer a later question.
            ui::DialogService::messageBox(QString(), QString(), QMessageBox::NoIcon);
            break;
        }
        EXPECT_EQ(ui::DialogService::shownTexts().last(), QString::fromUtf8(message)) << name << " step " << step;
        EXPECT_EQ(SnapshotDifference(before, SnapshotTables(c)), "") << name << " step " << step;
    }
    // The last fault was armed but never struck, and would otherwise hit the next write of the
    // test.
    db::faults::reset();
}

} // namespace test
