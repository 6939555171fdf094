#pragma once
// How an opening-stock entry is written: the row of FirstStock and the opening columns
// (FirstQty, FirstPrice, FirstSum) of the GoodsStock row of the same goods item and storage,
// whose current quantity and cost sum include the opening values. A changed opening adds its
// difference to the current stock, so the movements since the opening are kept.
//
// What it keeps true:
// - FirstStock and the opening columns of GoodsStock change together, inside the caller's
//   transaction (a batch, an edit, a delete); values reach SQL only as bound parameters.
// - While a month is closed no existing entry is overwritten (the batch), edited or deleted
//   (the list refuses those).

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace stock {

struct OpeningLine {
    QString GoodsId;
    QString StorageNo;
    double Quantity = 0;
    double Price = 0;
    double Sums = 0;
};

// The stock row of the pair takes `line` as its opening: a missing row is created with it, an
// existing one gets the difference to its former opening.
void ApplyOpeningToStock(db::Connection& connection, const OpeningLine& line);
// The stock row of the pair gives its opening back (the entry is deleted); none: nothing.
void RemoveOpeningFromStock(db::Connection& connection, const QString& goods, const QString& storage);

// Writes a batch of opening lines in one transaction: each line to its own storage (a line
// without one to `headerStorage`), an existing pair replaced only when `overwrite`. False after
// "存盘失败！" when anything failed; then nothing was written.
bool SaveOpeningBatch(db::Connection& connection, const QList<OpeningLine>& lines, const QString& headerStorage,
                      const QString& remark, bool overwrite);

} // namespace stock
