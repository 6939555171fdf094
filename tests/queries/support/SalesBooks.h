#pragma once
// The small sales books the sales query tests read: base data with goods and client category
// trees, and sales bills, sales returns and a sales order saved through the bill store as the
// windows save them (business date 2024-03-15, accounts from 2024-01-01, amounts to 2 decimals).
// Every goods item has stock at a fixed cost in both storages, so each line's cost is its
// quantity times that cost.
//
// Goods (cost): G1 螺丝 (4; category 000101 紧固件 under 0001 五金, barcode 690001, model A型,
//   standard M6, brand 华牌, supplier K1), G2 螺母 (2; category 0001, barcode 690002, brand 华牌,
//   supplier K2), G3 木板 (20; category 00020001, which holds "0001" elsewhere than at its start),
//   G12 垫圈 (1; its code holds "G1"; category 000101), G4 百分%_号 (8; a name with the LIKE
//   wildcards).
// Clients: C1 客户甲 (category 01 华东), C2 客户乙 (0101 上海, under 01), C3 O'Neil商店 (02),
//   C4 退光客户 (02); suppliers K1, K2; storages S1 一号仓, S2 二号仓; staff Y1 王五, Y2 赵六.
// Bills (numbers in saving order, XS24031500001 onwards):
//   1 XS 2024-03-02 C1 Y1 销售一部 S1: G1 10×6, G2 5×3; discount 5, 20 received at once
//   2 XS 2024-03-05 C2 Y2 (no department) S2: G1 3×6, G3 2×30; invoice FP-7
//   3 XS 2024-03-10 C3 Y1 销售一部 S1: G4 1×12, G12 2×2
//   4 XS 2024-02-20 C1 Y1 销售一部 S1: G1 1×6 (before the business month)
//   5 XS 2024-03-08 C4 Y2 销售二部 S1: G2 4×3 (returned in full by return 2)
//   order XD24031500001 2024-03-03 C1 Y1: G1 10×6, G2 5×3, G3 2×30
//   6 XS 2024-03-09 C1 Y1 销售一部 S1 delivered against the order: G2 6×3, G3 2×30
//   return 1 XT24031500001 2024-03-12 C1 Y1 of bill 1: G1 2×6
//   return 2 XT24031500002 2024-03-13 C4 Y2 of bill 5: G2 4×3, after G2's cost in S1 rose to 2.5:
//     it comes back at 10, so C4's returns cancel its sales but leave a gain of 2

#include <QString>

namespace db {
class Connection;
}

namespace test {

void InstallSalesBooks(db::Connection& connection);

// The number of the n-th sales bill saved (1-based), of the order and of the n-th return.
QString SalesBill(int n);
QString SalesReturn(int n);
inline const QString SalesOrder = QStringLiteral("XD24031500001");

} // namespace test
