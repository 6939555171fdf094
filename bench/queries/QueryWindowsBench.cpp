// The purchase query windows over the generated books: "商品进货明细" for a month and "商品进货汇总"
// for a year, each through its window path against the same statement stepped through SQLite's C
// API (QueryBench.h). Prints both times, their ratios and, last, the larger ratio. `--small` runs
// on the test-sized books, `--cache` takes the books from (or leaves them in) the shared cache.

#include "bench/queries/QueryBench.h"

int main(int argc, char** argv)
{
    const QStringList summed = {"Quantity", "Sums", "TaxSums", "BackQty", "BackSum"};
    return bench::RunQueryBench(argc, argv,
                                {{"lines_month", "NQryInGoodsDlt", false, summed}, {"goods_year", "NQryInGoods", true, summed}});
}
