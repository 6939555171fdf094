#pragma once
// The bank deposit and withdrawal bill ("银行存取款") as it reaches the database: one GoodsBank row
// that moves an amount from one cash or bank account to another, with its out and in rows of the
// money ledger; a saved bill is never changed, only deleted.
//
// What it keeps true:
// - A save and a delete each run in one transaction: the row, both balances and both ledger rows
//   are written or given back together, or nothing is ("存盘失败！", "删除出错！").
// - Reversed, audited and month-closed bills are never deleted.
// - The number is drawn inside the save's write transaction, prefix from BillType ("YH").

#include "money/StoreWrite.h"

#include <QDate>
#include <QString>
#include <memory>

namespace bills {
class TVLExportStock;
}

namespace db {
class Connection;
}

namespace money {

struct BankBill {
    QDate Dates;
    QString SumText;    // the amount as typed
    QString AccountOut; // AccountNo1
    QString AccountIn;  // AccountNo2
    QString Clerk;
    QString ClerkName;
    QString OriginalNo;
    QString Remarks;
};

class BankBillStore {
public:
    explicit BankBillStore(db::Connection& connection, bills::TVLExportStock* poster = nullptr);
    ~BankBillStore();

    using Result = WriteResult;
    // Why a save was refused before anything was written.
    enum class Refusal { None, Date, Missing };

    static const QString MasterTable; // "GoodsBank"

    // The checks of a save, in their order; the first failure is shown.
    static Refusal Check(const BankBill& bill);
    // Checks and saves a new bill.
    Result Save(const BankBill& bill);
    const QString& SavedNumber() const { return m_savedNumber; }
    Refusal LastRefusal() const { return m_refusal; }
    // The refusal of deleting the stored bill (empty: it may go); checked again inside Delete.
    static QString DeleteRefusal(db::Connection& connection, const QString& number);
    Result Delete(const QString& number);

private:
    db::Connection& m_connection;
    bills::TVLExportStock* m_poster;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    QString m_savedNumber;
    Refusal m_refusal = Refusal::None;
};

} // namespace money
