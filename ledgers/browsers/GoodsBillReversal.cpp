/*
 * Cancels a stored goods bill against a negated copy, with Reverse driving the steps in one
 * transaction. The bill is read again and refused if it is already reversed, answered by returns
 * or settled by other money; then a number is drawn into m_newBillNo, which the later steps put on
 * the rows they write. The copy, the money-ledger row, the lines and the red goods-ledger rows
 * follow, and the original's ChongNo comes last. The lines must go before the red ledger, because
 * a transfer's red row reads the cost price they leave. RefusalOf and MoneyWarningOf need only a
 * master row, so they can be asked before any transaction.
 */
#include "ledgers/browsers/GoodsBillReversal.h"

#include "bills/base/ReturnPosting.h"
#include "bills/base/SettledBill.h"
#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/RedCopy.h"
#include "ledgers/browsers/StoredBillRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace ledgers {

using bills::BillRecord;
using bills::TVLExportStock;
using K = GoodsBillKind;

namespace {

const QString kFundBillNo = QStringLiteral("FundBillNo");

// The summary of a red goods-ledger row: the row it negates, told as the reversal of that.
QString redBrief(K kind, const QString& opType, const QString& goods, const QString& storage, const QString& partner,
                 const QString& person)
{
    // Goods G sold to partner P from storage S by person C reads 红冲:销货【G】给【P】仓库:S:C, the tail
    // being S:C.
    const QString tail = storage + u':' + person;
    switch (kind) {
    case K::Sale: return QStringLiteral("红冲:销货【") + goods + QStringLiteral("】给【") + partner + QStringLiteral("】仓库:") + tail;
    case K::Purchase:
        return QStringLiteral("红冲:从【") + partner + QStringLiteral("】进货【") + goods + QStringLiteral("】仓库:") + tail;
    case K::SalesReturn:
        return QStringLiteral("红冲:退货【") + goods + QStringLiteral("】从【") + partner + QStringLiteral("】仓库:") + tail;
    case K::PurchaseReturn:
        return QStringLiteral("红冲:进货退货【") + goods + QStringLiteral("】给【") + partner + QStringLiteral("】仓库:") + tail;
    case K::Transfer:
        // A transfer leaves rows of two sorts in the goods ledger, told apart only by OpType: 调拨入仓
        // is worded as the incoming side, anything else as the outgoing one.
        return (opType == QStringLiteral("调拨入仓") ? QStringLiteral("红冲:调拨入库【") : QStringLiteral("红冲:调拨出库【")) +
               goods + QStringLiteral("】 仓库:") + tail;
    case K::OtherIn: return QStringLiteral("红冲:入库【") + goods + QStringLiteral("】 仓库:") + tail;
    case K::OtherOut: return QStringLiteral("红冲:出货【") + goods + QStringLiteral("】仓库:") + tail;
    case K::MatOut: return QStringLiteral("红冲:领料出仓【") + goods + QStringLiteral("】仓库:") + tail;
    case K::MatIn: return QStringLiteral("红冲:退料入仓【") + goods + QStringLiteral("】 仓库:") + tail;
    case K::ProdIn: return QStringLiteral("红冲:产品【") + goods + QStringLiteral("】入仓,仓库:") + tail;
    // Orders and counts end here with an empty summary. Reverse does not get this far with them,
    // since RefusalOf turns away kinds that are not Reversible.
    default: break;
    }
    return QString();
}

// What settles a trade bill and what returns answer its lines.
bills::SettlingBook settlingOf(K kind)
{
    // The default stands for purchase returns: refuseAnswered leaves before this call for kinds
    // that are not Trade, so only the four trade kinds arrive.
    switch (kind) {
    case K::Sale: return bills::SalesSettling(false);
    case K::SalesReturn: return bills::SalesSettling(true);
    case K::Purchase: return bills::PurchaseSettling(false);
    default: return bills::PurchaseSettling(true);
    }
}

// One goods-ledger row of the bill being reversed, as read.
struct LedgerRow {
    // Tells which side of the ledger the row stands on; qty, price, cost and sum come from that
    // side's columns, and the red row is written to the same side.
    bool in = true;
    QString opType, goods, storage, client, clientName, clerk, clerkName, goodsName, storageName;
    double qty = 0, price = 0, cost = 0, sum = 0;
    int item = 0;
};

QList<LedgerRow> ledgerRowsOf(db::Connection& c, const QString& billNo)
{
    // The left joins keep rows whose goods or storage has been deleted, with an empty name, so
    // that they are negated too. Ordering by Id makes the red rows follow the order of the
    // originals. The reads below go by column position, so a change to this list must be matched
    // there.
    db::Statement st(c, QStringLiteral(
                            "SELECT l.OpType, l.GoodsId, l.StorageNo, l.InQty, l.Inprice, l.InCostSum, l.InSum, l.OutQty, "
                            "l.OutPrice, l.OutCostSum, l.OutSum, l.ItemIndex, l.Client, l.ClientName, l.Clerk, l.ClerkName, "
                            "COALESCE(g.Name, ''), COALESCE(s.Name, '') FROM GsInOutDlt l "
                            "LEFT JOIN Goods g ON g.Id = l.GoodsId LEFT JOIN Storage s ON s.Id = l.StorageNo "
                            "WHERE l.BillNo = :b ORDER BY l.Id"));
    st.bind(QStringLiteral(":b"), billNo);
    QList<LedgerRow> rows;
    while (st.step()) {
        LedgerRow r;
        // The side is told by InQty being null or not, so an incoming row with quantity 0 still
        // counts as incoming. Both sides list quantity, price, cost and sum in the same order: an
        // incoming row is read from columns 3 to 6, an outgoing one from 7 to 10.
        r.in = !st.isNull(3);
        const int at = r.in ? 3 : 7;
        r.opType = st.value(0).toString();
        r.goods = st.value(1).toString();
        r.storage = st.value(2).toString();
        r.qty = st.value(at).toDouble();
        r.price = st.value(at + 1).toDouble();
        r.cost = st.value(at + 2).toDouble();
        r.sum = st.value(at + 3).toDouble();
        r.item = st.value(11).toInt();
        r.client = st.value(12).toString();
        r.clientName = st.value(13).toString();
        r.clerk = st.value(14).toString();
        r.clerkName = st.value(15).toString();
        r.goodsName = st.value(16).toString();
        r.storageName = st.value(17).toString();
        rows.append(r);
    }
    return rows;
}

} // namespace

GoodsBillReversal::GoodsBillReversal(db::Connection& connection, const GoodsBillType& type,
                                     bills::TVLExportStock* poster)
    : m_connection(connection), m_type(type), m_poster(poster), m_rules(StoredRulesOf(type.Kind))
{
    // A poster passed in is used without being owned; otherwise one is made and kept for the life
    // of this object.
    if (!m_poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&connection);
        m_poster = m_ownPoster.get();
    }
}

// Kept in this file because destroying the unique_ptr members needs the full types, which the
// header only declares.
GoodsBillReversal::~GoodsBillReversal() = default;

QString GoodsBillReversal::RefusalOf(const GoodsBillType& type, const BillRecord& master)
{
    // A reversed bill names its red copy, a red copy the bill it reverses: neither is reversed again.
    if (!ChongNoOf(master).isEmpty()) return QStringLiteral("此单已经红冲过了,不能再冲!");
    // Tested after ChongNo, so a bill that has one gets the already-reversed message whatever its
    // kind.
    if (!type.Reversible) return QStringLiteral("此种单不能红冲!");
    return QString();
}

QString GoodsBillReversal::MoneyWarningOf(const GoodsBillType& type, const BillRecord& master)
{
    // Being trimmed, a FundBillNo of blanks counts as none. The warning blocks nothing by itself,
    // and refuseAnswered hands the same number over as the bill's own money record.
    const QString fund = master.text(kFundBillNo).trimmed();
    if (!type.Trade || fund.isEmpty()) return QString();
    return QStringLiteral("注意:此单有收付款,单号:") + fund + QStringLiteral("也要同时红冲下!");
}

WriteResult GoodsBillReversal::Reverse(const QString& billNo, const QString& goodsName)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败！"), [&] {
        const BillRecord m = StoredGoodsMaster(m_connection, m_type, billNo);
        if (m.isEmpty()) RefuseInfo(QStringLiteral("单据 %1 已不存在,请重新查询!").arg(billNo));
        // The same test the browser can make on its listed row, repeated on the row just read
        // inside the transaction, because another workstation may have reversed the bill in
        // between.
        const QString refusal = RefusalOf(m_type, m);
        if (!refusal.isEmpty()) RefuseMessage(refusal);
        // Stands before the number is drawn and before the first write; like the refusals above,
        // it ends the action by not returning.
        refuseAnswered(billNo, m);

        // The prefix is the bill's own, the date part the business date's.
        m_newBillNo = bills::NextBillNo(m_connection, m_type.MasterTable, QStringLiteral("BillNo"), billNo.left(2));
        writeCopy(billNo, m);
        // Read once and used twice: the first line's goods can name the money-ledger row, and
        // reverseLines undoes and copies the whole list.
        const QList<BillRecord> lines = StoredGoodsLines(m_connection, m_type, billNo);
        // A bill without lines and without a given goods name keeps the empty name; lines.first()
        // is not reached on an empty list.
        writeFundRow(m, goodsName.isEmpty() && !lines.isEmpty() ? lines.first().text(QStringLiteral("GoodsName"))
                                                                : goodsName);
        reverseLines(billNo, m, lines);
        // A bill with IsRk false has had no stock posted, so there are no goods-ledger rows to
        // negate.
        if (m.flag(QStringLiteral("IsRk"))) writeRedLedger(billNo, m);
        // Gives the original the copy's number, the other half of the link that writeCopy started.
        // From then on RefusalOf stops a second reversal, and the audit no longer moves this
        // bill's stock.
        m_connection.execute(QStringLiteral("UPDATE %1 SET ChongNo = :c WHERE BillNo = :n")
                                 .arg(db::quoteIdentifier(m_connection.checkedTable(m_type.MasterTable))),
                             {{QStringLiteral(":c"), m_newBillNo}, {QStringLiteral(":n"), billNo}});
    });
}

void GoodsBillReversal::refuseAnswered(const QString& billNo, const BillRecord& master)
{
    // Kinds that are not Trade have neither returns nor settlements to look for here.
    if (!m_type.Trade) return;
    if (m_type.Kind == K::Sale || m_type.Kind == K::Purchase) {
        // Returns that still take something back from a line (a reversed return takes nothing).
        const bills::ReturnSource source =
            m_type.Kind == K::Sale ? bills::SalesReturnSource() : bills::PurchaseReturnSource();
        // Quantities are summed per source line, so a return and its own red copy cancel: 3 and -3
        // give 0 and do not block, while 3 alone does. The small threshold absorbs floating-point
        // remainders. One such line is enough, and scalar gives a valid value only when a row was
        // found.
        const bool returned =
            m_connection
                .scalar(QStringLiteral("SELECT 1 FROM %1 s JOIN %2 t ON t.%3 = s.Id WHERE s.BillNo = :b "
                                       "GROUP BY s.Id HAVING ABS(SUM(t.Quantity)) > 0.000001 LIMIT 1")
                            .arg(source.SourceTable, source.ReturnTable, source.LinkColumn),
                        {{QStringLiteral(":b"), billNo}})
                .isValid();
        if (returned) RefuseInfo(QStringLiteral("该单据已有退货，不能红冲!"));
    }
    const bills::SettlingBook book = settlingOf(m_type.Kind);
    // Holds the bill's own money record, if it has one, so that money taken or paid with the bill
    // itself does not block the reversal.
    QStringList own;
    if (!master.text(kFundBillNo).trimmed().isEmpty()) own.append(master.text(kFundBillNo).trimmed());
    // The absolute value lets a negative settled amount block as well as a positive one, and the
    // tolerance ignores rounding remainders.
    if (std::fabs(bills::SettledOn(m_connection, book, billNo, own).Amount) > 1e-6)
        RefuseInfo(QStringLiteral("该单据已有") + book.MoneyWord + QStringLiteral("，不能红冲!"));
}

void GoodsBillReversal::writeCopy(const QString& billNo, const BillRecord& master)
{
    // These are the master's amount and quantity columns to be negated. A new amount column on a
    // master table has to be added here, or the copy would no longer cancel it.
    RedCopy copy(m_connection, m_type.MasterTable,
                 {QStringLiteral("TotalSum"), QStringLiteral("TotalQuantity"), QStringLiteral("DecSum"),
                  QStringLiteral("PaySum"), QStringLiteral("PiaoSum"), QStringLiteral("TotalPay")},
                 {});
    BillRecord set;
    set.set(QStringLiteral("BillNo"), m_newBillNo);
    // Pointing back at the original also marks the copy itself as part of a reversal: with a
    // ChongNo it can neither be reversed again nor move stock at an audit.
    set.set(QStringLiteral("ChongNo"), billNo);
    set.set(QStringLiteral("isRed"), 1);
    copy.Insert(master, set);
}

void GoodsBillReversal::writeFundRow(const BillRecord& m, const QString& goodsName)
{
    // Needed before the partner columns are used, since kinds without a partner have empty names
    // for them.
    if (!m_type.Trade) return;
    const QString partner = m.text(m_type.PartnerNameColumn());
    const QString salesman = m.text(QStringLiteral("OperationerName"));
    // The bill put its amount less its discount into the ledger; the red row takes exactly that back.
    const double amount =
        core::RoundHalfAway(4, m.number(QStringLiteral("TotalSum")) - m.number(QStringLiteral("DecSum")));
    bills::FundLedgerEntry e;
    e.FundBillNo = m_newBillNo;
    e.Dates = core::Session().BusinessDate;
    e.AccountNo = QStringLiteral("库存商品");
    e.OriginalNo = m.text(QStringLiteral("OriginalNo"));
    e.Name = partner;
    e.Client = m.text(m_type.PartnerColumn());
    e.ClientName = partner;
    e.Clerk = m.text(QStringLiteral("Operationer"));
    e.ClerkName = salesman;
    // The kind picks the column and the amount keeps its sign. A sale with TotalSum 1000 and
    // DecSum 50 gets GetSum 950, a purchase with the same figures PaySum 950. Returns go the other
    // way round: a sales return uses PaySum, a purchase return GetSum.
    switch (m_type.Kind) {
    case K::Sale:
        e.GetSum = amount;
        e.Optype = QStringLiteral("红冲销售");
        e.Brief = QStringLiteral("红冲:销售【") + goodsName + QStringLiteral("】等,给【") + partner + QStringLiteral("】:") + salesman;
        break;
    case K::Purchase:
        e.PaySum = amount;
        e.Optype = QStringLiteral("红冲进货");
        e.Brief = QStringLiteral("红冲:从【") + partner + QStringLiteral("】进货【") + goodsName + QStringLiteral("】等:") + salesman;
        break;
    case K::SalesReturn:
        e.PaySum = amount;
        e.Optype = QStringLiteral("红冲销售");
        e.Brief = QStringLiteral("红冲:销售退货【") + goodsName + QStringLiteral("】等,客户【") + partner + QStringLiteral("】:") +
                  salesman;
        break;
    // Only a purchase return is left here, as the test at the top lets just the four trade kinds
    // through.
    default:
        e.GetSum = amount;
        e.Optype = QStringLiteral("红冲进货退货");
        e.Brief = QStringLiteral("红冲:进货退货【") + goodsName + QStringLiteral("】等,给【") + partner + QStringLiteral("】:") +
                  salesman;
        break;
    }
    m_poster->WriteFundLedger(TVLExportStock::FundInsert, e);
}

void GoodsBillReversal::reverseLines(const QString& billNo, const BillRecord& master, const QList<BillRecord>& lines)
{
    // The first list is negated like the master's amounts. In the second, Id is the stored line's
    // own key, and GoodsName, Model and Standard are columns that LineSelect joins from Goods.
    RedCopy copy(m_connection, m_type.DetailTable,
                 {QStringLiteral("Quantity"), QStringLiteral("Sums"), QStringLiteral("QtyUnit"), QStringLiteral("TaxSums"),
                  QStringLiteral("CostSum")},
                 {QStringLiteral("Id"), QStringLiteral("GoodsName"), QStringLiteral("Model"), QStringLiteral("Standard")});
    BillRecord set;
    set.set(QStringLiteral("BillNo"), m_newBillNo);
    // Built with the old number, because the hooks undo what the original bill posted; only the
    // copied lines carry m_newBillNo.
    bills::BillWrite w = StoredBillWrite(m_connection, m_type, m_poster, billNo);
    // The posting goes for good, as a delete takes it; only a bill whose stock moved has one.
    w.Deleting = true;
    w.StoredPosted = master.flag(QStringLiteral("IsRk"));
    if (m_rules) m_rules->TakeMaster(master, core::Session().BusinessDate);
    for (const BillRecord& line : lines) {
        if (m_rules) {
            m_rules->TakeLine(line);
            w.LineNumber = line.value(QStringLiteral("ItemIndex")).toInt();
            // Runs whether or not stock moved, since what a line added to an order or a source
            // line does not depend on IsRk. The stock undo below does.
            m_rules->Hooks().UndoLineBookkeeping(w, line);
            if (w.StoredPosted) m_rules->Hooks().UndoLineStock(w, line);
        }
        // The line is still as it was read, so the copy negates the stored figures and not
        // anything the undo changed. Unlike unpostLines, this loop deletes no ledger rows:
        // writeRedLedger still has to read them.
        copy.Insert(line, set);
    }
}

void GoodsBillReversal::writeRedLedger(const QString& billNo, const BillRecord& master)
{
    const QString partner = master.text(m_type.PartnerNameColumn());
    const QString person = master.text(m_type.PersonNameColumn());
    // The rows are all collected before the first one is written, so no select is still running on
    // the ledger while it grows.
    for (const LedgerRow& r : ledgerRowsOf(m_connection, billNo)) {
        bills::GoodsLedgerEntry e;
        e.OpType = r.opType;
        e.Dates = core::Session().BusinessDate;
        e.BillNo = m_newBillNo;
        e.GoodsId = r.goods;
        e.StorageNo = r.storage;
        // An incoming row of quantity 10 and cost 80 becomes an incoming row of -10 and -80. The
        // price is not negated, so price and quantity still multiply to the negative amount.
        e.Qty = -r.qty;
        // A transfer's row shows the storage's cost price as the reversal left it.
        e.Price = m_type.isTransfer() ? m_poster->GetCostPrice(r.goods, r.storage) : r.price;
        e.CostSum = -r.cost;
        e.Brief = redBrief(m_type.Kind, r.opType, r.goodsName, r.storageName, partner, person);
        e.ItemIndex = r.item;
        e.Sum = -r.sum;
        e.Client = r.client;
        e.ClientName = r.clientName;
        e.Clerk = r.clerk;
        e.ClerkName = r.clerkName;
        // The red row stays on the side of the row it negates, so the incoming and the outgoing
        // totals each cancel on their own.
        m_poster->WriteGoodsLedger(r.in ? TVLExportStock::ModeIn : TVLExportStock::ModeOut, e);
    }
}

} // namespace ledgers
