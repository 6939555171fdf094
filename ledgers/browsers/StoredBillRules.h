#pragma once
// A goods bill's own posting rules (bills/, sales/, stock/), given the header its save gave them,
// for the goods-bill browser: the audit posts a stored line, the un-audit and the reversal take
// it back, each through the one rule of the bill's kind (BillHooks::PostLineStock,
// UndoLineStock, UndoLineBookkeeping), never a second copy of it.
//
// What it keeps true:
// - The header is the stored bill's: its partner, salesman or clerk with their names as the
//   listing joins them, its remark; the ledger rows are dated as the caller says.
// - The storage a ledger brief names is the line's own (the lines of a bill may lie in several
//   storages; the save named the header's, which is the lines' wherever they did not differ).

#include "bills/base/BillHooks.h"
#include "ledgers/browsers/GoodsBillTypes.h"

#include <QDate>
#include <memory>

namespace ledgers {

class StoredBillRules {
public:
    virtual ~StoredBillRules() = default;

    bills::BillHooks& Hooks() { return *m_hooks; }
    // `master`: the stored master row with the names MasterSelect joins.
    virtual void TakeMaster(const bills::BillRecord& master, const QDate& ledgerDate) = 0;
    // The line about to be posted or taken back, with the storage names LineSelect joins.
    virtual void TakeLine(const bills::BillRecord& line) = 0;

protected:
    bills::BillHooks* m_hooks = nullptr;
};

// The rules of a kind; null for the orders, whose lines post nothing.
std::unique_ptr<StoredBillRules> StoredRulesOf(GoodsBillKind kind);

// The write the rules work in for the stored bill `billNo` of `type`, through `poster`.
bills::BillWrite StoredBillWrite(db::Connection& connection, const GoodsBillType& type, bills::TVLExportStock* poster,
                                 const QString& billNo);

} // namespace ledgers
