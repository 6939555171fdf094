/*
 * Checks, saves and deletes the item-line money bills, steered by the OtherBillKind it is given.
 * Check is a separate step that Save does not repeat, so callers run it first. Saving an existing
 * bill does not update rows: takeBack undoes the old balance movement, the old rows are deleted
 * and post writes the bill again under its number. Delete undoes the same things without posting.
 * Both read the stored state anew inside their transaction, and the bill, its lines, the ledger
 * and the account balance change together in it.
 */
#include "money/other/OtherBillStore.h"

#include "bills/base/BillRecord.h"
#include "bills/base/BillStore.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "sales/SalesChecks.h"

namespace money {

using bills::BillRecord;
using bills::TVLExportStock;
using Shape = OtherBillKind::Shape;

namespace {

// A table name cannot be a bound value, so it goes through checkedTable and is quoted before it is
// placed in the SQL text.
QString quotedTable(db::Connection& c, const QString& table)
{
    return db::quoteIdentifier(c.checkedTable(table));
}

// `master`: the kind's master table as quotedTable gives it.
BillRecord storedRow(db::Connection& c, const QString& master, const QString& number)
{
    // Without a matching row the record is empty, which stateRefusal answers as a bill that does
    // not exist.
    db::Statement st(c, QStringLiteral("SELECT * FROM %1 WHERE FundBillNo = :n").arg(master));
    st.bind(QStringLiteral(":n"), number);
    return st.step() ? BillRecord::fromStatement(st) : BillRecord();
}

// Decides whether a stored bill may be changed or deleted; the first reason that applies wins, and
// deleting only picks the wording. The second value, true for a red copy, is the Plain flag that
// refuse reads. With the prefix GA, a stored number beginning with GC is answered as not existing.
OtherRefusal stateRefusal(const OtherBillKind& kind, const BillRecord& stored, bool deleting)
{
    if (stored.isEmpty()) return {QStringLiteral("单据不存在!")};
    if (stored.flag(QStringLiteral("isRed")))
        return {deleting ? QStringLiteral("此单是红冲单,不能删除!") : QStringLiteral("此单是红冲单,不能修改!"), true};
    if (stored.flag(QStringLiteral("Confirms")))
        return {deleting ? QStringLiteral("单据已经月结,不能删除!") : QStringLiteral("单据已经月结,不能修改!")};
    if (stored.text(QStringLiteral("CheckStr")) == QStringLiteral("已审核"))
        return {deleting ? QStringLiteral("单据已经审核,不能删除!") : QStringLiteral("单据已经审核,不能修改!")};
    // A reversed bill and its red copy cancel each other: changing either would move the account
    // and the ledger by what the other already answers.
    if (!stored.text(QStringLiteral("ChongNo")).trimmed().isEmpty())
        return {deleting ? QStringLiteral("此单已经红冲过了,不能删除!") : QStringLiteral("此单已经红冲过了,不能修改!")};
    // An adjustment window never writes a bill of another adjustment type.
    if (!kind.Prefix.isEmpty() &&
        !stored.text(QStringLiteral("FundBillNo")).startsWith(kind.Prefix, Qt::CaseInsensitive))
        return {QStringLiteral("单据不存在!")};
    // An empty refusal lets the change or delete go on.
    return {};
}

// Receipts settle the receivable adjustments and payments the payable ones, a decrease counted
// against its partner as the open-bill lists count it. Only for the partner adjustments.
bills::SettlingBook settlingOf(const OtherBillKind& kind)
{
    // Compares addresses, not contents: a copy of DecYs or DecYf would count as an increase, so
    // kinds must be passed on by reference to their static object.
    const bool decrease = &kind == &OtherBillKind::DecYs() || &kind == &OtherBillKind::DecYf();
    return bills::AdjustmentSettling(kind.SupplierSide, decrease);
}

// Shows the reason and returns false, so each failed test in Check ends in one statement.
bool refused(const QString& text)
{
    core::ShowInfo(text);
    return false;
}

} // namespace

OtherBillStore::OtherBillStore(db::Connection& connection, const OtherBillKind& kind, TVLExportStock* poster)
    : m_connection(connection), m_kind(kind), m_poster(poster), m_plans(connection)
{
    // With no poster given, the store creates and owns one on its own connection, so that its
    // writes belong to the same transaction; a given one must outlive the store.
    if (!m_poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&m_connection);
        m_poster = m_ownPoster.get();
    }
}

OtherBillStore::~OtherBillStore() = default;

double OtherBillStore::FooterTotal(const QList<OtherLine>& lines)
{
    // The raw sums are added and rounded once at the end, so rounding errors do not add up over
    // the lines: 0.1 and 0.2 add to 0.30000000000000004 and come out as 0.3.
    double sum = 0;
    for (const OtherLine& l : lines) sum += l.ItemSum;
    return core::RoundHalfAway(4, sum);
}

// Runs the tests in order and stops at the first failure. It writes nothing, and the question
// callback is called for a date after the business date and not otherwise.
bool OtherBillStore::Check(const OtherBillKind& kind, const OtherHeader& h, const QList<OtherLine>& lines,
                           const std::function<bool(const QString&)>& question)
{
    const core::TSession& session = core::Session();
    const core::TAcctSettings& s = session.AcctSettings;
    // The start date itself is accepted; without a valid start date this test is skipped.
    if (s.StartDate.isValid() && h.Dates < s.StartDate) return refused(QStringLiteral("录单日期小于建帐日期,请重新输入!"));
    if (!core::IsMonthOpen(h.Dates)) return refused(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    if (kind.Kind == Shape::Partner && h.Client.trimmed().isEmpty()) return refused(kind.PartnerMissing);
    // A declined question returns false without a message, since the user has just answered.
    // Accepting it does not end the check: missing lines or a missing account can still refuse the
    // bill.
    if (h.Dates > session.BusinessDate && !question(sales::FutureDateQuestion(h.Dates, session.BusinessDate)))
        return false;
    const QString noLines = QStringLiteral("请输入业务明细数据,否则不能保存!");
    if (kind.Kind == Shape::Funds) {
        // Text that is not a number converts to 0 and is refused here like an empty total.
        const double total = h.HeaderTotal.trimmed().toDouble();
        if (total == 0) return refused(QStringLiteral("请输入收入总额,否则不能保存!"));
        if (lines.isEmpty()) return refused(noLines);
        // Both sides go through the same rounding, which makes the exact comparison of doubles
        // workable: a header of 0.3 equals lines of 0.1 and 0.2.
        if (core::RoundHalfAway(4, total) != FooterTotal(lines)) return refused(QStringLiteral("总金额和明细累计金额不等!"));
    } else if (lines.isEmpty()) {
        return refused(noLines);
    }
    // An account is demanded only when the isselacct setting is on and the kind moves one;
    // otherwise the bill is saved without it and no balance changes.
    if (kind.movesAccount() && s.isselacct && h.AccountNo.trimmed().isEmpty()) return refused(kind.AccountMissing);
    return true;
}

OtherRefusal OtherBillStore::EditRefusal(db::Connection& c, const OtherBillKind& kind, const QString& number)
{
    // An unsaved number gets its own text, asking the user to look up a bill first, and no query
    // is made.
    if (bills::BillStore::IsUnsavedNumber(number)) return {QStringLiteral("请先查找单据,再修改!")};
    return stateRefusal(kind, storedRow(c, quotedTable(c, kind.MasterTable), number), false);
}

OtherRefusal OtherBillStore::DeleteRefusal(db::Connection& c, const OtherBillKind& kind, const QString& number)
{
    // Unlike for an edit, an unsaved number is simply a bill that does not exist.
    if (bills::BillStore::IsUnsavedNumber(number)) return {QStringLiteral("单据不存在!")};
    return stateRefusal(kind, storedRow(c, quotedTable(c, kind.MasterTable), number), true);
}

QList<OtherLine> OtherBillStore::StoredLines(db::Connection& c, const OtherBillKind& kind, const QString& number)
{
    // The values below are read by position, so the column order here and the field order of
    // OtherLine must change together.
    db::Statement st(c, QStringLiteral("SELECT FareId, Brief, ItemSum FROM %1 WHERE FundBillNo = :n ORDER BY Id")
                            .arg(quotedTable(c, kind.DetailTable)));
    st.bind(QStringLiteral(":n"), number);
    QList<OtherLine> out;
    while (st.step()) out.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toDouble()});
    return out;
}



void OtherBillStore::deleteRows(const QString& name, const QString& number)
{
    // The table name comes through m_plans and the number is bound, so the same statement serves
    // master and detail rows.
    m_plans.run(QStringLiteral("DELETE FROM %1 WHERE FundBillNo = ?").arg(m_plans.table(name)), {number});
}

void OtherBillStore::refuse(const OtherRefusal& r) const
{
    // Plain refusals, set for red copies, use ShowMessage and the others ShowInfo.
    if (r.Plain) core::ShowMessage(r.Text);
    else core::ShowInfo(r.Text);
}

// Undoes the balance movement of the stored bill, using its own account and sum and not those now
// in the window. A stored income of 300 takes 300 off its account again. Ledger rows are not
// touched here; post and Delete remove them.
void OtherBillStore::takeBack(const BillRecord& stored)
{
    const QString account = stored.text(QStringLiteral("AccountNo"));
    if (!m_kind.movesAccount() || account.isEmpty()) return;
    m_poster->AdjustAccountBalance(m_kind.MoneyIn ? TVLExportStock::BalanceSubtract : TVLExportStock::BalanceAdd,
                                   account, stored.number(QStringLiteral("FareSum")));
}

// Writes a complete bill: balance, master row, lines and ledger. The caller must hold the
// transaction and, for an existing bill, must already have taken back the old balance and deleted
// the old rows, or the amount would count twice.
void OtherBillStore::post(const QString& number, const OtherHeader& h, const QList<OtherLine>& lines, double total)
{
    bills::FundLedgerEntry e;
    e.FundBillNo = number;
    // The ledger rows of the number go first, so a bill saved again does not keep its old ones
    // beside the new.
    m_poster->WriteFundLedger(TVLExportStock::FundDelete, e);
    // A partner adjustment gets an empty account even if the header carries one, which leaves the
    // balances alone and the account of its ledger row empty.
    const QString account = m_kind.movesAccount() ? h.AccountNo.trimmed() : QString();
    if (!account.isEmpty())
        m_poster->AdjustAccountBalance(m_kind.MoneyIn ? TVLExportStock::BalanceAdd : TVLExportStock::BalanceSubtract,
                                       account, total);
    const QString& master = m_plans.table(m_kind.MasterTable);
    const QString user = core::Session().CurUserName;
    if (m_kind.Kind == Shape::Items) {
        // The NoCalcu column, its placeholder and its value depend on the same flag: 11 of each
        // without it, 12 with it. Changing one without the others breaks the insert.
        QString sql = QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, FareSum, Clerk, OriginalNo, Operator, Remarks, "
                                     "AccountNo, Client, Department, IsPayGet%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%3)")
                          .arg(master, m_kind.HasNoCalcu ? QStringLiteral(", NoCalcu") : QString(),
                               m_kind.HasNoCalcu ? QStringLiteral(", ?") : QString());
        QList<QVariant> values{number,       db::dateToSql(h.Dates), total,        OrNull(h.Clerk), h.OriginalNo,
                               user,         h.Remarks,              OrNull(account), OrNull(h.Client), h.Department,
                               h.IsPayGet ? 1 : 0};
        if (m_kind.HasNoCalcu) values.append(h.NoCalcu ? 1 : 0);
        m_plans.run(sql, values);
    } else {
        // Both adjustment shapes share this insert; a funds adjustment stores a null Client, a
        // partner adjustment no account.
        const bool partner = m_kind.Kind == Shape::Partner;
        m_plans.run(QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, tztype, FareSum, Client, AccountNo, Clerk, "
                                   "OriginalNo, Operator, Remarks, Department) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(master),
                    {number, db::dateToSql(h.Dates), m_kind.TzType, total, partner ? OrNull(h.Client) : QVariant(),
                     OrNull(account), OrNull(h.Clerk), h.OriginalNo, user, h.Remarks, h.Department});
    }
    const QString line = QStringLiteral("INSERT INTO %1 (FundBillNo, FareId, Brief, ItemSum) VALUES (?, ?, ?, ?)")
                             .arg(m_plans.table(m_kind.DetailTable));
    for (const OtherLine& l : lines) m_plans.run(line, {number, l.FareId, l.Brief, l.ItemSum});

    // The entry used for the ledger delete is now filled for the inserts; these fields are common
    // to all three shapes.
    e.Dates = h.Dates;
    e.AccountNo = account;
    e.OriginalNo = h.OriginalNo;
    e.Optype = m_kind.Optype;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    // Sets both sides each time, so a reused entry keeps nothing from the row before. An expense
    // line of 80 gives PaySum 80 and GetSum 0.
    auto sides = [&](double amount) {
        e.GetSum = m_kind.MoneyIn ? amount : 0;
        e.PaySum = m_kind.MoneyIn ? 0 : amount;
    };
    switch (m_kind.Kind) {
    case Shape::Items:
        e.Name = h.ClerkName;
        // The partner reaches the ledger only when IsPayGet is set and a client is given; the
        // master row above stores the client either way.
        if (h.IsPayGet && !h.Client.isEmpty()) {
            e.Client = h.Client;
            e.ClientName = h.ClientName;
        }
        // One ledger row per line, while the balance moved once by the total: lines of 80 and 20
        // give two rows and one movement of 100.
        for (const OtherLine& l : lines) {
            e.Brief = QStringLiteral("【") + l.FareId + QStringLiteral("】:") + l.Brief + QStringLiteral(":经办人【") +
                      h.ClerkName + QStringLiteral("】");
            if (m_kind.BriefWithRemark) e.Brief += QStringLiteral(":") + h.Remarks;
            sides(l.ItemSum);
            m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        }
        break;
    case Shape::Partner:
        e.Name = h.ClientName;
        e.Client = h.Client;
        e.ClientName = h.ClientName;
        // BriefMiddle closes the bracket around the partner's name and opens the one around the
        // clerk's, so the pieces fit only in this order.
        e.Brief = (m_kind.SupplierSide ? QStringLiteral("对供应商【") : QStringLiteral("对客户【")) + h.ClientName +
                  m_kind.BriefMiddle + h.ClerkName + QStringLiteral("】:") + h.Remarks;
        sides(total);
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        break;
    case Shape::Funds:
        e.Name = h.ClerkName;
        e.Brief = (m_kind.MoneyIn ? QStringLiteral("资金增加,经办人:【") : QStringLiteral("资金减少,经办人:【")) +
                  h.ClerkName + QStringLiteral("】") + h.Remarks;
        // Funds bills write a single row with the header total; the lines stay in the detail
        // table.
        sides(total);
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        break;
    }
}

// Saves a new bill or replaces a stored one, depending on whether the shown number is still the
// unsaved placeholder. SavedNumber material is updated at the end, and a refused or failed save
// does not reach that point.
OtherBillStore::Result OtherBillStore::Save(const QString& shownNumber, const OtherHeader& h,
                                            const QList<OtherLine>& lines)
{
    return RunWrite(QStringLiteral("存盘失败！"), [&] {
        db::Transaction transaction(m_connection);
        // For funds the header total is booked, not the sum of the lines; Check has to have
        // confirmed that the two agree.
        const double total = m_kind.Kind == Shape::Funds ? core::RoundHalfAway(4, h.HeaderTotal.trimmed().toDouble())
                                                         : FooterTotal(lines);
        QString number;
        if (bills::BillStore::IsUnsavedNumber(shownNumber)) {
            // Adjustments share one master table, so their fixed prefix keeps their numbers apart;
            // the other kinds look theirs up by table.
            const QString prefix =
                m_kind.Prefix.isEmpty() ? bills::BillPrefix(m_connection, m_kind.MasterTable) : m_kind.Prefix;
            number = bills::NextBillNo(m_connection, m_kind.MasterTable, QStringLiteral("FundBillNo"), prefix);
        } else {
            // Read again inside the transaction, because the bill may have been audited, closed or
            // reversed since the window loaded it.
            const BillRecord stored = storedRow(m_connection, m_plans.table(m_kind.MasterTable), shownNumber);
            const OtherRefusal r = stateRefusal(m_kind, stored, false);
            if (r.refused()) {
                refuse(r);
                return Result::Refused;
            }
            // From here on the number is taken as the database spells it, not as the window passed
            // it.
            number = stored.text(QStringLiteral("FundBillNo"));
            // Runs before anything is written and is given the old and new partner and total, so
            // that a bill already settled is not changed under its settlement.
            if (m_kind.Kind == Shape::Partner)
                bills::RefuseChangingSettledBill(m_connection, settlingOf(m_kind), number,
                                                 {stored.text(QStringLiteral("Client")), h.Client,
                                                  stored.number(QStringLiteral("FareSum")), total});
            // Old movement out, new one in: an expense changed from 100 to 130 on the same account
            // gives back 100, and post then takes 130, a net change of 30.
            takeBack(stored);
            deleteRows(m_kind.DetailTable, number);
            deleteRows(m_kind.MasterTable, number);
        }
        post(number, h, lines, total);
        transaction.commit();
        // Comes after the commit, so the number reported belongs to a bill that is really stored.
        m_savedNumber = number;
        return Result::Done;
    });
}

// Tests the stored state, then removes the lines, the ledger rows, the balance movement and last
// the master row. The stored record was read beforehand, so takeBack still has the account and
// sum.
OtherBillStore::Result OtherBillStore::Delete(const QString& number)
{
    return RunWrite(QStringLiteral("删除出错！"), [&] {
        db::Transaction transaction(m_connection);
        const BillRecord stored = storedRow(m_connection, m_plans.table(m_kind.MasterTable), number);
        const OtherRefusal r = stateRefusal(m_kind, stored, true);
        // Returns before the first write, so a refusal leaves the bill as it was.
        if (r.refused()) {
            refuse(r);
            return Result::Refused;
        }
        // Only partner adjustments can be settled by receipts or payments, so the other shapes
        // skip this test.
        if (m_kind.Kind == Shape::Partner)
            bills::RefuseDeletingSettledBill(m_connection, settlingOf(m_kind),
                                             stored.text(QStringLiteral("FundBillNo")));
        deleteRows(m_kind.DetailTable, number);
        // The ledger delete needs nothing but the bill number in the entry.
        bills::FundLedgerEntry e;
        e.FundBillNo = number;
        m_poster->WriteFundLedger(TVLExportStock::FundDelete, e);
        takeBack(stored);
        deleteRows(m_kind.MasterTable, number);
        transaction.commit();
        return Result::Done;
    });
}

} // namespace money
