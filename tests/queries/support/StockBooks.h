#pragma once
// The small stock books the stock-movement, production and material query tests read: base data
// and stock bills of every kind saved through the bill stores as their windows save them
// (business date 2024-03-15, accounts from 2024-01-01, 100 of every goods item in every storage
// at cost 5 to start from).
//
// Goods: A1 钢板 (category 0001 原料, barcode 690001, model Q型, standard 2mm, brand 宝钢, second
//   unit 捆 at 10), A10 钢管 (its code holds "A1"; category 000101 under 0001, barcode 690010,
//   brand 宝钢), BA1 螺栓 (its code holds "A1" inside; category 0002, barcode 690011, model M8),
//   C2 O'Brien"胶 (quotes in its name; no category), P1 成品柜 (category 0003).
// Storages S1 一号仓, S2 二号仓, S3 三号仓; staff Y1 王五, Y2 赵六; departments 生产部, 仓储部.
// Bills (numbers in saving order per kind, e.g. LC24031500001 for the first material issue; in
// the tests a line is "<kind><n>:<goods>", LC1:A1):
//   DB1 03-02 S1→S2 Y1 仓储部 票号 PZ-1: A1 5×6, A10 2×10      DB2 03-06 S2→S3 Y2: BA1 3×2
//   QC1 03-03 报损 S1 Y1 仓储部: A1 1                           QC2 03-07 样品领用 S2 Y2: BA1 2, C2 1
//   QJ1 03-04 报溢 S1 Y2 仓储部: A10 1
//   PD1 03-05 S1 Y1: A1 100→102, BA1 100→99                    TJ1 03-08 S2 Y2 仓储部: A1 106 at 6
//   CR1 03-09 S3 Y1 生产部 票号 SC-9: P1 2×50
//   LC1 03-02 S1 Y1 生产部: A1 4×5 (2 捆), A10 2×10            LC2 03-10 S2 Y1 生产部: A1 1×5
//   LC3 03-11 S1 Y2 (no department): BA1 3×2                   LC4 02-20 S1 Y1 生产部: A1 1×5
//   LC5 03-12 S2 Y2 仓储部: C2 1×3
//   LR1 03-12 S1 Y1 生产部: A1 1×5
//   ZC1 03-13 Y2 生产部 票号 ZZ-1: out A1 2, A10 1 from S1; in P1 1 into S3

#include <QString>

namespace db {
class Connection;
}

namespace test {

void InstallStockBooks(db::Connection& connection);

// The number of the n-th bill of a kind ("LC", 2 → LC24031500002).
QString StockBill(const char* kind, int n);

} // namespace test
