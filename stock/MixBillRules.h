#pragma once
// What saving a recipe writes and the checks it passes first. A recipe states the materials of
// one finished product, their usual storages and reference costs; it moves no stock and writes
// no ledger row, so its save writes only its own rows and its delete has nothing to undo.
//
// What it keeps true:
// - No two recipes name the same finished product: an added recipe and an edited one that
//   switches its product are refused while another recipe holds that product.
// - A recipe always has lines, none of them with quantity 0; nothing is written by the checks.
// - A line without a storage takes the recipe's material storage.

#include "bills/base/BillHooks.h"

#include <QDate>
#include <QList>

namespace db {
class Connection;
}

namespace stock {

struct MixBillHeader {
    QDate Dates;
    QString ProcGoodsId;   // the finished product
    QString Operationer;   // the person in charge
    QString OriginalNo;
    QString Remark;
    QString StorageNo;     // the material storage, the lines' default
    double ProcQty = 1;
    double TotalSum = 0;
};

class MixBillRules : public bills::BillHooks {
public:
    MixBillHeader Header;

    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
};

// True when the recipe may be saved; `storedBillNo` is the recipe being edited, empty for a new one.
bool CheckMixBill(db::Connection& connection, const MixBillHeader& header, const QString& storedBillNo,
                  const QList<bills::BillRecord>& lines);

} // namespace stock
