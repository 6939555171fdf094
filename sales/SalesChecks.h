#pragma once
// The checks a sales bill passes before its save starts: dates, client, lines, the account of
// money taken, and per line its quantity, storage, stock cost and stock quantity. The first
// failure tells the user and stops; nothing is written here.
//
// What it keeps true:
// - A cost price asked for a goods item without a stock row is only handed back: the save
//   writes the stock row inside its own transaction, so a refused or failed save leaves none.
// - The stock test sums the lines of one goods item and storage, so two lines that together
//   exceed the stock are refused like one; in an edit the quantities the stored bill took out
//   (when it moved stock) count as available again.
// - An edit never takes a line away from the sales returns that name it, nor lowers it below the
//   quantity they returned.

#include "bills/base/BillRecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace bills {
class TVLExportStock;
}

namespace sales {

struct SalesCheckInput {
    QDate Dates;
    QString Client;
    double Pay = 0;
    QString AccountNo;
    bool Editing = false;
    QString BillNo; // the stored bill's number in an edit
    QList<bills::BillRecord> Lines;
};

// The cost price of a goods item in a storage without a stock row, by "goods|storage".
using PendingCostPrices = QHash<QString, double>;
inline QString StockKey(const QString& goodsId, const QString& storageNo)
{
    return goodsId.toUpper() + QLatin1Char('|') + storageNo.toUpper();
}

struct SalesCheckPrompts {
    // The Yes/No date question; true: go on.
    std::function<bool(const QString& text)> Question;
    // Asks the cost price of goods ("code/name") in storage ("code/name"); nothing: cancelled.
    std::function<std::optional<double>(const QString& goods, const QString& storage)> CostPrice;
};

// True when the bill may be saved; `costPrices` gets the prices entered for missing stock rows.
bool CheckSalesBill(db::Connection& connection, const SalesCheckInput& input, const SalesCheckPrompts& prompts,
                    PendingCostPrices& costPrices);

// The stock row of a goods item in a storage.
struct StockRow {
    bool exists = false;
    double quantity = 0;
    double costPrice = 0;
};

// What the line checks of a bill read, read once per goods item and per goods and storage
// before anything is asked: the goods' kind and, unless stock moves at the audit, the stock row
// of each line with a storage.
struct LineReads {
    QHash<QString, QString> goodsProps;
    QHash<QString, StockRow> stockRows;
    StockRow row(const QString& goodsId, const QString& storageNo) const
    {
        return stockRows.value(goodsId + QChar(0x1f) + storageNo);
    }
    // Reads what is not read yet of the line's goods and stock row, both in one statement.
    void read(db::Connection& connection, const bills::BillRecord& line);

private:
    std::shared_ptr<db::Statement> m_lineRead; // prepared at the first line, run for every line
};

// The date tests every trade bill starts with: not before the start of accounts, not in a closed
// month (unless `closedMonthRefused` is off: the orders), and after the business date only when
// the clerk says so.
bool CheckBillDate(const QDate& dates, const SalesCheckPrompts& prompts, bool closedMonthRefused = true);
// The cost test of a non-service line while stock moves at the save: goods without a stock row
// get a cost price asked once per goods and storage (into `costPrices`); a cost price below 0 is
// refused unless the hints are off. False when refused or cancelled.
bool CheckStockCost(db::Connection& connection, const QString& goodsId, const QString& storageNo, const StockRow& row,
                    const SalesCheckPrompts& prompts, PendingCostPrices& costPrices);

// The date question's text.
QString FutureDateQuestion(const QDate& date, const QDate& businessDate);
// The shortage text: goods + " 库存数量不足!" CR "库存为:" stock ",少了" missing.
QString ShortageText(const QString& goodsId, double stock, double missing);

} // namespace sales
