/*
 * Changes the audit mark of a stored goods bill and, where stock moves at the audit, posts or
 * unposts its lines in the same transaction. Audit and Unaudit read the master again, refuse a
 * bill in the wrong state, do the line work and write the marks last. The line work runs through
 * the hooks of the kind's StoredBillRules, which need TakeMaster first and then TakeLine before
 * each line's hook; a BillWrite carries the flags that tell those hooks whether to post or to
 * undo. The readers of stored masters and lines above the class's methods serve the reversal too.
 */
#include "ledgers/browsers/GoodsBillAudit.h"

#include "bills/base/BillStore.h"
#include "bills/base/ReturnPosting.h"
#include "bills/posting/ExportStock.h"
#include "core/uFunction.h"
#include "ledgers/browsers/StoredBillRules.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"

#include <optional>

namespace ledgers {

using bills::BillRecord;

const QString GoodsBillAudit::Audited = QStringLiteral("已审核");
const QString GoodsBillAudit::NotAudited = QStringLiteral("未审核");

namespace {

const QString kCheckStr = QStringLiteral("CheckStr");
const QString kIsRk = QStringLiteral("IsRk");
const QString kCostSum = QStringLiteral("CostSum");

// The returns' link to the source line whose returned cost follows the return line's cost.
std::optional<std::pair<bills::ReturnSource, QString>> returnLinkOf(GoodsBillKind kind)
{
    // A sales return line points at its source through OutLineId, a purchase return line through
    // InLineId. Other kinds get no link, and postLines then skips MarkReturned for them.
    if (kind == GoodsBillKind::SalesReturn) return std::make_pair(bills::SalesReturnSource(), QStringLiteral("OutLineId"));
    if (kind == GoodsBillKind::PurchaseReturn)
        return std::make_pair(bills::PurchaseReturnSource(), QStringLiteral("InLineId"));
    return std::nullopt;
}

} // namespace

QString ChongNoOf(const BillRecord& master)
{
    return master.text(QStringLiteral("ChongNo")).trimmed();
}

BillRecord StoredGoodsMaster(db::Connection& c, const GoodsBillType& type, const QString& billNo)
{
    // The key is written with the alias a that MasterSelect gives the bill table, because that
    // select joins other tables.
    return ReadRow(c, type.MasterSelect(), QStringLiteral("a.BillNo"), billNo);
}

QList<BillRecord> StoredGoodsLines(db::Connection& c, const GoodsBillType& type, const QString& billNo)
{
    // LineSelect(false) uses left joins, so a line whose goods or storage row is gone is still
    // read. With inner joins such a line would drop out, and its stock would be neither posted nor
    // taken back.
    db::Statement st(c, type.LineSelect(false));
    st.bind(QStringLiteral(":BillNo"), billNo);
    QList<BillRecord> lines;
    while (st.step()) lines.append(BillRecord::fromStatement(st));
    return lines;
}

GoodsBillAudit::GoodsBillAudit(db::Connection& connection, const GoodsBillType& type, bills::TVLExportStock* poster)
    : m_connection(connection), m_type(type), m_poster(poster), m_rules(StoredRulesOf(type.Kind))
{
    // m_poster is the pointer used everywhere; m_ownPoster only holds ownership when no poster was
    // passed in. A poster from the caller must outlive this object.
    if (!m_poster) {
        m_ownPoster = std::make_unique<bills::TVLExportStock>(&connection);
        m_poster = m_ownPoster.get();
    }
}

// Defined here, where StoredBillRules and TVLExportStock are complete types; the header only
// declares them, and a unique_ptr cannot delete an incomplete type.
GoodsBillAudit::~GoodsBillAudit() = default;

BillRecord GoodsBillAudit::readMaster(const QString& billNo)
{
    BillRecord m = StoredGoodsMaster(m_connection, m_type, billNo);
    // RefuseInfo does not return, so callers can rely on a master that is not empty.
    if (m.isEmpty()) RefuseInfo(QStringLiteral("单据 %1 已不存在,请重新查询!").arg(billNo));
    return m;
}

WriteResult GoodsBillAudit::Audit(const QString& billNo)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败！"), [&] {
        const BillRecord m = readMaster(billNo);
        // Only the exact text of Audited counts as audited; an empty or different CheckStr can be
        // audited here and is refused by Unaudit.
        if (m.text(kCheckStr) == Audited) RefuseError(QStringLiteral("此单据已经审核,不能再审!"));
        // A reversed bill or a red copy keeps the stock effect the reversal left it.
        const bool posts = !m.flag(kIsRk) && core::Session().AcctSettings.Ischeck && ChongNoOf(m).isEmpty();
        if (posts) postLines(billNo, m);
        // Passing `posts` as setIsRk leaves a stored IsRk alone when nothing was posted: with
        // Ischeck off, a bill with IsRk 1 keeps it and only CheckStr changes.
        writeMarks(billNo, Audited, m, posts, true);
    });
}

WriteResult GoodsBillAudit::Unaudit(const QString& billNo)
{
    return RunBrowserWrite(m_connection, QStringLiteral("存盘失败!"), [&] {
        const BillRecord m = readMaster(billNo);
        if (m.text(kCheckStr) != Audited) RefuseError(QStringLiteral("此单据未审核,不能反审!"));
        const bool ischeck = core::Session().AcctSettings.Ischeck;
        const bool reversal = !ChongNoOf(m).isEmpty();
        // IsRk tells whether there is a posting to take back. An audited bill with IsRk 0 skips
        // the line work.
        if (ischeck && m.flag(kIsRk) && !reversal) unpostLines(billNo, m);
        writeMarks(billNo, NotAudited, m, ischeck && !reversal, false);
    });
}

void GoodsBillAudit::writeMarks(const QString& billNo, const QString& checkStr, const BillRecord& master, bool setIsRk,
                                bool isRk)
{
    const QString table = db::quoteIdentifier(m_connection.checkedTable(m_type.MasterTable));
    QString sql = QStringLiteral("UPDATE %1 SET CheckStr = :c").arg(table);
    if (setIsRk) sql += QStringLiteral(", IsRk = :r");
    // The bound parameters must match the text built above: :r is bound only when the IsRk part
    // was added.
    m_connection.execute(sql + QStringLiteral(" WHERE BillNo = :n"),
                         setIsRk ? db::Params{{QStringLiteral(":c"), checkStr}, {QStringLiteral(":r"), isRk ? 1 : 0},
                                              {QStringLiteral(":n"), billNo}}
                                 : db::Params{{QStringLiteral(":c"), checkStr}, {QStringLiteral(":n"), billNo}});
    m_checkStr = checkStr;
    m_isRk = setIsRk ? isRk : master.flag(kIsRk);
}

void GoodsBillAudit::postLines(const QString& billNo, const BillRecord& master)
{
    if (!m_rules) return; // an order's lines post nothing
    const QDate ledgerDate = m_type.LedgerDatedByBill ? db::dateTimeFromSql(master.value(QStringLiteral("Dates"))).date()
                                                      : core::Session().BusinessDate;
    m_rules->TakeMaster(master, ledgerDate);
    bills::BillWrite w = StoredBillWrite(m_connection, m_type, m_poster, billNo);
    // The lines post as the bill's first save would have posted them: at the stock's current cost.
    w.IsNew = true;
    w.PostsNow = true;

    const QStringList& posted = m_type.PostedLineColumns;
    const QString table = db::quoteIdentifier(m_connection.checkedTable(m_type.DetailTable));
    QStringList sets;
    // For a sale this gives CostPrice = :v0 and CostSum = :v1. The binding loop below uses the
    // same index, so both must run over the same list in the same order.
    for (int i = 0; i < posted.size(); ++i)
        sets.append(db::quoteIdentifier(m_connection.checkedColumn(m_type.DetailTable, posted[i])) +
                    QStringLiteral(" = :v%1").arg(i));
    db::Statement writeBack(m_connection,
                            QStringLiteral("UPDATE %1 SET %2 WHERE Id = :id").arg(table, sets.join(QStringLiteral(", "))));
    const auto link = returnLinkOf(m_type.Kind);

    // The cost is added up in whole units, so a long bill collects no floating-point drift.
    qint64 costUnits = 0;
    for (const BillRecord& line : StoredGoodsLines(m_connection, m_type, billNo)) {
        m_rules->TakeLine(line);
        // The hook works on a copy, so the stored line stays available to measure how far its cost
        // moved.
        BillRecord now = line;
        w.LineNumber = line.value(QStringLiteral("ItemIndex")).toInt();
        if (m_rules->Hooks().PostLineStock(w, now)) {
            writeBack.reset();
            writeBack.clearBindings();
            for (int i = 0; i < posted.size(); ++i) writeBack.bind(QStringLiteral(":v%1").arg(i), now.value(posted[i]));
            writeBack.bind(QStringLiteral(":id"), line.value(QStringLiteral("Id")));
            writeBack.execute();
            // The cost a return took back is its source line's returned cost too.
            const double shift = now.number(kCostSum) - line.number(kCostSum);
            // Only the change is passed on: a return line stored with CostSum 100 and posted at
            // 104 gives a shift of 4. A line with no source line, or with an unchanged cost, is
            // skipped.
            const QVariant source = link ? line.value(link->second) : QVariant();
            if (shift != 0 && !source.isNull() && !source.toString().isEmpty())
                bills::MarkReturned(m_connection, link->first, source, 1, 0, 0, shift);
        }
        // Added outside the branch above, so lines the hook declined still count in the cost of
        // the whole bill.
        costUnits += bills::CostUnits(now.number(kCostSum));
    }
    m_rules->Hooks().AfterLines(w);
    bills::SettleSaleCost(m_connection, m_type.MasterTable, billNo, costUnits);
}

void GoodsBillAudit::unpostLines(const QString& billNo, const BillRecord& master)
{
    if (!m_rules) return;
    m_rules->TakeMaster(master, core::Session().BusinessDate);
    bills::BillWrite w = StoredBillWrite(m_connection, m_type, m_poster, billNo);
    // The posting goes for good, as a delete takes it.
    w.Deleting = true;
    // Set without a test because Unaudit calls this only for a bill whose IsRk is set.
    w.StoredPosted = true;
    for (const BillRecord& line : StoredGoodsLines(m_connection, m_type, billNo)) {
        m_rules->TakeLine(line);
        w.LineNumber = line.value(QStringLiteral("ItemIndex")).toInt();
        if (!m_rules->Hooks().UndoLineStock(w, line)) continue;
        // A transfer has two storage columns and so loses two ledger rows per line, one for each
        // storage; the other kinds lose one.
        for (const QString& storage : m_type.LineStorageColumns)
            m_poster->DeleteGoodsLedgerRow(billNo, line.text(QStringLiteral("GoodsId")), line.text(storage), w.LineNumber);
    }
}

} // namespace ledgers
