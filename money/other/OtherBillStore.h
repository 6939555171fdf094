#pragma once
// The one place where an item-line money bill (expense, other income, other expenditure and the
// six adjustments) reaches the database: the checks before a save, saving a new or edited bill
// (number, master row, item lines, ledger rows, account balance) and deleting one, each in one
// transaction on the connection it is given.
//
// What it keeps true:
// - Everything of a save or a delete is written or nothing is: a failure at any statement or at
//   the commit rolls the whole transaction back and tells the user ("存盘失败！", "删除出错！").
// - A new bill draws its number inside the save's write transaction; an edited bill keeps its
//   number. An edit first gives the stored total back to the stored account and drops the stored
//   lines and ledger rows, so editing and deleting undo exactly what the save moved.
// - Reversed, audited and month-closed bills are never written, and a window's store never
//   touches a bill of another kind (an adjustment's number must carry the kind's prefix).
// - A receivable or payable adjustment that receipts or payments settle keeps as a settled goods
//   bill does: it is not deleted, keeps its partner and is not lowered below what they settled.

#include "money/other/OtherBillKind.h"
#include "money/StorePlans.h"
#include "money/StoreWrite.h"

#include <QDate>
#include <functional>
#include <memory>

namespace bills {
class BillRecord;
class TVLExportStock;
} // namespace bills

namespace db {
class Connection;
class Statement;
} // namespace db

namespace money {

struct OtherLine {
    QString FareId;
    QString Brief;
    double ItemSum = 0;
};

// The header as the window holds it when the save starts.
struct OtherHeader {
    QDate Dates;
    QString Client;      // partner Id (item bills: optional; receivable/payable adjustments)
    QString ClientName;
    QString AccountNo;   // item bills and funds adjustments
    QString Clerk;
    QString ClerkName;
    QString Department;
    QString OriginalNo;
    QString Remarks;
    bool IsPayGet = true; // the partner box of the item bills
    bool NoCalcu = false;
    QString HeaderTotal;  // funds adjustments: as typed
};

// Why the stored bill may not change; empty Text: it may. Plain: a plain message box, else the
// information box.
struct OtherRefusal {
    QString Text;
    bool Plain = false;
    bool refused() const { return !Text.isEmpty(); }
};

class OtherBillStore {
public:
    OtherBillStore(db::Connection& connection, const OtherBillKind& kind, bills::TVLExportStock* poster = nullptr);
    ~OtherBillStore();

    using Result = WriteResult;

    // The checks before a save, in the bill's order; the first failure is shown. `question` asks
    // the Yes/No date question (true: go on). Footer total: the sum of the lines.
    static bool Check(const OtherBillKind& kind, const OtherHeader& header, const QList<OtherLine>& lines,
                      const std::function<bool(const QString&)>& question);
    static double FooterTotal(const QList<OtherLine>& lines);

    // Saves the bill shown under `shownNumber` (empty or "新单": a new bill).
    Result Save(const QString& shownNumber, const OtherHeader& header, const QList<OtherLine>& lines);
    const QString& SavedNumber() const { return m_savedNumber; }
    Result Delete(const QString& number);

    static OtherRefusal EditRefusal(db::Connection& connection, const OtherBillKind& kind, const QString& number);
    static OtherRefusal DeleteRefusal(db::Connection& connection, const OtherBillKind& kind, const QString& number);
    // The stored lines of a bill in their order.
    static QList<OtherLine> StoredLines(db::Connection& connection, const OtherBillKind& kind, const QString& number);

private:
    // Removes the rows of one bill from a master or line table.
    void deleteRows(const QString& name, const QString& number);
    void takeBack(const bills::BillRecord& stored);
    void post(const QString& number, const OtherHeader& header, const QList<OtherLine>& lines, double total);
    void refuse(const OtherRefusal& refusal) const;

    db::Connection& m_connection;
    const OtherBillKind& m_kind;
    bills::TVLExportStock* m_poster;
    std::unique_ptr<bills::TVLExportStock> m_ownPoster;
    QString m_savedNumber;
    StorePlans m_plans;
};

} // namespace money
