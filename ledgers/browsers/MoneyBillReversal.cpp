/*
 * Reverses one stored money bill by booking its opposite beside it. Reverse reads the master row,
 * inserts a negated copy under a new number, posts the contrary ledger rows and balance moves,
 * copies the lines and then writes the new number into the original. PostFundReversal picks the
 * posting routine by kind. Those routines read the copy's number from m_newNumber, so it has to be
 * drawn before they run.
 */
#include "ledgers/browsers/MoneyBillReversal.h"

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/RedCopy.h"
#include "money/FundKind.h"
#include "money/other/OtherBillKind.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"

namespace ledgers {

using bills::BillRecord;
using bills::TVLExportStock;
using K = MoneyBillKind;
using Shape = money::OtherBillKind::Shape;

namespace {

const QString kFundBillNo = QStringLiteral("FundBillNo");
const QString kRed = QStringLiteral("冲红");

// The fields every reversal row shares: the copy's number, the business date, the bill's voucher
// number and clerk.
bills::FundLedgerEntry entryOf(const QString& newNumber, const BillRecord& master)
{
    bills::FundLedgerEntry e;
    e.FundBillNo = newNumber;
    e.Dates = core::Session().BusinessDate;
    e.OriginalNo = master.text(QStringLiteral("OriginalNo"));
    e.Clerk = master.text(QStringLiteral("Clerk"));
    e.ClerkName = master.text(QStringLiteral("ClerkName"));
    return e;
}

// The amount on the side opposite to the one the bill's save wrote it on.
void otherSide(bills::FundLedgerEntry& e, bool savedMoneyIn, double amount)
{
    // The amount keeps its sign and only changes sides: 100 saved as money in gives GetSum 0 and
    // PaySum 100, and 100 saved as money out gives GetSum 100 and PaySum 0.
    e.GetSum = savedMoneyIn ? 0 : amount;
    e.PaySum = savedMoneyIn ? amount : 0;
}

} // namespace

MoneyBillReversal::MoneyBillReversal(db::Connection& connection, const MoneyBillType& type, TVLExportStock* poster)
    : m_connection(connection), m_type(type), m_poster(poster)
{
    // A poster passed in is only borrowed and must outlive this object; otherwise the object owns
    // one. Later code uses m_poster in both cases.
    if (!m_poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&connection);
        m_poster = m_ownPoster.get();
    }
}

// Defined here, where TVLExportStock is a complete type: the header only declares it forward, and
// the unique_ptr needs the full definition to delete it.
MoneyBillReversal::~MoneyBillReversal() = default;

QString MoneyBillReversal::RefusalOf(const BillRecord& master)
{
    // A reversed bill names its red copy, a red copy the bill it reverses: neither is reversed again.
    return ChongNoOf(master).isEmpty() ? QString() : QStringLiteral("此单已经红冲过了,不能再冲!");
}

BillRecord MoneyBillReversal::StoredMaster(db::Connection& c, const MoneyBillType& type, const QString& number)
{
    // A number with another kind's prefix gives the same empty record as a missing bill, so
    // Reverse refuses it as no longer existing.
    const BillRecord m = ReadRow(c, type.MasterSelect(), QStringLiteral("a.FundBillNo"), number);
    // An adjustment is read only under its own kind.
    if (!type.Prefix.isEmpty() && !m.text(kFundBillNo).startsWith(type.Prefix, Qt::CaseInsensitive))
        return BillRecord();
    return m;
}

QList<BillRecord> MoneyBillReversal::StoredLines(db::Connection& c, const MoneyBillType& type, const QString& number)
{
    QList<BillRecord> lines;
    if (!type.hasLines()) return lines;
    db::Statement st(c, type.LineSelect());
    st.bind(QStringLiteral(":FundBillNo"), number);
    while (st.step()) lines.append(BillRecord::fromStatement(st));
    return lines;
}

WriteResult MoneyBillReversal::Reverse(const QString& number)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败！"), [&] {
        const BillRecord master = StoredMaster(m_connection, m_type, number);
        if (master.isEmpty()) RefuseInfo(QStringLiteral("单据 %1 已不存在,请重新查询!").arg(number));
        const QString refusal = RefusalOf(master);
        if (!refusal.isEmpty()) RefuseMessage(refusal);

        // The prefix is the bill's own, the date part the business date's.
        m_newNumber = bills::NextBillNo(m_connection, m_type.MasterTable, kFundBillNo, number.left(2));
        BillRecord set;
        set.set(kFundBillNo, m_newNumber);
        set.set(QStringLiteral("ChongNo"), number);
        set.set(QStringLiteral("isRed"), 1);
        // One list covers the amount column of each kind: PaySum for receipts and payments, Sums
        // for the bank bill, FareSum for the others. A kind with another amount column needs it
        // added here to have it negated.
        RedCopy(m_connection, m_type.MasterTable,
                {QStringLiteral("PaySum"), QStringLiteral("FareSum"), QStringLiteral("Sums")}, {})
            .Insert(master, set);

        // Read under the original number, so the posting works from the amounts as they were
        // saved, not from the negated ones of the copy.
        const QList<BillRecord> lines = StoredLines(m_connection, m_type, number);
        PostFundReversal(master, lines);
        if (m_type.hasLines()) {
            RedCopy copy(m_connection, m_type.DetailTable,
                         {QStringLiteral("ThisPay"), QStringLiteral("ThisDecSum"), QStringLiteral("ItemSum")},
                         {QStringLiteral("Id")});
            BillRecord line;
            line.set(kFundBillNo, m_newNumber);
            for (const BillRecord& l : lines) copy.Insert(l, line);
        }
        // This link makes RefusalOf turn down a second reversal. It shares the transaction with
        // the postings, so it is not stored without them.
        m_connection.execute(QStringLiteral("UPDATE %1 SET ChongNo = :c WHERE FundBillNo = :n")
                                 .arg(db::quoteIdentifier(m_connection.checkedTable(m_type.MasterTable))),
                             {{QStringLiteral(":c"), m_newNumber}, {QStringLiteral(":n"), number}});
    });
}

void MoneyBillReversal::PostFundReversal(const BillRecord& master, const QList<BillRecord>& lines)
{
    // The order matters for the bank bill: it has neither Fund nor Other set, so it has to be
    // caught before Other is dereferenced.
    if (m_type.Fund) return postFund(master);
    if (m_type.isBank()) return postBank(master);
    if (m_type.Other->Kind == Shape::Items) return postItems(master, lines);
    postAdjustment(master);
}

void MoneyBillReversal::moveBack(bool moneyIn, const QString& account, double amount)
{
    // A bill without an account changes no balance; its ledger row is written by the caller all
    // the same.
    if (account.trimmed().isEmpty()) return;
    // The direction carries the reversal, not the sign: a receipt of 100 had raised the account by
    // 100, so 100 is subtracted here.
    m_poster->AdjustAccountBalance(moneyIn ? TVLExportStock::BalanceSubtract : TVLExportStock::BalanceAdd, account,
                                   amount);
}

void MoneyBillReversal::postFund(const BillRecord& m)
{
    const money::FundKind& kind = *m_type.Fund;
    const bool receipt = kind.MoneyIn;
    const QString account = m.text(QStringLiteral("AccountNo"));
    const QString partner = m.text(m_type.PartnerNameColumn());
    const QString clerk = m.text(QStringLiteral("ClerkName"));
    const double amount = m.number(QStringLiteral("PaySum"));
    bills::FundLedgerEntry e = entryOf(m_newNumber, m);
    e.AccountNo = account;
    e.Name = partner;
    e.Client = m.text(m_type.PartnerColumn());
    e.ClientName = partner;
    e.Optype = receipt ? QStringLiteral("收款单冲红") : QStringLiteral("付款单冲红");
    e.Brief = QStringLiteral("【") + account + QStringLiteral("】") +
              (receipt ? QStringLiteral("从【") + partner + QStringLiteral("】收款 :")
                       : QStringLiteral("付款给【") + partner + QStringLiteral("】:")) +
              clerk;
    otherSide(e, receipt, amount);
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    moveBack(receipt, account, amount);

    // The settlement discounts the save booked for the partner (no account) go back with the bill.
    db::Statement st(m_connection, QStringLiteral("SELECT COALESCE(GetSum, 0), COALESCE(PaySum, 0) FROM FundGetPayDlt "
                                                  "WHERE FundBillNo = :n AND Optype = :t ORDER BY Id"));
    // The original's number is bound, not the copy's. The rows written in the loop below carry the
    // new number and a longer Optype, so this open query does not pick them up while it is being
    // stepped.
    st.bind(QStringLiteral(":n"), m.text(kFundBillNo));
    st.bind(QStringLiteral(":t"), kind.DiscountOptype);
    bills::FundLedgerEntry d = entryOf(m_newNumber, m);
    d.Name = partner;
    d.Client = e.Client;
    d.ClientName = partner;
    d.Optype = kind.DiscountOptype + kRed;
    d.Brief = QStringLiteral("红冲:【") + partner + QStringLiteral("】") + kind.DiscountOptype + QLatin1Char(':') + clerk;
    while (st.step()) {
        // The columns are crossed: a discount stored with GetSum 0 and PaySum 20 is written back
        // with GetSum 20 and PaySum 0. No account balance moves for it.
        d.GetSum = st.value(1).toDouble();
        d.PaySum = st.value(0).toDouble();
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, d);
    }
}

void MoneyBillReversal::postItems(const BillRecord& m, const QList<BillRecord>& lines)
{
    const money::OtherBillKind& kind = *m_type.Other;
    const QString account = m.text(QStringLiteral("AccountNo"));
    const QString clerk = m.text(QStringLiteral("ClerkName"));
    bills::FundLedgerEntry e = entryOf(m_newNumber, m);
    e.AccountNo = account;
    e.Name = clerk;
    e.Optype = kind.Optype + kRed;
    // The partner is named where the bill's save named it: with its box ticked.
    if (m.flag(QStringLiteral("IsPayGet"))) {
        e.Client = m.text(QStringLiteral("Client"));
        e.ClientName = m.text(QStringLiteral("ClientName"));
    }
    // Each line gets its own ledger row, while the balance moves once by the master's FareSum.
    // With MoneyIn set, lines of 30 and 20 give rows with PaySum 30 and 20, then a single
    // subtraction of 50.
    for (const BillRecord& l : lines) {
        e.Brief = QStringLiteral("【") + l.text(QStringLiteral("FareId")) + QStringLiteral("】:") +
                  l.text(QStringLiteral("Brief")) + QStringLiteral(":经办人【") + clerk + QStringLiteral("】");
        otherSide(e, kind.MoneyIn, l.number(QStringLiteral("ItemSum")));
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    }
    moveBack(kind.MoneyIn, account, m.number(QStringLiteral("FareSum")));
}

void MoneyBillReversal::postBank(const BillRecord& m)
{
    const QString out = m.text(QStringLiteral("AccountNo1"));
    const QString in = m.text(QStringLiteral("AccountNo2"));
    const QString remarks = m.text(QStringLiteral("Remarks"));
    const QString clerk = m.text(QStringLiteral("ClerkName"));
    const double amount = m.number(QStringLiteral("Sums"));
    // One entry serves both rows. For 200 moved from account 1 to account 2, account 1 gets a row
    // with GetSum 200 and account 2 one with PaySum 200.
    bills::FundLedgerEntry e = entryOf(m_newNumber, m);
    e.Name = clerk;
    e.Optype = QStringLiteral("银行存取款");
    e.AccountNo = out;
    e.GetSum = amount;
    e.Brief = QStringLiteral("红冲:转入【") + in + QStringLiteral("】:") + remarks + QLatin1Char(':') + clerk;
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    e.AccountNo = in;
    // Cleared because the entry is reused; otherwise the second row would carry the amount on both
    // sides.
    e.GetSum = 0;
    e.PaySum = amount;
    e.Brief = QStringLiteral("红冲:从【") + out + QStringLiteral("】转出:") + remarks + QLatin1Char(':') + clerk;
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    // The amount goes from the in account back to the out account.
    m_poster->AdjustAccountBalance(TVLExportStock::BalanceAdd, out, amount);
    m_poster->AdjustAccountBalance(TVLExportStock::BalanceSubtract, in, amount);
}

void MoneyBillReversal::postAdjustment(const BillRecord& m)
{
    const money::OtherBillKind& kind = *m_type.Other;
    const QString clerk = m.text(QStringLiteral("ClerkName"));
    const double amount = m.number(QStringLiteral("FareSum"));
    bills::FundLedgerEntry e = entryOf(m_newNumber, m);
    e.Optype = kind.Optype + kRed;
    otherSide(e, kind.MoneyIn, amount);
    // A partner adjustment names no account, so AccountNo stays unset and the return skips the
    // balance move. Name takes the Client value here, while the readable name goes into ClientName
    // and Brief.
    if (kind.Kind == Shape::Partner) {
        e.Name = m.text(QStringLiteral("Client"));
        e.Client = e.Name;
        e.ClientName = m.text(QStringLiteral("ClientName"));
        e.Brief = (kind.SupplierSide ? QStringLiteral("冲红:对供应商【") : QStringLiteral("冲红:对客户【")) + e.ClientName +
                  kind.BriefMiddle + clerk + QStringLiteral("】");
        m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
        return;
    }
    const QString account = m.text(QStringLiteral("AccountNo"));
    e.AccountNo = account;
    e.Brief = QStringLiteral("冲红:") + kind.TzType + QStringLiteral(",经办人:【") + clerk + QStringLiteral("】");
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
    // The same MoneyIn chose the ledger side above, so the row and the balance move agree in
    // direction.
    moveBack(kind.MoneyIn, account, amount);
}

} // namespace ledgers
