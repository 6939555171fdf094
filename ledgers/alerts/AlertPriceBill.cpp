/*
 * Carries rows of an alert list over into a new price adjustment bill. FillPriceAdjustment opens
 * the bill window, starts a bill through its own add button and sets the storage; then for each
 * row nextLine finds a line, copyRow fills it and the line is posted.
 */
#include "ledgers/alerts/AlertPriceBill.h"

#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Format.h"
#include "stock/count/uBillChgPrice.h"

#include <QPushButton>

namespace ledgers {

namespace {

// The empty line a new bill starts with is used first, then lines are appended.
void nextLine(db::DataSet& lines)
{
    // A line without GoodsId counts as free.
    const bool emptyCurrent = !lines.isEmpty() && lines.fieldByName(QStringLiteral("GoodsId")).asString().isEmpty();
    if (emptyCurrent) {
        if (!lines.isEditing()) lines.edit();
        return;
    }
    // A line still being edited is posted first, so that appending starts from a finished one.
    if (lines.isEditing()) lines.post();
    lines.append();
}

void copyRow(const db::DataSet& row, db::DataSet& line, const QString& storageNo, const QString& storageName)
{
    // A field the bill's lines do not have is skipped, but the list must have all six.
    for (const char* name : {"GoodsId", "GoodsName", "Unit", "Standard", "Model", "Factory"})
        if (db::Field* f = line.findField(QString::fromLatin1(name)))
            f->setValue(row.fieldByName(QString::fromLatin1(name)).asString());
    if (db::Field* f = line.findField(QStringLiteral("ItemIndex")); f && f->isNull()) f->setValue(line.rowCount());
    line.fieldByName(QStringLiteral("StorageNo")).setValue(storageNo);
    if (db::Field* f = line.findField(QStringLiteral("StorageName"))) f->setValue(storageName);
    // Both prices are rounded to the session's price decimals: Price1 takes the present cost,
    // Price the last purchase price. With two decimals, 3.456 becomes 3.46.
    const int priceDecimals = core::Session().AcctSettings.PriceDeci;
    line.fieldByName(QStringLiteral("Price1"))
        .setValue(core::RoundHalfAway(priceDecimals, row.fieldByName(QStringLiteral("CostPrice")).asFloat()));
    line.fieldByName(QStringLiteral("Price"))
        .setValue(core::RoundHalfAway(priceDecimals, row.fieldByName(QStringLiteral("LastInPrice")).asFloat()));
    line.fieldByName(QStringLiteral("Quantity")).setText(sys::floatToStr(row.fieldByName(QStringLiteral("StockQty")).asFloat()));
}

} // namespace

bool FillPriceAdjustment(db::DataSet& list, const QString& storageNo, const QString& storageName)
{
    // Checked before the window opens, so a user without the right gets no bill window.
    if (!core::CheckRight(QStringLiteral("FrmBillChgPrice"), QStringLiteral("RAdd"), true)) return false;
    stock::TFrmBillChgPrice* bill = core::ShowMdiChild<stock::TFrmBillChgPrice>();
    if (!bill) return false;
    bill->BtAdd->click();
    // The click reports nothing, so the bill's state is tested before anything is written to it.
    if (bill->State != 1 || !bill->AdoqBillDlt.isActive()) return false;
    bill->EditStorage->SetCodeAndName(storageNo, storageName);
    bill->CurStorageNo = storageNo;
    db::DataSet& lines = bill->AdoqBillDlt;
    // Starts at the list's current row, not its first: standing on row 2 of five, counted from 0,
    // it copies rows 2, 3 and 4. Without a current row it starts at 0. The list's cursor moves
    // along and stays on the last row copied.
    for (int row = std::max(list.currentRow(), 0); row < list.rowCount(); ++row) {
        list.moveToRow(row);
        nextLine(lines);
        copyRow(list, lines, storageNo, storageName);
        lines.post();
    }
    lines.first();
    return true;
}

} // namespace ledgers
