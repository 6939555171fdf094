// The sales query windows over the generated books: "商品销售明细" and "商品销售汇总" for a month,
// "客户销售毛利" and "商品销售排行榜" (a modal window that reads the period's totals before its
// rows) for a year, each through its window path against the same statements stepped through
// SQLite's C API (QueryBench.h). Prints both times, their ratios and, last, the largest ratio.
// `--small` runs on the test-sized books, `--cache` takes the books from (or leaves them in) the
// shared cache.

#include "bench/queries/QueryBench.h"
#include "framework/bases/DescribedQuery.h"
#include "queries/sales/SalesRanking.h"

namespace {

// The ranking's period totals, as it reads them under its condition.
QList<bench::QueryBenchStatement> RankingTotals(framework::TDescribedQuery& w)
{
    bench::QueryBenchStatement totals;
    totals.sql = queries::SalesTotalsStatement(w.WhereText, &totals.params);
    return {totals};
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList lines = {"Quantity", "Sums", "TaxSums", "BackQty", "BackSum"};
    const QStringList gains = {"Quantity", "Sums", "BackQty", "BackSum", "CostSum", "GainSum"};
    const QStringList ranking = {"Quantity", "Sums", "GainSum"};
    return bench::RunQueryBench(argc, argv,
                                {{"sales_lines_month", "NQryOutGoodsDlt", false, lines},
                                 {"sales_goods_month", "NQryOutGoods", false, lines},
                                 {"client_gain_year", "NOutClientGain", true, gains},
                                 {"goods_ranking_year", "NOutGoodsList", true, ranking, true, RankingTotals}});
}
