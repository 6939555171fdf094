/*
 * Shows the partner dealings in one of two modes and turns over the reconciliation mark of a
 * clicked row. The mode is held only in the two radio buttons; ByGoodsDetail reads it for the
 * query, the column layout, the dialog and the mark's table. The dialog's condition is kept in two
 * parts, WhereText and m_storage, which RunFirstStatement joins in the goods-detail mode alone. A
 * search, a change of mode and a marking click all end in RunFirstStatement, which builds and
 * opens the statement anew.
 */
#include "ledgers/accounts/partners/uClientAcct.h"

#include "core/uDMData.h"
#include "ledgers/accounts/partners/uClientAcctCond.h"
#include "ledgers/browsers/BillOpenings.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QHash>
#include <QRadioButton>

namespace ledgers {

namespace {

// Where the goods-detail mode's mark of an item lives, by its Optype: a line by bill and line
// number, a discount on its bill; any other item is a ledger row whose Id is in ItemIndex.
struct MarkTable {
    // Spliced into the UPDATE text, as a table name cannot be bound, so it must come from the
    // fixed list below and not from data.
    const char* table;
    // True: the mark is found by BillNo and ItemIndex together; false: by BillNo alone.
    bool line;
};

const QHash<QString, MarkTable>& markTables()
{
    // The keys must equal the Optype texts of QueryClientAcctdlt exactly; a text not listed here
    // is treated as a ledger row by toggleMark.
    static const QHash<QString, MarkTable> tables = {
        {QStringLiteral("销售出仓"), {"DetailGsO", true}},      {QStringLiteral("销售退货"), {"DetailGsOutT", true}},
        {QStringLiteral("进货入仓"), {"DetailGsIn", true}},     {QStringLiteral("进货退货"), {"DetailGsInT", true}},
        {QStringLiteral("进货优惠"), {"GoodsIn", false}},       {QStringLiteral("进货退货优惠"), {"GoodsInT", false}},
        {QStringLiteral("销售优惠"), {"GoodsOut", false}},      {QStringLiteral("销售退货优惠"), {"GoodsOutT", false}},
    };
    return tables;
}

} // namespace

const framework::QueryDescription& TFrmClientAcct::Description()
{
    // Built on the first call and kept, so the returned reference stays valid for the base class.
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmClientAcct");
        q.dialog = &framework::MakeConditionDialog<TFrmClientAcctCond>;
        q.handOver = core::QueryVariant::A;
        q.bills = OpeningOf(OpeningWindow::ClientAcct);
        q.billButton = QStringLiteral("查看单据(&L)");
        return q;
    }();
    return d;
}

TFrmClientAcct::TFrmClientAcct(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    Rb1 = new QRadioButton(QStringLiteral("按单据"), Panel1);
    Rb2 = new QRadioButton(QStringLiteral("按商品明细"), Panel1);
    Rb1->setChecked(true);
    // Both inserts go to position 0, so Rb2 goes in first and ends up to the right of Rb1. The
    // cast relies on Panel1 having a QHBoxLayout.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, Rb2);
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, Rb1);
    // The grid opens no bill on a double click: a click there marks.
    DBGridEh1->OnDblClick = nullptr;
    DBGridEh1->setToolTip(QString());
    // The field name is copied out before the handler runs; a click without a column gives an
    // empty name, which DBGridEh1CellClick ignores.
    DBGridEh1->OnCellClick = [this](qv::TQvColumn* column) {
        const QString field = column ? column->FieldName() : QString();
        ui::runHandler([this, field] { DBGridEh1CellClick(field); });
    };
    ui::onEvent(Rb1, &QRadioButton::clicked, this, &TFrmClientAcct::Rb1Click);
    ui::onEvent(Rb2, &QRadioButton::clicked, this, &TFrmClientAcct::Rb1Click);
    resize(900, 520);
}

bool TFrmClientAcct::ByGoodsDetail() const
{
    return Rb2->isChecked();
}

void TFrmClientAcct::RunFirstStatement()
{
    QString sql;
    db::Params params;
    db::Condition where = WhereText;
    if (ByGoodsDetail()) {
        sql = QStringLiteral("SELECT * FROM QueryClientAcctdlt");
        where = where && m_storage;
    } else {
        // The ledger's number answers the bill-number test; the ledger has no storage.
        sql = QStringLiteral("SELECT * FROM (SELECT f.*, f.FundBillNo AS BillNo FROM FundGetPayDlt f) q");
    }
    // appendWhere fills text and parameters together and must run before ORDER BY is added. The
    // bill mode selects from a subquery because a WHERE cannot see the alias BillNo at its own
    // level.
    db::Condition::appendWhere(&sql, &params, where);
    // The order ends in a row's own number in both modes, so a repeated query puts the rows back
    // in the same places, which DBGridEh1CellClick relies on.
    sql += ByGoodsDetail() ? QStringLiteral(" ORDER BY Dates, BillNo, Optype, ItemIndex")
                           : QStringLiteral(" ORDER BY Dates, Id");
    ADOQueryBill.close();
    SortField.clear();
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
}

void TFrmClientAcct::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    TFrmClientAcctCond dialog(this);
    // Must precede exec: the dialog starts with its storage row hidden, and a hidden row yields an
    // empty StorageCondition.
    dialog.ShowStorage(ByGoodsDetail());
    // Cancelling leaves the earlier condition and the listed rows as they were.
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    TakeCondition(dialog, core::QueryVariant::A);
    // Replaced on every accepted search, so one made by bill also drops the storage chosen earlier
    // in the goods-detail mode.
    m_storage = dialog.StorageCondition;
    RunFirstStatement();
}

void TFrmClientAcct::Rb1Click()
{
    // Set before BuildColumns so that the columns are built for the new mode. WhereText and
    // m_storage stay, so a storage test left out by bill applies again on switching back.
    TableCode = ByGoodsDetail() ? QStringLiteral("QryClientAcctDlt") : QStringLiteral("QryClientAcct");
    ADOQueryBill.close();
    BuildColumns();
    RunFirstStatement();
}

void TFrmClientAcct::DBGridEh1CellClick(const QString& field)
{
    if (field.compare(QLatin1String("Isdz"), Qt::CaseInsensitive) != 0) return;
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // Taken before the update because RunFirstStatement closes and reopens the dataset, which
    // loses the current row.
    const int row = ADOQueryBill.recNo();
    DBGridEh1->setEnabled(false);
    try {
        toggleMark();
    } catch (...) {
        // A failed update must not leave the grid disabled; the exception then goes on to the
        // caller.
        DBGridEh1->setEnabled(true);
        throw;
    }
    RunFirstStatement();
    // Returns by position, not by key. Isdz is not part of the sort order, so turning it over does
    // not move the row.
    ADOQueryBill.setRecNo(row);
    DBGridEh1->setEnabled(true);
}

void TFrmClientAcct::toggleMark()
{
    const int mark = ADOQueryBill.fieldByName(QStringLiteral("Isdz")).asBoolean() ? 0 : 1;
    db::Connection& c = core::DMData()->ADOConnection1;
    if (!ByGoodsDetail()) {
        c.execute(QStringLiteral("UPDATE FundGetPayDlt SET Isdz = :m WHERE Id = :id"),
                  {{QStringLiteral(":m"), mark}, {QStringLiteral(":id"), ADOQueryBill.fieldByName(QStringLiteral("Id")).asLargeInt()}});
        return;
    }
    const QString optype = ADOQueryBill.fieldByName(QStringLiteral("Optype")).asString();
    const QString billNo = ADOQueryBill.fieldByName(QStringLiteral("BillNo")).asString();
    const qint64 item = ADOQueryBill.fieldByName(QStringLiteral("ItemIndex")).asLargeInt();
    const auto found = markTables().constFind(optype);
    // Here ItemIndex carries the ledger row's Id rather than a line number, so it is bound as the
    // key of FundGetPayDlt.
    if (found == markTables().constEnd()) {
        c.execute(QStringLiteral("UPDATE FundGetPayDlt SET Isdz = :m WHERE Id = :id"),
                  {{QStringLiteral(":m"), mark}, {QStringLiteral(":id"), item}});
    } else if (found->line) {
        c.execute(QStringLiteral("UPDATE %1 SET Isdz = :m WHERE BillNo = :b AND ItemIndex = :i")
                      .arg(QString::fromLatin1(found->table)),
                  {{QStringLiteral(":m"), mark}, {QStringLiteral(":b"), billNo}, {QStringLiteral(":i"), item}});
    } else {
        c.execute(QStringLiteral("UPDATE %1 SET Isdz = :m WHERE BillNo = :b").arg(QString::fromLatin1(found->table)),
                  {{QStringLiteral(":m"), mark}, {QStringLiteral(":b"), billNo}});
    }
}

} // namespace ledgers
