// Inserts 100,000 goods-ledger rows in one transaction, once through the record set (append,
// set fields, post) and once through one reused prepared statement, and compares the rates.

#include "platform/sys/Process.h"
#include "bench/support/BenchInstallation.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;
// Rows per second by each route, taken with the benchmarks' own timers and printed by main.
double g_recordSetRate = 0;
double g_statementRate = 0;

// Cycles through 365 days at midnight: row 0 falls on 1 January 2024, row 364 on 30 December, and
// row 365 on 1 January again.
QDateTime dateOf(int i)
{
    return QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0));
}

// Creating the installation and opening the query happen while the benchmark clock is paused and
// before the separate timer starts, so the rate covers just the inserts and their transaction.
void RecordSetInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchInstallation inst;
        auto db = inst.openBusiness();
        db::Query q(db.get());
        // The condition is never true, so the query reads no rows but still supplies the columns
        // that the field lookups below need.
        q.setSql("SELECT * FROM GsInOutDlt WHERE 1=0");
        q.open();
        db::Field& dates = q.fieldByName("Dates");
        db::Field& bill = q.fieldByName("BillNo");
        db::Field& op = q.fieldByName("OpType");
        db::Field& goods = q.fieldByName("GoodsId");
        db::Field& storage = q.fieldByName("StorageNo");
        db::Field& qty = q.fieldByName("InQty");
        db::Field& price = q.fieldByName("Inprice");
        db::Field& cost = q.fieldByName("InCostSum");
        db::Field& sum = q.fieldByName("InSum");
        db::Field& item = q.fieldByName("ItemIndex");
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // One transaction spans all the rows; without it SQLite would commit each insert
        // separately, and those commits would dominate the time.
        db::Transaction tx(*db);
        for (int i = 0; i < Rows; ++i) {
            q.append();
            dates.setAsDateTime(dateOf(i));
            // The row number is padded to seven digits, so row 42 gets JH24010000042 and no two
            // rows share a bill number.
            bill.setAsString(QStringLiteral("JH2401%1").arg(i, 7, 10, QLatin1Char('0')));
            op.setAsString(QStringLiteral("进货入仓"));
            goods.setAsString(QStringLiteral("G%1").arg(i % 500));
            storage.setAsString(QStringLiteral("S1"));
            // Quantities run from 1 to 17. Row 20 gets 20 % 17 + 1 = 4, and so a cost and a sum of
            // 4 * 2.5 = 10.
            qty.setAsFloat(i % 17 + 1);
            price.setAsFloat(2.5);
            cost.setAsFloat((i % 17 + 1) * 2.5);
            sum.setAsFloat((i % 17 + 1) * 2.5);
            item.setAsInteger(i % 20 + 1);
            q.post();
        }
        // The commit comes before the timer is read, so the cost of writing the transaction out
        // counts towards the rate.
        tx.commit();
        g_recordSetRate = Rows / (t.nsecsElapsed() / 1e9);
    }
}

// Writes the same values as RecordSetInsert, so a change to the data in one loop has to be made in
// the other too, or the ratio compares different work.
void StatementInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchInstallation inst;
        auto db = inst.openBusiness();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        db::Transaction tx(*db);
        // Prepared once within the timed part, so the cost of parsing the SQL is spread over all
        // the rows.
        db::Statement st(*db,
                         "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
                         "InCostSum, InSum, ItemIndex) VALUES (:d,:b,:o,:g,:s,:q,:p,:c,:m,:i)");
        for (int i = 0; i < Rows; ++i) {
            st.bind(":d", dateOf(i));
            st.bind(":b", QStringLiteral("JH2401%1").arg(i, 7, 10, QLatin1Char('0')));
            st.bind(":o", QStringLiteral("进货入仓"));
            st.bind(":g", QStringLiteral("G%1").arg(i % 500));
            st.bind(":s", QStringLiteral("S1"));
            // The expression is an int; the cast binds it as a floating-point value, in line with
            // setAsFloat in the other benchmark.
            st.bind(":q", double(i % 17 + 1));
            st.bind(":p", 2.5);
            st.bind(":c", (i % 17 + 1) * 2.5);
            st.bind(":m", (i % 17 + 1) * 2.5);
            st.bind(":i", i % 20 + 1);
            st.execute();
        }
        tx.commit();
        g_statementRate = Rows / (t.nsecsElapsed() / 1e9);
    }
}

} // namespace

BENCHMARK(RecordSetInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printFigure("recordset_rows_per_second", g_recordSetRate);
    bench::printFigure("statement_rows_per_second", g_statementRate);
    // Above 1 the statement is the faster route: 300,000 against 100,000 rows per second gives 3.
    bench::printFigure("ratio", g_statementRate > 0 ? g_statementRate / g_recordSetRate : 0);
    return 0;
}
