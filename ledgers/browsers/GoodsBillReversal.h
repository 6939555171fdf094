#pragma once
// The red reversal ("红冲") of a stored goods bill, as the goods-bill browser runs it and a test
// calls it without a window: a red copy of the bill under a new number with its quantities and
// amounts negated, the bill's stock and goods-ledger effect undone line by line through the
// bill's own rules, a money-ledger row that cancels its receivable or payable, and the two bills
// linked through ChongNo both ways.
//
// What it keeps true:
// - One transaction (RunBrowserWrite) that reads the bill again: a bill reversed (or being a red
//   copy) since the listing is refused as any reversed bill is, and nothing is written. The new
//   number is drawn inside it, so two workstations never draw the same one.
// - The copy and the bill cancel exactly: every stock row goes back by what the bill's lines
//   moved (the cost each line left or came with), each goods-ledger row of the bill gets its
//   negated row under the copy's number, dated with the business date, and the money-ledger row
//   is the bill's amount less its discount, the amount the bill put there.
// - A bill whose stock never moved (IsRk false) gets its copy, money-ledger row and links, and
//   nothing in stock or the goods ledger.
// - What a line added elsewhere is taken back by its own rule: a sale's or purchase's delivered
//   order quantity, a return's share of its source line (that return's share only).
// - Nothing is left pointing at a cancelled bill: a bill whose lines returns still take back, or
//   that receipts or payments other than its own money record settle, is refused; the returns
//   and money bills are reversed first.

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

class GoodsBillReversal {
public:
    GoodsBillReversal(db::Connection& connection, const GoodsBillType& type, bills::TVLExportStock* poster = nullptr);
    ~GoodsBillReversal();

    // `goodsName`: the goods of the line under the browser's cursor, named in the money-ledger
    // row's summary (empty: the first line's). Refused as RefusalOf says, or when returns or other
    // money bills still answer the bill; failed: "存盘失败！".
    WriteResult Reverse(const QString& billNo, const QString& goodsName = QString());
    // The red copy's number after a reversal that was done.
    const QString& NewBillNo() const { return m_newBillNo; }

    // The refusal of reversing `master` as listed, with its box, before anything is asked; empty
    // when it may be reversed: "此单已经红冲过了,不能再冲!" (a ChongNo), "此种单不能红冲!" (counts
    // and orders).
    static QString RefusalOf(const GoodsBillType& type, const bills::BillRecord& master);
    // The warning of a trade bill that money was paid or taken on at once (empty without).
    static QString MoneyWarningOf(const GoodsBillType& type, const bills::BillRecord& master);

private:
    void refuseAnswered(const QString& billNo, const bills::BillRecord& master);
    void writeCopy(const QString& billNo, const bills::BillRecord& master);
    void writeFundRow(const bills::BillRecord& master, const QString& goodsName);
    void reverseLines(const QString& billNo, const bills::BillRecord& master, const QList<bills::BillRecord>& lines);
    void writeRedLedger(const QString& billNo, const bills::BillRecord& master);

    db::Connection& m_connection;
    const GoodsBillType& m_type;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    bills::TVLExportStock* m_poster;
    std::unique_ptr<StoredBillRules> m_rules;
    QString m_newBillNo;
};

} // namespace ledgers
