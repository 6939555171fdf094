#pragma once
// The audit ("审核") and the un-audit ("反审核") of a stored goods bill, as the goods-bill browser
// runs them and a test calls them without a window. While the account set moves stock only at the
// audit (AcctSettings.Ischeck), the audit posts the bill's lines through the bill's own rules
// (StoredBillRules) and the un-audit takes them back; otherwise both change the mark alone.
//
// What it keeps true:
// - Each action is one transaction (RunBrowserWrite) that reads the bill's CheckStr, IsRk and
//   ChongNo again: a bill another workstation audited, un-audited or reversed since the listing
//   is refused with the message of the state it is in now, and nothing is written.
// - An audit that posts writes exactly the stock rows, line costs, goods-ledger rows and the
//   sale's cost on its money-ledger row that the bill's save writes when stock moves at once;
//   its ledger rows carry the business date (a purchase receipt its own date). The un-audit
//   takes back exactly that: the stock as the posting found it, the line's ledger rows deleted.
// - A reversed bill and a red copy (a ChongNo) never move stock here: their stock effect is the
//   reversal's; the audit and the un-audit change their CheckStr alone.
// - Statements are prepared once per action and run once per line: the work grows with the lines.

#include "bills/base/BillRecord.h"
#include "ledgers/browsers/BrowserWrite.h"
#include "ledgers/browsers/GoodsBillTypes.h"

#include <memory>

namespace bills {
class TVLExportStock;
}
namespace db {
class Connection;
}

namespace ledgers {

class StoredBillRules;

class GoodsBillAudit {
public:
    // `poster`: the browser's own posting component; without one the audit makes its own.
    GoodsBillAudit(db::Connection& connection, const GoodsBillType& type, bills::TVLExportStock* poster = nullptr);
    ~GoodsBillAudit();

    // Refused: "此单据已经审核,不能再审!" (error box); failed: "存盘失败！".
    WriteResult Audit(const QString& billNo);
    // Refused: "此单据未审核,不能反审!" (error box); failed: "存盘失败!".
    WriteResult Unaudit(const QString& billNo);

    // The bill's CheckStr and IsRk as the last action that was done left them.
    QString CheckStr() const { return m_checkStr; }
    bool IsRk() const { return m_isRk; }

    static const QString Audited;    // "已审核"
    static const QString NotAudited; // "未审核"

private:
    bills::BillRecord readMaster(const QString& billNo);
    void postLines(const QString& billNo, const bills::BillRecord& master);
    void unpostLines(const QString& billNo, const bills::BillRecord& master);
    void writeMarks(const QString& billNo, const QString& checkStr, const bills::BillRecord& master, bool setIsRk,
                    bool isRk);

    db::Connection& m_connection;
    const GoodsBillType& m_type;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    bills::TVLExportStock* m_poster;
    std::unique_ptr<StoredBillRules> m_rules;
    QString m_checkStr;
    bool m_isRk = false;
};

// The stored lines of a bill, every one (LineSelect(false)), with their goods and storage names.
QList<bills::BillRecord> StoredGoodsLines(db::Connection& connection, const GoodsBillType& type, const QString& billNo);
// The stored master row with the names the listing joins; empty when the bill is gone.
bills::BillRecord StoredGoodsMaster(db::Connection& connection, const GoodsBillType& type, const QString& billNo);
// The bill's ChongNo (trimmed): the number of its red copy, or of the bill it reverses.
QString ChongNoOf(const bills::BillRecord& master);

} // namespace ledgers
