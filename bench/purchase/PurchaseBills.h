#pragma once
// The purchase bills the save benchmarks write: 20 lines over 200 goods items in two storages,
// every second one paid at once, on a set seeded with the goods, suppliers, clerk and account
// they name, saved through the purchase window's own save path (its checks, then the goods-bill
// store with the purchase rules).

#include "bills/base/BillStore.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "core/uDMData.h"

#include <QDate>
#include <QString>
#include <memory>

namespace bench::purchase {

constexpr int Lines = 20;
constexpr int GoodsCount = 200;
constexpr int Suppliers = 10;
constexpr double TaxRate = 0.13;
inline const QDate BusinessDate(2024, 3, 15);

// One line of bill b: goods, storage, quantity and price spread over the goods and storages.
struct LineData {
    QString goods;
    QString goodsName;
    QString storage;
    double qty = 0;
    double price = 0;
    double sums = 0;
    double taxSums = 0;
};

LineData lineOf(int bill, int line);
QString supplierOf(int bill);
bool paid(int bill);

// The session that the program has after login on set "B01" of the installation, seeded.
struct PurchaseSession {
    explicit PurchaseSession(const QString& installationFolder);
    ~PurchaseSession();
    std::unique_ptr<core::TDMData> dm;
};

// The purchase rules with the header every bill shares.
void prepareRules(bills::PurchaseBillRules& rules);
// The window's goods-bill store over the purchase tables, made once as the window keeps its own
// while it is open.
bills::BillStore makeStore(db::Connection& c, bills::PurchaseBillRules& rules);
// Checks and saves bill b as the window does; throws when either refuses.
void saveBill(db::Connection& c, bills::BillStore& store, bills::PurchaseBillRules& rules, int b);

} // namespace bench::purchase
