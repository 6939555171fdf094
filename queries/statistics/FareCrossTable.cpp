/*
 * Fills a memory table with expenses per item and department or staff name, and shows it in the
 * grid. SetupForm defines the table once and lays out the grid; it must come before Run, which
 * appends to the fields defined there. BtFindClick takes a new condition from the dialog and calls
 * Run, and BtLookDetailClick passes that same condition, narrowed to one item, to the detail
 * window. m_columns links the steps: it names the table's fields, the grid's columns and the cells
 * that amounts go into.
 */
#include "queries/statistics/FareCrossTable.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/uBaseCond.h"
#include "framework/layouts/FigureColumns.h"
#include "ledgers/accounts/lines/uFareDlt.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QToolBar>

namespace queries {

namespace {

// These three texts serve both as field names in the memory table and as column titles, so
// defineTable reserves them before it names any other field.
const QString kItem = QStringLiteral("费用类型");
const QString kOther = QStringLiteral("其他");
const QString kTotal = QStringLiteral("合计");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

// The side is kept by reference, so the object passed in must outlive the window.
TFareCrossTable::TFareCrossTable(const framework::QueryDescription& description, const CrossTableSide& side,
                                 QWidget* parent)
    : TDescribedQuery(description, parent), DataSource2(&TblMain), m_side(side)
{
    // The new button goes before the third action of the toolbar. With fewer actions value(2) is
    // null, and insertAction then appends the button at the end.
    QAction* before = ToolBar1->actions().value(2);
    BtLookDetail = new QAction(QStringLiteral("查看明细"), ToolBar1);
    ToolBar1->insertAction(before, BtLookDetail);
    ui::onEvent(BtLookDetail, &QAction::triggered, this, &TFareCrossTable::BtLookDetailClick);
    // Only the button drills: the grid's double click does nothing here.
    DBGridEh1->OnDblClick = nullptr;
    DBGridEh1->setToolTip(QString());
}

TFareCrossTable::~TFareCrossTable() = default;

void TFareCrossTable::SetupForm()
{
    TDescribedQuery::SetupForm();
    // A second pass through defineTable would append every column to m_columns again, so the table
    // is defined once while the grid is laid out on each call.
    if (!m_defined) {
        m_defined = true;
        defineTable();
    }
    buildGrid();
}

void TFareCrossTable::defineTable()
{
    // The columns are those on file now: a department or staff member added later has its own
    // column only in a window opened after it.
    QSet<QString> taken{kItem.toCaseFolded(), kOther.toCaseFolded(), kTotal.toCaseFolded()};
    // names holds the titles exactly as read and drops repeats; taken holds the case-folded field
    // names already in use.
    QSet<QString> names;
    db::Statement st(business(), m_side.columnsFrom);
    while (st.step()) {
        const QString name = st.value(0).toString();
        if (names.contains(name)) continue;
        names.insert(name);
        QString field = name;
        // Finds a free field name and leaves the title alone. A department called "其他" gets the
        // field "其他_2"; if "Sales" and "SALES" are both on file, they stay two columns, the second
        // with the field "SALES_2".
        for (int n = 2; taken.contains(field.toCaseFolded()); ++n) field = name + QStringLiteral("_%1").arg(n);
        taken.insert(field.toCaseFolded());
        m_columns.append({name, field});
    }
    TblMain.close();
    TblMain.DeleteFields();
    TblMain.addFieldDef(kItem, db::FieldType::String, 30);
    for (const Column& c : m_columns) TblMain.addFieldDef(c.field, db::FieldType::Float);
    TblMain.addFieldDef(kOther, db::FieldType::Float);
    TblMain.addFieldDef(kTotal, db::FieldType::Float);
    TblMain.CreateTable();
    TblMain.open();
}

void TFareCrossTable::buildGrid()
{
    DBGridEh1->SetDataSource(&DataSource2);
    qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
    columns->Clear();
    const auto add = [columns](const QString& field, const QString& title, int width, bool summed) {
        qv::TColumnEh* c = columns->Add();
        c->SetFieldName(field);
        c->Title()->SetCaption(title);
        c->Title()->SetAlignment(Qt::AlignHCenter);
        c->SetWidth(width);
        if (summed) c->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
        return c;
    };
    qv::TColumnEh* first = add(kItem, kItem, 120, false);
    first->Footer()->SetValueType(qv::TFooterValueType::fvtStaticText);
    first->Footer()->SetValue(QStringLiteral("合计:"));
    for (const Column& c : m_columns) add(c.field, c.title, 80, true);
    add(kOther, kOther, 80, true);
    add(kTotal, kTotal, 90, true);
    framework::ShowFiguresWithSetDecimals(*DBGridEh1);
}

void TFareCrossTable::BtFindClick()
{
    // Calls the TMDIBaseQuery step directly, passing over the version in TDescribedQuery, because
    // the rows here come from Run. Cancelling the dialog returns before TakeCondition, so the old
    // condition and rows stay.
    TMDIBaseQuery::BtFindClick();
    std::unique_ptr<framework::TFrmBaseCond> dialog = description().dialog(this);
    if (ui::DialogService::exec(dialog.get()) != QDialog::Accepted) return;
    TakeCondition(*dialog, core::QueryVariant::A);
    dialog.reset();
    Run();
}

void TFareCrossTable::Run()
{
    TblMain.EmptyTable();
    // One grouped statement for the period: item × department (staff name), in the items' order.
    db::Params params;
    // The column name is inserted as text, since a placeholder can stand only for a value;
    // lineColumn must therefore be a plain column name of QueryFare.
    QString sql = QStringLiteral("SELECT FareId, %1, sum(ItemSum) AS ItemSum FROM QueryFare").arg(m_side.lineColumn);
    db::Condition::appendWhere(&sql, &params, WhereText);
    sql += QStringLiteral(" GROUP BY FareId, %1 ORDER BY FareId, %1").arg(m_side.lineColumn);
    QHash<QString, QList<std::pair<QString, double>>> byItem; // case-folded item: (name, amount)
    db::Statement lines(business(), sql);
    lines.bindAll(params);
    while (lines.step())
        byItem[lines.value(0).toString().toCaseFolded()].append({lines.value(1).toString(), lines.value(2).toDouble()});

    // Keyed by title, not by field, because the lines carry the name itself. The pointers refer to
    // elements of m_columns, which must not change while this map is in use.
    QHash<QString, const Column*> columnOf;
    for (const Column& c : m_columns) columnOf.insert(c.title, &c);
    db::Statement items(business(), QStringLiteral("SELECT Id FROM Fare ORDER BY Id"));
    while (items.step()) {
        const QString item = items.value(0).toString();
        QHash<QString, double> cells;
        double other = 0;
        double total = 0;
        // Each amount goes to one cell or to other, and to the total either way. With 100 for a
        // known department and 30 for a name without a column, the row shows 100, 30 and 130.
        for (const auto& [name, amount] : byItem.value(item.toCaseFolded())) {
            if (const Column* c = columnOf.value(name)) cells[c->field] += amount;
            else other += amount;
            total += amount;
        }
        TblMain.append();
        TblMain.fieldByName(kItem).setValue(item);
        // Every column is written, so a department without lines shows 0 and not an empty cell.
        for (const Column& c : m_columns) TblMain.fieldByName(c.field).setValue(cells.value(c.field, 0.0));
        TblMain.fieldByName(kOther).setValue(other);
        TblMain.fieldByName(kTotal).setValue(total);
        TblMain.post();
    }
    TblMain.first();
}

void TFareCrossTable::BtLookDetailClick()
{
    if (!TblMain.isActive() || TblMain.isEmpty()) return;
    if (!core::CheckRight(QStringLiteral("FrmFareDlt"), QStringLiteral("RBrow"), true)) return;
    const QString item = TblMain.fieldByName(kItem).asString();
    // WhereText is still the condition of the last run, so the detail lines cover the same period
    // and filters as the row they explain.
    const db::Condition where = WhereText && db::Condition::equals(QStringLiteral("FareId"), item);
    const QString dateCaption = DateCaption;
    const QString captionText = CaptionText + QStringLiteral("费用类型:") + item;
    framework::TDescribedQuery* detail = framework::OpenQueryWindow<ledgers::TFrmFareDlt>();
    // The condition and captions are set before the statement runs, because RunFirstStatement is
    // given no arguments and the window may already hold those of an earlier query.
    detail->WhereText = where;
    detail->DateCaption = dateCaption;
    detail->CaptionText = captionText;
    detail->LbCaption->setText(dateCaption);
    detail->RunFirstStatement();
}

} // namespace queries
