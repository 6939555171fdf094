#pragma once
// The small purchase books the query tests read: base data with a goods category tree, and
// purchase bills, a purchase return and a purchase order saved through the bill store as the
// windows save them (business date 2024-03-15, accounts from 2024-01-01).
//
// Goods: G1 螺丝 (category 000101 紧固件 under 0001 五金, barcode 690001, model A型, standard M6,
//   brand 华牌, retail 9), G2 螺母 (category 0001, barcode 690002, brand 华牌, retail 5),
//   G3 木板 (category key 00020001, which holds "0001" elsewhere than at its start; barcode
//   690003), G12 垫圈 (its code holds "G1"; category 000101), G4 百分%_号 (a name with the LIKE
//   wildcards).
// Suppliers K1 华东五金, K2 南方建材, K3 O'Neil商行; storages S1 一号仓, S2 二号仓; staff Y1 王五
//   (采购部), Y2 赵六 (仓储部).
// Bills (numbers in saving order, JH24031500001 onwards):
//   1 JH 2024-03-02 K1 Y1 采购部 S1: G1 10×4, G2 5×2; discount 5
//   2 JH 2024-03-05 K2 Y2 仓储部 S2: G1 3×4, G3 2×20; invoice FP-7
//   3 JH 2024-03-10 K3 Y1 采购部 S1: G4 1×8, G12 2×1
//   4 JH 2024-02-20 K1 Y1 采购部 S1: G1 1×4 (before the business month)
//   order JD24031500001 2024-03-03 K1: G1 10, G2 5, G3 2
//   5 JH 2024-03-08 K1 Y1 采购部 S1 received against the order: G2 6×2, G3 2×20
//   return JT24031500001 2024-03-12 K1 of bill 1: G1 2×4

#include "tests/queries/support/BookLines.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace test {

void InstallPurchaseBooks(db::Connection& connection);

// A purchase bill of the books, saved under the next number with the purchase bill's rules.
struct Purchase {
    QDate date;
    const char* supplier;
    const char* clerk;
    const char* department;
    const char* storage;
    const char* originalNo;
    const char* discount;
    QList<BookLine> lines;
};
void SavePurchase(db::Connection& connection, const Purchase& bill);

// The number of the n-th purchase bill saved (1-based), of the order and of the return.
QString PurchaseBill(int n);
inline const QString PurchaseOrder = QStringLiteral("JD24031500001");
inline const QString PurchaseReturn = QStringLiteral("JT24031500001");

} // namespace test
