#pragma once
// The hooks through which one kind of goods bill fills in the common save and delete of
// BillStore: its checks, the header fields and money records it writes, how it posts a line and
// how it undoes a stored line. The store owns the sequence and the transaction; a hook only
// writes through the connection it is given (inside that transaction) and raises on any error.
//
// What a hook may rely on:
// - WriteMaster runs after the stored lines of an edited bill have been undone (ReverseLine
//   for each stored line), and before any line is written; Master starts with the stock flag
//   IsRk set as the store decided (PostsNow) and takes the header fields to store.
// - ReverseLine sees the lines as they are stored, never the lines on screen, and StoredPosted
//   says whether the stored bill moved stock when it was saved (its own IsRk), whatever the
//   account setting says today.
// - WriteLine may change the line (cost price and cost sum, storage, line number); the line is
//   stored as it leaves the hook.
// - WriteLine and ReverseLine are each a part that only a save does (line number, storage,
//   price memories, order quantities, returned figures) and a stock part (PostLineStock,
//   UndoLineStock and the line's goods-ledger rows). The goods-bill browser runs the stock parts
//   alone on stored lines when it audits and un-audits a bill, and the bookkeeping undo with the
//   stock undo when it reverses one, so every posting has one rule.

#include "bills/base/BillRecord.h"

namespace db {
class Connection;
}

namespace bills {

class TVLExportStock;

struct BillWrite {
    explicit BillWrite(db::Connection& connection) : Connection(connection) {}

    db::Connection& Connection;
    TVLExportStock* Poster = nullptr; // stock, ledgers and balances move through it
    QString MasterTable;
    QString DetailTable;
    QString BillNo;          // the bill's number: drawn for a new bill, kept for a stored one
    bool IsNew = false;      // a bill saved for the first time
    bool Deleting = false;   // the delete runs, not a save; also the browser's un-audit and
                             // reversal, which take a bill's posting away for good
    BillRecord Master;       // header fields to store (WriteMaster fills it)
    BillRecord Stored;       // the stored master row before this save or delete; empty when new
    bool StoredPosted = false; // the stored bill's lines moved stock: they are to be undone
    bool PostsNow = false;   // the lines of this save move stock now
    QString LineTable;       // table of the line handed to WriteLine or ReverseLine
    int LineNumber = 0;      // the line's position among the lines of its table, from 1
};

class BillHooks {
public:
    virtual ~BillHooks() = default;

    // Before anything is written; false abandons the save (the hook has said why).
    virtual bool CheckBeforeSave() { return true; }
    // Header fields into w.Master; money bills and money-ledger rows of the bill. On an edit the
    // bill's former money effects (read from w.Stored) are to be taken back first.
    virtual void WriteMaster(BillWrite& w) {}
    // Posts one line (stock, goods ledger, order quantities) and sets the fields it computes.
    virtual void WriteLine(BillWrite& w, BillRecord& line) {}
    // After the last line, before the commit.
    virtual void AfterLines(BillWrite& w) {}
    // First step of a delete: the money bills, ledger rows and balances the bill made.
    virtual void DeleteMoneyRecords(BillWrite& w) {}
    // Undoes one stored line (edit and delete); stock only when w.StoredPosted.
    virtual void ReverseLine(BillWrite& w, const BillRecord& storedLine) {}
    // The stock part of WriteLine: the stock row, the line's cost fields and its goods-ledger row,
    // dated by the header. WriteLine runs it while PostsNow; the browser's audit runs it on the
    // stored lines of a bill saved without posting, as a first save would (IsNew). False when
    // the line moves no stock (service goods, a count line without a difference).
    virtual bool PostLineStock(BillWrite& w, BillRecord& line) { return false; }
    // The stock part of ReverseLine: the stock row back as the posting found it. The line's
    // goods-ledger rows stay (ReverseLine deletes them, a reversal negates them). False when the
    // line moved no stock.
    virtual bool UndoLineStock(BillWrite& w, const BillRecord& storedLine) { return false; }
    // The rest of ReverseLine: what the line added to its order's delivered quantity or to the
    // returned figures of its source line, taken back.
    virtual void UndoLineBookkeeping(BillWrite& w, const BillRecord& storedLine) {}
    // True for the bills that move stock at every save whatever the account setting says.
    virtual bool AlwaysPostsStock() const { return false; }
};

} // namespace bills
