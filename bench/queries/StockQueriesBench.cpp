// The stock-movement and material query windows over the generated books: "商品调拨查询" for a
// month and "领料出库汇总" for a year, each through its window path against the same statement
// stepped through SQLite's C API (QueryBench.h). Prints both times, their ratios and, last, the
// larger ratio. `--small` runs on the test-sized books, `--cache` takes the books from (or leaves
// them in) the shared cache.

#include "bench/queries/QueryBench.h"

int main(int argc, char** argv)
{
    const QStringList summed = {"Quantity", "Sums"};
    return bench::RunQueryBench(argc, argv,
                                {{"moves_month", "NQryMoveGoods", false, summed},
                                 {"material_goods_year", "NQryMatOutZ", true, summed}});
}
