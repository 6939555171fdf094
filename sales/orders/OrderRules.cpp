/*
 * Writes an order's master fields together with the money held on it: the money record, the fund
 * ledger row and the account balance. WriteMaster serves new and edited orders: it undoes the
 * stored balance movement, updates, removes or creates the money record, fills the master, then
 * books the new amount and replaces the ledger row. DeleteMoneyRecords undoes the same three from
 * the stored order alone. The side picks tables, texts and the direction of the money, and Header
 * must be filled before WriteMaster runs.
 */
#include "sales/orders/OrderRules.h"

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

namespace sales {

using bills::BillWrite;
using bills::TVLExportStock;

namespace {

// This column exists in the money table and in the order's master, and links an order to its money
// record.
const QString kFundBillNo = QStringLiteral("FundBillNo");
const QString kAccountNo = QStringLiteral("AccountNo");
const QString kPaySum = QStringLiteral("PaySum");

// Table and column names cannot be bound as parameters, so they are quoted before being placed
// into the SQL text.
QString q(const QString& name)
{
    return db::quoteIdentifier(name);
}

} // namespace

const OrderSide& PurchaseOrderSide()
{
    static const OrderSide side{QStringLiteral("GoodsInOrder"), QStringLiteral("DetailInOrder"),
                                QStringLiteral("Supplier"),     QStringLiteral("GoodsPay"),
                                bills::PaymentPrefix,           QStringLiteral("预付款"),
                                QStringLiteral("进货订货"),     false};
    return side;
}

const OrderSide& SalesOrderSide()
{
    static const OrderSide side{QStringLiteral("GoodsOutOrder"), QStringLiteral("DetailOutOrder"),
                                QStringLiteral("Client"),        QStringLiteral("GoodsGet"),
                                bills::ReceiptPrefix,            QStringLiteral("预收款"),
                                QStringLiteral("销售订货"),      true};
    return side;
}

// Just a reference is kept, so the side must outlive the rules; the two static sides above do.
OrderRules::OrderRules(const OrderSide& side) : Side(side) {}

double OrderRules::Payment() const
{
    const QString t = Header.PayText.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw sys::Error(QStringLiteral("金额 %1 不是数字").arg(t));
    return v;
}

// Editing a sales order's advance from 500 to 300 on one account calls this twice: 500 is
// subtracted as given back, then 300 added, a net change of -200. For a purchase order the signs
// turn round and the account gains 200.
void OrderRules::moveBalance(BillWrite& w, const QString& account, double amount, bool giveBack)
{
    if (account.isEmpty() || amount == 0) return;
    // A prepayment leaves the account, an advance comes into it; giving back does the opposite.
    const bool add = Side.Receives != giveBack;
    w.Poster->AdjustAccountBalance(add ? TVLExportStock::BalanceAdd : TVLExportStock::BalanceSubtract, account, amount);
}

void OrderRules::deleteLedger(BillWrite& w, const QString& moneyNo)
{
    // The number is the one key the delete passes on, so an empty one must not reach the poster.
    if (moneyNo.isEmpty()) return;
    bills::FundLedgerEntry drop;
    drop.FundBillNo = moneyNo;
    w.Poster->WriteFundLedger(TVLExportStock::FundDelete, drop);
}

// The number is drawn on the same connection that inserts the row. It is returned because the
// master and the ledger row must carry it too.
QString OrderRules::insertMoneyRecord(BillWrite& w, double pay)
{
    const QString number = bills::NextBillNo(w.Connection, Side.MoneyTable, kFundBillNo, Side.MoneyPrefix);
    db::Statement st(w.Connection,
                     QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, %2, PayType, PaySum, AccountNo, Clerk, Operator, "
                                    "Remarks) VALUES (:n, :d, :c, :t, :p, :a, :k, :o, :r)")
                         .arg(q(Side.MoneyTable), q(Side.PartnerColumn)));
    st.bind(QStringLiteral(":n"), number);
    st.bind(QStringLiteral(":d"), db::dateToSql(Header.Dates));
    st.bind(QStringLiteral(":c"), Header.Partner);
    st.bind(QStringLiteral(":t"), Side.PayType);
    st.bind(QStringLiteral(":p"), pay);
    st.bind(QStringLiteral(":a"), Header.AccountNo);
    st.bind(QStringLiteral(":k"), Header.Clerk);
    st.bind(QStringLiteral(":o"), core::Session().CurUserName);
    st.bind(QStringLiteral(":r"), QStringLiteral("订单") + w.BillNo);
    st.execute();
    return number;
}

void OrderRules::writeLedger(BillWrite& w, const QString& moneyNo, double pay)
{
    const OrderHeader& h = Header;
    bills::FundLedgerEntry e;
    e.FundBillNo = moneyNo;
    e.Dates = h.Dates;
    e.AccountNo = h.AccountNo;
    e.Brief = Side.Receives ? QStringLiteral("【") + h.AccountNo + QStringLiteral("】收到【") + h.PartnerName +
                                  QStringLiteral("】订货款:") + h.ClerkName
                            : QStringLiteral("【") + h.AccountNo + QStringLiteral("】订货付款给【") + h.PartnerName +
                                  QStringLiteral("】:") + h.ClerkName + QLatin1Char(':') + h.Remark;
    e.OriginalNo = h.OriginalNo;
    e.Name = h.PartnerName;
    // One side of the entry is always 0: an advance of 500 gives GetSum 500 and PaySum 0, a
    // prepayment of 500 the reverse.
    e.GetSum = Side.Receives ? pay : 0;
    e.PaySum = Side.Receives ? 0 : pay;
    e.Optype = Side.OpType;
    e.Client = h.Partner;
    e.ClientName = h.PartnerName;
    e.Clerk = h.Clerk;
    e.ClerkName = h.ClerkName;
    w.Poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

void OrderRules::WriteMaster(BillWrite& w)
{
    db::Connection& c = w.Connection;
    // Parsed before the first statement, so an unreadable amount throws while nothing has been
    // written yet.
    const double pay = Payment();
    const OrderHeader& h = Header;

    // The stored order's money first: its record rewritten or removed, its account given back.
    QString moneyNo;
    if (!w.IsNew) {
        moneyNo = w.Stored.text(kFundBillNo);
        if (!moneyNo.isEmpty()) {
            const double storedPay = w.Stored.number(kPaySum);
            if (pay != 0) {
                // The receipt of an advance moves by the difference; a prepayment is set outright.
                const QString paySql = Side.Receives ? QStringLiteral("COALESCE(PaySum, 0) - :old + :p") : QStringLiteral(":p");
                db::Statement up(c, QStringLiteral("UPDATE %1 SET Dates = :d, %2 = :c, PaySum = %3, Operator = :o, "
                                                   "AccountNo = :a, Clerk = :k, Remarks = :r WHERE FundBillNo = :n")
                                        .arg(q(Side.MoneyTable), q(Side.PartnerColumn), paySql));
                up.bind(QStringLiteral(":d"), db::dateToSql(h.Dates));
                up.bind(QStringLiteral(":c"), h.Partner);
                // The prepayment's SQL has no :old, so the stored amount is bound for the receipt
                // alone.
                if (Side.Receives) up.bind(QStringLiteral(":old"), storedPay);
                up.bind(QStringLiteral(":p"), pay);
                up.bind(QStringLiteral(":o"), core::Session().CurUserName);
                up.bind(QStringLiteral(":a"), h.AccountNo);
                up.bind(QStringLiteral(":k"), h.Clerk);
                up.bind(QStringLiteral(":r"), QStringLiteral("订单") + w.BillNo);
                up.bind(QStringLiteral(":n"), moneyNo);
                up.execute();
            } else {
                // The record goes, but moneyNo keeps its number, because deleteLedger below still
                // needs it to find the ledger row.
                db::Statement del(c, QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(q(Side.MoneyTable)));
                del.bind(QStringLiteral(":n"), moneyNo);
                del.execute();
            }
            // Uses the stored account and amount, so money goes back to the old account even when
            // the edit names another one.
            moveBalance(w, w.Stored.text(kAccountNo), storedPay, true);
        }
    }
    // Covers a new order and an edited one that held no money before. An existing record keeps its
    // number.
    if (moneyNo.isEmpty() && pay != 0) moneyNo = insertMoneyRecord(w, pay);

    bills::BillRecord& m = w.Master;
    m.set(Side.PartnerColumn, h.Partner);
    m.set(QStringLiteral("Dates"), db::dateToSql(h.Dates));
    m.set(QStringLiteral("OriginalNo"), h.OriginalNo);
    m.set(QStringLiteral("GivePlace"), h.GivePlace);
    m.set(QStringLiteral("GiveDate"), db::dateToSql(h.GiveDate));
    m.set(QStringLiteral("Operator"), core::Session().CurUserName);
    m.set(QStringLiteral("Operationer"), h.Clerk);
    m.set(QStringLiteral("Department"), h.Department);
    m.set(QStringLiteral("TotalSum"), h.TotalSum);
    m.set(kPaySum, pay);
    // An order without money stores neither account nor record number; the empty number sends a
    // later edit with money to the insert above.
    m.set(kAccountNo, pay != 0 ? h.AccountNo : QString());
    m.set(kFundBillNo, pay != 0 ? moneyNo : QString());
    m.set(QStringLiteral("Remark"), h.Remark);

    if (pay != 0) moveBalance(w, h.AccountNo, pay, false);
    // The ledger row is replaced, not updated: the old one is dropped under the same number, and a
    // new one follows if money remains.
    deleteLedger(w, moneyNo);
    if (pay != 0) writeLedger(w, moneyNo, pay);
}

void OrderRules::DeleteMoneyRecords(BillWrite& w)
{
    // Undone from the stored order, which is what the screen shows of a stored order.
    const QString moneyNo = w.Stored.text(kFundBillNo);
    const double storedPay = w.Stored.number(kPaySum);
    // An order that held no money has no record, ledger row or balance movement to undo.
    if (moneyNo.isEmpty() || storedPay == 0) return;
    deleteLedger(w, moneyNo);
    db::Statement del(w.Connection, QStringLiteral("DELETE FROM %1 WHERE FundBillNo = :n").arg(q(Side.MoneyTable)));
    del.bind(QStringLiteral(":n"), moneyNo);
    del.execute();
    moveBalance(w, w.Stored.text(kAccountNo), storedPay, true);
}

// Two dates can refuse: the new date if the new amount is not 0, and the stored date if the stored
// amount is not 0. Moving a paid order from a closed March to an open April is therefore refused
// as well.
bool RefuseOrderMoneyInClosedMonth(db::Connection& c, const OrderSide& side, const QString& storedNumber,
                                   const QDate& dates, double pay)
{
    bool closed = pay != 0 && !core::IsMonthOpen(dates);
    if (!closed && !storedNumber.isEmpty()) {
        db::Statement st(c, QStringLiteral("SELECT Dates, PaySum FROM %1 WHERE BillNo = :n").arg(q(side.MasterTable)));
        st.bind(QStringLiteral(":n"), storedNumber);
        // If no row is found, or its amount is null or 0, the stored order does not stand in the
        // way.
        if (st.step() && st.value(1).toDouble() != 0)
            closed = !core::IsMonthOpen(db::dateTimeFromSql(st.value(0)).date());
    }
    if (closed) core::ShowInfo(QStringLiteral("此月数据已经月结,请将录单日期修改正确!"));
    return closed;
}

} // namespace sales
