/*
 * Books a transfer between two accounts as one GoodsBank row, two balance movements and two ledger
 * rows, and takes it back on delete. Save checks the typed bill, draws a number, inserts the row,
 * moves the balances and writes the ledger before it commits. Delete runs the opposite movements
 * from the stored row, after the same state test that DeleteRefusal offers callers in advance. One
 * transaction on one connection has to hold all these writes together.
 */
#include "money/other/BankBillStore.h"

#include "bills/base/BillRecord.h"
#include "bills/base/BillStore.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "money/StorePlans.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

namespace money {

using bills::TVLExportStock;

const QString BankBillStore::MasterTable = QStringLiteral("GoodsBank");

namespace {

// Gives an empty record when no row has the number; deleteRefusalOf reads that as a bill that does
// not exist.
bills::BillRecord stored(db::Connection& c, const QString& number)
{
    db::Statement st(c, QStringLiteral("SELECT * FROM GoodsBank WHERE FundBillNo = :n"));
    st.bind(QStringLiteral(":n"), number);
    return st.step() ? bills::BillRecord::fromStatement(st) : bills::BillRecord();
}

// An empty answer means the bill may go. The missing row is tested first because the later tests
// read its fields.
QString deleteRefusalOf(const bills::BillRecord& row)
{
    if (row.isEmpty()) return QStringLiteral("单据不存在!");
    if (row.flag(QStringLiteral("Confirms"))) return QStringLiteral("单据已经月结,不能删除!");
    if (row.text(QStringLiteral("Checkstr")) == QStringLiteral("已审核")) return QStringLiteral("单据已经审核,不能删除!");
    if (row.flag(QStringLiteral("IsRed"))) return QStringLiteral("此单是红冲单,不能删除!");
    // A reversed transfer and its red copy cancel each other: deleting one would move both
    // accounts a second time.
    if (!row.text(QStringLiteral("ChongNo")).trimmed().isEmpty()) return QStringLiteral("此单已经红冲过了,不能删除!");
    return QString();
}

} // namespace

BankBillStore::BankBillStore(db::Connection& connection, TVLExportStock* poster)
    : m_connection(connection), m_poster(poster)
{
    // Without a poster from the caller the store makes its own on the same connection, so the
    // balance and ledger writes fall inside the store's transaction. A poster passed in stays the
    // caller's and must outlive the store.
    if (!m_poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&m_connection);
        m_poster = m_ownPoster.get();
    }
}

// Defined here because the header only declares TVLExportStock, and unique_ptr needs the complete
// type to delete it.
BankBillStore::~BankBillStore() = default;

BankBillStore::Refusal BankBillStore::Check(const BankBill& b)
{
    const QDate business = core::Session().BusinessDate;
    // Year and month are compared, not the day: the last day of the business month passes even if
    // it lies after the business date, the first of the next month does not.
    if (b.Dates.year() != business.year() || b.Dates.month() != business.month()) {
        core::ShowInfo(QStringLiteral("超出业务日期范围,不能保存!"));
        return Refusal::Date;
    }
    if (b.SumText.trimmed().isEmpty() || b.AccountOut.trimmed().isEmpty() || b.AccountIn.trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入转入、转出帐号及金额，否则不能保存!"));
        return Refusal::Missing;
    }
    return Refusal::None;
}

BankBillStore::Result BankBillStore::Save(const BankBill& b)
{
    // Checked before the transaction opens; LastRefusal keeps the reason for the caller.
    m_refusal = Check(b);
    if (m_refusal != Refusal::None) return Result::Refused;
    return RunWrite(QStringLiteral("存盘失败！"), [&] {
        db::Transaction transaction(m_connection);
        const QString number = bills::NextBillNo(m_connection, MasterTable, QStringLiteral("FundBillNo"),
                                                 bills::BillPrefix(m_connection, MasterTable));
        const double amount = b.SumText.trimmed().toDouble();
        const QString out = b.AccountOut.trimmed();
        const QString in = b.AccountIn.trimmed();
        m_connection.execute(QStringLiteral("INSERT INTO GoodsBank (FundBillNo, Dates, Sums, AccountNo1, AccountNo2, "
                                            "Clerk, OriginalNo, Operator, Remarks) VALUES (:n, :d, :s, :o, :i, :c, "
                                            ":v, :u, :r)"),
                             {{QStringLiteral(":n"), number},
                              {QStringLiteral(":d"), db::dateToSql(b.Dates)},
                              {QStringLiteral(":s"), amount},
                              {QStringLiteral(":o"), out},
                              {QStringLiteral(":i"), in},
                              {QStringLiteral(":c"), OrNull(b.Clerk)},
                              {QStringLiteral(":v"), b.OriginalNo},
                              {QStringLiteral(":u"), core::Session().CurUserName},
                              {QStringLiteral(":r"), b.Remarks}});
        // A transfer of 500 takes 500 from the out account and adds 500 to the in account, so the
        // sum over both stays the same.
        m_poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, out, amount);
        m_poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, in, amount);
        bills::FundLedgerEntry e;
        e.FundBillNo = number;
        e.Dates = b.Dates;
        e.OriginalNo = b.OriginalNo;
        e.Name = b.ClerkName;
        e.Optype = QStringLiteral("银行存取款");
        e.Clerk = b.Clerk;
        e.ClerkName = b.ClerkName;
        // Each ledger text names the opposite account: the out account's row says where the money
        // went, the in account's row where it came from.
        e.Brief = QStringLiteral("转入【") + in + QStringLiteral("】:") + b.Remarks + QStringLiteral(":") + b.ClerkName;
        e.AccountNo = out;
        e.PaySum = amount;
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        e.Brief = QStringLiteral("从【") + out + QStringLiteral("】转出:") + b.Remarks + QStringLiteral(":") + b.ClerkName;
        e.AccountNo = in;
        // The entry is reused for the second row, so the pay side must be cleared or the in
        // account would show the amount on both sides.
        e.PaySum = 0;
        e.GetSum = amount;
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        transaction.commit();
        // Set after the commit, so a save that fails earlier leaves the previous number in place.
        m_savedNumber = number;
        return Result::Done;
    });
}

QString BankBillStore::DeleteRefusal(db::Connection& c, const QString& number)
{
    // The placeholder number of an unsaved bill is answered as not existing, without a query.
    return deleteRefusalOf(bills::BillStore::IsUnsavedNumber(number) ? bills::BillRecord() : stored(c, number));
}

BankBillStore::Result BankBillStore::Delete(const QString& number)
{
    return RunWrite(QStringLiteral("删除出错！"), [&] {
        db::Transaction transaction(m_connection);
        // The stored row, not what the window shows, says what to give back.
        const bills::BillRecord row =
            bills::BillStore::IsUnsavedNumber(number) ? bills::BillRecord() : stored(m_connection, number);
        const QString refusal = deleteRefusalOf(row);
        // The state is tested again inside the transaction because the bill may have changed since
        // the caller asked; nothing has been written yet when this returns.
        if (!refusal.isEmpty()) {
            core::ShowInfo(refusal);
            return Result::Refused;
        }
        const double amount = row.number(QStringLiteral("Sums"));
        // The sides of Save swapped: AccountNo1 gave the money and gets it back, AccountNo2
        // returns it.
        m_poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, row.text(QStringLiteral("AccountNo1")), amount);
        m_poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, row.text(QStringLiteral("AccountNo2")), amount);
        m_connection.execute(QStringLiteral("DELETE FROM GoodsBank WHERE FundBillNo = :n"), {{QStringLiteral(":n"), number}});
        bills::FundLedgerEntry e;
        e.FundBillNo = number;
        m_poster->WriteFundLedger(TVLExportStock::FundDelete, e);
        transaction.commit();
        return Result::Done;
    });
}

} // namespace money
