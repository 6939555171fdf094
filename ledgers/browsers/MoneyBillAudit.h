#pragma once
// The audit ("审核") and the un-audit ("反审核") of a stored money bill, as the money-bill browser
// runs them and a test calls them without a window: the bill's audit mark alone changes. No
// ledger row, balance or stock is touched, and neither the month-closed mark nor the reversal
// marks are asked.
//
// What it keeps true:
// - Each action is one transaction (RunBrowserWrite) that reads the mark again: a bill another
//   workstation audited or un-audited since the listing is refused with the message of the state
//   it is in now, and nothing is written.
// - The mark is written to the bill's own master table by its number, the bank bill's too
//   (the browser lists it through a view).

#include "ledgers/browsers/BrowserWrite.h"
#include "ledgers/browsers/MoneyBillTypes.h"

namespace db {
class Connection;
}

namespace ledgers {

class MoneyBillAudit {
public:
    MoneyBillAudit(db::Connection& connection, const MoneyBillType& type);

    // Refused: "此单据已经审核了,不能再审!" (error box); failed: "存盘失败！".
    WriteResult Audit(const QString& number);
    // Refused: "此单据未审核,不能反审!" (error box); failed: "存盘失败!".
    WriteResult Unaudit(const QString& number);

    // The mark the last action that was done left.
    const QString& CheckStr() const { return m_checkStr; }

private:
    QString storedMark(const QString& number);
    void writeMark(const QString& number, const QString& mark);

    db::Connection& m_connection;
    const MoneyBillType& m_type;
    QString m_checkStr;
};

} // namespace ledgers
