/*
 * Saves, re-settles and deletes receipts and payments, keeping account balance, fund ledger and
 * allocation lines in step with the bill. For a stored bill, Save, SaveAllocation and Delete share
 * one path: open a transaction, read the row, ask the refusals, and only then change anything and
 * commit. The refusal rules are plain functions over a BillRecord; the static methods read a row
 * for them, while the writing methods hand over the one they already hold. m_kind supplies the
 * table names, many of the texts and the direction of the money, so the same code serves both
 * sides.
 */
#include "money/FundBillStore.h"

#include "bills/base/BillRecord.h"
#include "bills/base/BillStore.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

namespace money {

using bills::BillRecord;
using bills::TVLExportStock;

namespace {

const QString RedEdit = QStringLiteral("此单是红冲单,不能修改!");
const QString RedDelete = QStringLiteral("此单是红冲单,不能删除!");

QString masterOf(db::Connection& c, const FundKind& kind)
{
    // The name is set into the SQL text, where no bound value can stand, so it goes through
    // checkedTable and is quoted.
    return db::quoteIdentifier(c.checkedTable(kind.MasterTable));
}

// `master`: the kind's master table as SQL names it.
BillRecord storedRow(db::Connection& c, const QString& master, const QString& number)
{
    db::Statement st(c, QStringLiteral("SELECT * FROM %1 WHERE FundBillNo = :n").arg(master));
    st.bind(QStringLiteral(":n"), number);
    return st.step() ? BillRecord::fromStatement(st) : BillRecord();
}

// The query selects a constant, so a valid result means that a row exists, whatever its columns
// hold.
bool pointsHere(db::Connection& c, const QString& table, const QString& number)
{
    return c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE FundBillNo = :n LIMIT 1")
                        .arg(db::quoteIdentifier(c.checkedTable(table))),
                    {{QStringLiteral(":n"), number}})
        .isValid();
}

// A reversed bill and its red copy cancel each other: changing either would move the account and
// the partner's ledger by what the other already answers.
FundRefusal reversedRefusal(const BillRecord& stored, bool deleting)
{
    if (stored.text(QStringLiteral("ChongNo")).trimmed().isEmpty()) return {};
    return {deleting ? QStringLiteral("此单已经红冲过了,不能删除!") : QStringLiteral("此单已经红冲过了,不能修改!")};
}

// The order decides the message when several states apply: month-end closing comes first, then
// audit, then reversal.
FundRefusal stateRefusal(const BillRecord& stored, bool deleting)
{
    if (stored.flag(QStringLiteral("Confirms")))
        return {deleting ? QStringLiteral("单据已经月结,不能删除!") : QStringLiteral("单据已经月结,不能修改!")};
    if (stored.text(QStringLiteral("Checkstr")) == QStringLiteral("已审核"))
        return {deleting ? QStringLiteral("单据已经审核,不能删除!") : QStringLiteral("单据已经审核,不能修改!")};
    return reversedRefusal(stored, deleting);
}

// The refusals read from the stored row, so that a save or a delete that has it already asks
// the database for it once.
FundRefusal editTypeOf(const FundKind& kind, const BillRecord& stored)
{
    // Bills with an empty PayType or the kind's AdvanceType may be edited; other values mark a
    // bill made by a goods bill. Save counts on advances getting through here.
    const QString type = stored.text(QStringLiteral("PayType"));
    if (!type.isEmpty() && type != kind.AdvanceType) return {kind.MadeByGoodsBillEdit, false};
    if (stored.flag(QStringLiteral("IsRed"))) return {RedEdit, false};
    return {};
}

FundRefusal editStateOf(db::Connection& c, const FundKind& kind, const BillRecord& stored, const QString& number)
{
    const FundRefusal state = stateRefusal(stored, false);
    if (state.refused()) return state;
    // These queries run only once the stored row itself raises no objection. Delete does not ask
    // them: it clears the pointers instead. An order that points here blocks nothing, so its
    // advance can still be edited.
    if (pointsHere(c, kind.BillTable, number)) return {kind.MadeByBillEdit};
    if (pointsHere(c, kind.ReturnTable, number)) return {kind.MadeByReturnEdit};
    return {};
}

FundRefusal deleteTypeOf(const FundKind& kind, const BillRecord& stored)
{
    if (stored.flag(QStringLiteral("IsRed"))) return {RedDelete, false};
    const QString type = stored.text(QStringLiteral("PayType"));
    // An advance may be edited but not deleted here, so only bills with an empty PayType get
    // through.
    if (type == kind.AdvanceType) return {kind.AdvanceDelete};
    if (!type.isEmpty()) return {kind.MadeByGoodsBillDelete, false};
    return {};
}

FundRefusal settleTypeOf(const FundKind& kind, const BillRecord& stored)
{
    if (stored.flag(QStringLiteral("IsRed")))
        return {kind.MoneyIn ? QStringLiteral("此单是红冲单,不能操作!") : RedEdit, false};
    // Asked here as well as in editStateOf, so that SettleTypeRefusal alone already reports a
    // reversed bill.
    if (const FundRefusal reversed = reversedRefusal(stored, false); reversed.refused()) return reversed;
    const QString type = stored.text(QStringLiteral("PayType"));
    if (!type.isEmpty() && type != kind.AdvanceType) return {kind.MadeByGoodsBillEdit, false};
    return {};
}

} // namespace

FundBillStore::FundBillStore(db::Connection& connection, const FundKind& kind, TVLExportStock* poster)
    : m_connection(connection), m_kind(kind), m_poster(poster), m_plans(connection)
{
    // A poster passed in stays the caller's and must outlive this object; without one the store
    // makes and owns its own on the same connection.
    if (!m_poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&m_connection);
        m_poster = m_ownPoster.get();
    }
}

FundBillStore::~FundBillStore() = default;

FundRefusal FundBillStore::EditTypeRefusal(db::Connection& c, const FundKind& kind, const QString& number)
{
    return editTypeOf(kind, storedRow(c, masterOf(c, kind), number));
}

FundRefusal FundBillStore::EditStateRefusal(db::Connection& c, const FundKind& kind, const QString& number)
{
    if (bills::BillStore::IsUnsavedNumber(number)) return {QStringLiteral("请先查找单据,再修改!")};
    return editStateOf(c, kind, storedRow(c, masterOf(c, kind), number), number);
}

FundRefusal FundBillStore::DeleteTypeRefusal(db::Connection& c, const FundKind& kind, const QString& number)
{
    return deleteTypeOf(kind, storedRow(c, masterOf(c, kind), number));
}

FundRefusal FundBillStore::DeleteStateRefusal(db::Connection& c, const FundKind& kind, const QString& number)
{
    return stateRefusal(storedRow(c, masterOf(c, kind), number), true);
}

bool FundBillStore::BelongsToOrder(db::Connection& c, const FundKind& kind, const QString& number)
{
    return !number.isEmpty() && pointsHere(c, kind.OrderTable, number);
}

FundHeader FundBillStore::storedHeader(const BillRecord& stored)
{
    // Names are looked up as they stand now, not as they were when the bill was written; an id
    // without a row gives an empty name. The partner's name comes from Client for payments too.
    auto nameOf = [&](const char* table, const QString& id) {
        return m_connection
            .scalar(QStringLiteral("SELECT Name FROM %1 WHERE Id = :id").arg(QString::fromLatin1(table)),
                    {{QStringLiteral(":id"), id}})
            .toString();
    };
    FundHeader h;
    h.Dates = db::dateTimeFromSql(stored.value(QStringLiteral("Dates"))).date();
    h.Partner = stored.text(m_kind.PartnerColumn);
    h.PartnerName = nameOf("Client", h.Partner);
    h.AccountNo = stored.text(QStringLiteral("AccountNo"));
    h.Clerk = stored.text(QStringLiteral("Clerk"));
    h.ClerkName = nameOf("Operationer", h.Clerk);
    h.Department = stored.text(QStringLiteral("Department"));
    h.OriginalNo = stored.text(QStringLiteral("OriginalNo"));
    h.Remarks = stored.text(QStringLiteral("Remarks"));
    h.Amount = stored.number(QStringLiteral("PaySum"));
    return h;
}

// Tells the user itself when the bill is gone, so a caller just returns Refused.
bool FundBillStore::readStored(const QString& number, BillRecord& stored)
{
    stored = storedRow(m_connection, m_plans.table(m_kind.MasterTable), number);
    if (stored.isEmpty()) {
        core::ShowInfo(QStringLiteral("单据不存在!"));
        return false;
    }
    return true;
}

// The reverse of the balance step in writeLedger, taken from the stored account and amount because
// the new header may differ in both. A receipt of 100 on account A saved again as 120 on B takes
// 100 from A here, and writeLedger then adds 120 to B.
void FundBillStore::takeBackStored(const BillRecord& stored)
{
    const QString account = stored.text(QStringLiteral("AccountNo"));
    if (!account.isEmpty())
        m_poster->AdjustAccountBalance(m_kind.MoneyIn ? TVLExportStock::BalanceSubtract : TVLExportStock::BalanceAdd,
                                       account, stored.number(QStringLiteral("PaySum")));
}

void FundBillStore::writeLedger(const QString& number, const FundHeader& h, double amount)
{
    bills::FundLedgerEntry e;
    e.FundBillNo = number;
    // The delete entry carries the number alone, with no Optype to tell the money row from the
    // discount row, so writeDiscount has to come after this method.
    m_poster->WriteFundLedger(TVLExportStock::FundDelete, e);
    // A zero amount still sends the delete above, but moves no balance and writes no new row.
    if (amount == 0) return;
    if (!h.AccountNo.isEmpty())
        m_poster->AdjustAccountBalance(m_kind.MoneyIn ? TVLExportStock::BalanceAdd : TVLExportStock::BalanceSubtract,
                                       h.AccountNo, amount);
    e.Dates = h.Dates;
    e.Brief = m_kind.LedgerBrief(h.AccountNo, h.PartnerName, h.ClerkName, h.Remarks);
    e.AccountNo = h.AccountNo;
    e.OriginalNo = h.OriginalNo;
    e.Name = h.PartnerName;
    e.GetSum = m_kind.MoneyIn ? amount : 0;
    e.PaySum = m_kind.MoneyIn ? 0 : amount;
    e.Optype = m_kind.Optype;
    e.Client = h.Partner;
    e.ClientName = h.PartnerName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

// Adds a row and removes none, so the caller must have cleared the former discount row: Save does
// it through writeLedger, SaveAllocation by its own DELETE.
void FundBillStore::writeDiscount(const QString& number, const FundHeader& h, const QList<AllocationRow>& rows)
{
    // Only rows with a payment count, the same test as in writeLines, so the ledger shows the
    // discount of the stored lines: payments of 100 and 0 with discounts of 5 and 3 give 5.
    qint64 units = 0;
    for (const AllocationRow& r : rows)
        if (FundAllocation::Units(r.ThisPay) != 0) units += FundAllocation::Units(r.ThisDecSum);
    if (units == 0) return;
    const double discount = FundAllocation::FromUnits(units);
    bills::FundLedgerEntry e;
    e.FundBillNo = number;
    e.Dates = h.Dates;
    e.Brief = QStringLiteral("【") + h.PartnerName + QStringLiteral("】") + m_kind.DiscountOptype + QLatin1Char(':') +
              h.ClerkName + QLatin1Char(':') + h.Remarks;
    e.OriginalNo = h.OriginalNo;
    e.Name = h.PartnerName;
    // What the partner owes falls (receipt) or what the firm owes falls (payment), as the money
    // row of the bill does; no account moves.
    e.GetSum = m_kind.MoneyIn ? discount : 0;
    e.PaySum = m_kind.MoneyIn ? 0 : discount;
    e.Optype = m_kind.DiscountOptype;
    e.Client = h.Partner;
    e.ClientName = h.PartnerName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

FundBillStore::Result FundBillStore::Save(const QString& shownNumber, const FundHeader& header,
                                          const QList<AllocationRow>& rows)
{
    return RunWrite(QStringLiteral("存盘失败！"), [&] {
        const QString& master = m_plans.table(m_kind.MasterTable);
        const QString& detail = m_plans.table(m_kind.DetailTable);
        db::Transaction transaction(m_connection);
        FundHeader h = header;
        QString number;
        QString payType;
        if (bills::BillStore::IsUnsavedNumber(shownNumber)) {
            // The number is drawn inside the transaction that uses it, not before the save.
            number = bills::NextBillNo(m_connection, m_kind.MasterTable, QStringLiteral("FundBillNo"),
                                       bills::BillPrefix(m_connection, m_kind.MasterTable));
        } else {
            BillRecord stored;
            if (!readStored(shownNumber, stored)) return Result::Refused;
            FundRefusal refusal = editTypeOf(m_kind, stored);
            if (!refusal.refused()) refusal = editStateOf(m_connection, m_kind, stored, shownNumber);
            if (refusal.refused()) return told(refusal);
            number = stored.text(QStringLiteral("FundBillNo"));
            // The row is deleted and inserted anew, so its PayType has to be carried over; without
            // it an advance would become an ordinary bill, free in amount and open to deletion.
            payType = stored.text(QStringLiteral("PayType"));
            if (payType == m_kind.AdvanceType) {
                // The order's advance stays the order's: its amount and counterpart are the order's.
                h.Amount = stored.number(QStringLiteral("PaySum"));
                h.Partner = stored.text(m_kind.PartnerColumn);
            }
            takeBackStored(stored);
            m_plans.run(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = ?").arg(detail), {number});
            // Columns missing from the INSERT below fall back to their defaults, so one that must
            // survive an edit has to be read from stored and listed there.
            m_plans.run(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = ?").arg(master), {number});
        }
        const double allocated = FundAllocation::SumThisPay(rows);
        // Compared in units: payments of 0.1 and 0.2 make 3000 and match an amount of 0.3, where
        // plain doubles would differ. Only equality settles the bill: 60 allocated of 100 leaves
        // it open, and so does 110.
        const bool isOver = FundAllocation::Units(h.Amount) == FundAllocation::Units(allocated);
        m_plans.run(QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, %2, PaySum, AccountNo, Clerk, Department, "
                                   "OriginalNo, Remarks, Operator, Isover, PayType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?)")
                        .arg(master, db::quoteIdentifier(m_kind.PartnerColumn)),
                    {number, db::dateToSql(h.Dates), h.Partner, h.Amount, OrNull(h.AccountNo), OrNull(h.Clerk),
                     h.Department, h.OriginalNo, h.Remarks, core::Session().CurUserName, isOver ? 1 : 0,
                     OrNull(payType)});
        writeLedger(number, h, h.Amount);
        writeDiscount(number, h, rows);
        writeLines(number, rows);
        transaction.commit();
        // Set after the commit, so a save that fails before it leaves the former number here.
        m_savedNumber = number;
        return Result::Done;
    });
}

// Each refusal chooses its dialog through Info; the result tells the caller that the user has
// already been informed.
FundBillStore::Result FundBillStore::told(const FundRefusal& refusal)
{
    if (refusal.Info) core::ShowInfo(refusal.Text);
    else core::ShowMessage(refusal.Text);
    return Result::Refused;
}

void FundBillStore::deleteRows(const QString& name, const QString& number)
{
    m_plans.run(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = ?").arg(m_plans.table(name)), {number});
}

void FundBillStore::writeLines(const QString& number, const QList<AllocationRow>& rows)
{
    const QString line = QStringLiteral("INSERT INTO %1 (FundBillNo, BillNo, Dates, TotalSum, DecSum, BePay, NotPay, "
                                        "ThisPay, ThisDecSum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(m_plans.table(m_kind.DetailTable));
    for (const AllocationRow& r : rows) {
        // Rows with nothing settled are not stored, and a payment under half a unit is nothing:
        // 0.00004 rounds to 0. Returns with a negative payment stay.
        if (FundAllocation::Units(r.ThisPay) == 0) continue;
        m_plans.run(line, {number, r.BillNo, r.Dates, r.TotalSum, r.DecSum, r.BePay, r.NotPay, r.ThisPay, r.ThisDecSum});
    }
}

FundRefusal FundBillStore::SettleTypeRefusal(db::Connection& c, const FundKind& kind, const QString& number)
{
    return settleTypeOf(kind, storedRow(c, masterOf(c, kind), number));
}

// Re-settles a bill without moving money: PaySum and the account balance stay, and the master row
// is updated in place instead of being replaced as in Save.
FundBillStore::Result FundBillStore::SaveAllocation(const QString& number, const QList<AllocationRow>& rows)
{
    return RunWrite(QStringLiteral("存盘失败！"), [&] {
        db::Transaction transaction(m_connection);
        BillRecord stored;
        if (!readStored(number, stored)) return Result::Refused;
        FundRefusal refusal = settleTypeOf(m_kind, stored);
        if (!refusal.refused()) refusal = editStateOf(m_connection, m_kind, stored, number);
        if (refusal.refused()) return told(refusal);
        deleteRows(m_kind.DetailTable, number);
        writeLines(number, rows);
        // The bill's own money row stays; its discount row follows the new lines.
        m_plans.run(QStringLiteral("DELETE FROM FundGetPayDlt WHERE FundBillNo = ? AND Optype = ?"),
                    {number, m_kind.DiscountOptype});
        writeDiscount(number, storedHeader(stored), rows);
        // Measured against the stored PaySum, as no new amount comes with the rows.
        const bool isOver = FundAllocation::Units(stored.number(QStringLiteral("PaySum"))) ==
                            FundAllocation::Units(FundAllocation::SumThisPay(rows));
        m_plans.run(QStringLiteral("UPDATE %1 SET Isover = ? WHERE FundBillNo = ?").arg(m_plans.table(m_kind.MasterTable)),
                    {isOver ? 1 : 0, number});
        transaction.commit();
        m_savedNumber = number;
        return Result::Done;
    });
}

FundBillStore::Result FundBillStore::Delete(const QString& number)
{
    return RunWrite(QStringLiteral("删除出错！"), [&] {
        db::Transaction transaction(m_connection);
        BillRecord stored;
        if (!readStored(number, stored)) return Result::Refused;
        FundRefusal refusal = deleteTypeOf(m_kind, stored);
        if (!refusal.refused()) refusal = stateRefusal(stored, true);
        if (refusal.refused()) return told(refusal);
        // Goods bills and orders that still point to this bill let go of it.
        for (const QString& name : {m_kind.BillTable, m_kind.ReturnTable})
            m_plans.run(QStringLiteral("UPDATE %1 SET PaySum = 0, FundBillNo = NULL WHERE FundBillNo = ?")
                            .arg(m_plans.table(name)),
                        {number});
        // An order also loses its AccountNo, which the goods and return bills above keep.
        m_plans.run(QStringLiteral("UPDATE %1 SET AccountNo = NULL, PaySum = 0, FundBillNo = NULL WHERE FundBillNo = ?")
                        .arg(m_plans.table(m_kind.OrderTable)),
                    {number});
        bills::FundLedgerEntry e;
        e.FundBillNo = number;
        m_poster->WriteFundLedger(TVLExportStock::FundDelete, e);
        // Works from the record in memory and not from the row, but may run only once for each
        // delete: a second call would move the balance again.
        takeBackStored(stored);
        deleteRows(m_kind.DetailTable, number);
        deleteRows(m_kind.MasterTable, number);
        transaction.commit();
        return Result::Done;
    });
}

} // namespace money
