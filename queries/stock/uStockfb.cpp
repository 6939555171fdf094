/*
 * Pivots stock rows, one per goods item and storage, into one wide row per item held in a memory
 * table. SetupForm reads the storages and creates a pair of fields and columns for each,
 * remembering the field index by storage code in m_storages; FillTable then places the summed rows
 * by that index. SetupForm therefore has to run before FillTable, and the field order it sets up
 * is the one FillTable counts on. A search refills the same table, and a double click opens the
 * ledger of the current row.
 */
#include "queries/stock/uStockfb.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/FigureColumns.h"
#include "framework/layouts/GridLayout.h"
#include "ledgers/stock/uStockDlt.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "queries/stock/uStockfbCond.h"

#include <QAction>
#include <QLabel>
#include <QSet>

namespace queries {

namespace {

// The 规格 column as it opens; it widens for a longer text.
constexpr int kStandardWidth = 60;

// Accepts letters of any script, digits and underscores, but no leading digit: "主仓" passes, while
// "2号仓" and "A-1" fail.
bool validFieldName(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_') return false;
    return true;
}

// The part of a title before "|" is the upper level, shared by neighbouring columns; summed
// columns get a total in the footer.
void addColumn(qv::TDBGridEh& grid, const QString& field, const QString& title, int width, bool summed)
{
    qv::TColumnEh* c = grid.Columns()->Add();
    c->SetFieldName(field);
    c->Title()->SetCaption(title);
    c->Title()->SetAlignment(Qt::AlignHCenter);
    c->SetWidth(width);
    if (summed) c->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
}

} // namespace

const framework::QueryDescription& TFrmStockfb::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmStockfb");
        q.dialog = &framework::MakeConditionDialog<TFrmStockfbCond>;
        // No select is given: the rows are computed by FillTable, and the description says so
        // here.
        q.handOver = core::QueryVariant::Computed;
        return q;
    }();
    return d;
}

// TblMain is declared before DataSourceMain, so it is already constructed when its address is
// taken here.
TFrmStockfb::TFrmStockfb(QWidget* parent) : TDescribedQuery(Description(), parent), DataSourceMain(&TblMain)
{
    DBGridEh1->SetDataSource(&DataSourceMain);
    DBGridEh1->OnTitleClick = nullptr;
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细(Alt+L)"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    resize(900, 520);
}

// Replaces whatever columns the base set up with five goods columns, a pair per storage and a pair
// of totals, and creates the memory table to match.
void TFrmStockfb::SetupForm()
{
    TDescribedQuery::SetupForm();
    qv::TDBGridEh& grid = *DBGridEh1;
    grid.BeginLayout();
    grid.Columns()->Clear();
    addColumn(grid, QStringLiteral("GoodsId"), QStringLiteral("商品|编码"), 80, false);
    addColumn(grid, QStringLiteral("GoodsName"), QStringLiteral("商品|名称"), 120, false);
    addColumn(grid, QStringLiteral("Model"), QStringLiteral("商品|型号"), 60, false);
    addColumn(grid, QStringLiteral("Standard"), QStringLiteral("商品|规格"), kStandardWidth, false);
    addColumn(grid, QStringLiteral("Unit"), QStringLiteral("商品|单位"), 60, false);

    // The old field definitions go first, so a repeated setup does not add to them. The five text
    // fields take indexes 0 to 4, in the order of FillTable's select, which copies them by
    // position.
    TblMain.close();
    TblMain.DeleteFields();
    TblMain.addFieldDef(QStringLiteral("GoodsId"), qv::TFieldType::ftString, 30);
    TblMain.addFieldDef(QStringLiteral("GoodsName"), qv::TFieldType::ftString, 100);
    TblMain.addFieldDef(QStringLiteral("Model"), qv::TFieldType::ftString, 30);
    TblMain.addFieldDef(QStringLiteral("Standard"), qv::TFieldType::ftString, 30);
    TblMain.addFieldDef(QStringLiteral("Unit"), qv::TFieldType::ftString, 10);
    m_storages.clear();
    // Field names already taken, in lower case so that names differing only in case count as
    // equal. The goods and total fields are reserved from the start.
    QSet<QString> used = {QStringLiteral("goodsid"), QStringLiteral("goodsname"), QStringLiteral("model"),
                          QStringLiteral("standard"), QStringLiteral("unit"), QStringLiteral("hjqty"), QStringLiteral("hjsum")};
    // Index of the next storage's quantity field. With two storages the pairs are 5, 6 and 7, 8,
    // and the totals follow at 9 and 10.
    int field = 5;
    db::Statement storages(core::DMData()->ADOConnection1,
                           QStringLiteral("SELECT Id, COALESCE(Name, '') FROM Storage ORDER BY Id"));
    for (int n = 1; storages.step(); ++n) {
        const QString code = storages.value(0).toString();
        const QString name = storages.value(1).toString();
        // The storage name serves as field name when it is valid and free. A third storage named
        // "hj" would give "hjqty", which is reserved, so its fields become Storage3_Qty and
        // Storage3_Sum.
        QString base = validFieldName(name) ? name : QString();
        if (base.isEmpty() || used.contains(base.toLower() + QStringLiteral("qty")) ||
            used.contains(base.toLower() + QStringLiteral("sum")))
            base = QStringLiteral("Storage%1_").arg(n);
        used << base.toLower() + QStringLiteral("qty") << base.toLower() + QStringLiteral("sum");
        TblMain.addFieldDef(base + QStringLiteral("Qty"), qv::TFieldType::ftFloat);
        TblMain.addFieldDef(base + QStringLiteral("Sum"), qv::TFieldType::ftFloat);
        addColumn(grid, base + QStringLiteral("Qty"), name + QStringLiteral("|数量"), 60, true);
        addColumn(grid, base + QStringLiteral("Sum"), name + QStringLiteral("|金额"), 60, true);
        // A code that occurs twice keeps its first pair; the index still moves on, because the
        // fields of the second pair have been added.
        if (!m_storages.contains(code)) m_storages.insert(code, {field});
        field += 2;
    }
    // The totals have to stay the last two fields: FillTable finds them by counting back from the
    // end.
    TblMain.addFieldDef(QStringLiteral("hjQty"), qv::TFieldType::ftFloat);
    TblMain.addFieldDef(QStringLiteral("hjSum"), qv::TFieldType::ftFloat);
    addColumn(grid, QStringLiteral("hjQty"), QStringLiteral("合计|数量"), 60, true);
    addColumn(grid, QStringLiteral("hjSum"), QStringLiteral("合计|金额"), 60, true);
    qv::TColumnFooterEh* first = grid.Columns()->GetColumn(0)->Footer();
    first->SetValueType(qv::TFooterValueType::fvtStaticText);
    first->SetValue(QStringLiteral("合计:"));
    framework::ShowFiguresWithSetDecimals(grid);
    grid.EndLayout();
    TblMain.CreateTable();
    TblMain.open();
    // Its columns grow with the storages: the window opens as wide as they need.
    framework::WidenToShowColumns(*this, grid);
}

// Reads the stock sorted by goods item, collects the rows of one item in a record and appends it
// when the next item begins. The table is emptied first, so a new search replaces the old result.
void TFrmStockfb::FillTable()
{
    TblMain.EmptyTable();
    QString sql = QStringLiteral("SELECT GoodsId, GoodsName, Model, Standard, Unit, StorageNo, SUM(Quantity), SUM(CostSum) "
                                 "FROM QueryStock");
    db::Params params;
    // Adds the condition and its parameters to the statement, so the grouping can only be appended
    // afterwards.
    db::Condition::appendWhere(&sql, &params, WhereText);
    sql += QStringLiteral(" GROUP BY GoodsId, GoodsName, Model, Standard, Unit, StorageNo ORDER BY GoodsId, StorageNo");
    db::Statement rows(core::DMData()->ADOConnection1, sql);
    rows.bindAll(params);
    const int fields = TblMain.fieldCount();
    // With 11 fields the quantity total is at 9 and the amount total at 10.
    const int hjQty = fields - 2;
    QVariantList record;
    QString goods;
    QStringList standards;
    // Appends the collected item, with 0 in the storages that hold none of it. An empty record
    // means no item has been started, as before the first row or when nothing was found.
    auto flush = [&] {
        if (record.isEmpty()) return;
        for (int i = 5; i < hjQty; ++i)
            if (record[i].isNull()) record[i] = 0.0;
        TblMain.appendRecord(record);
        record.clear();
    };
    while (rows.step()) {
        const QString id = rows.value(0).toString();
        // Relies on the rows of an item being adjacent, which the ORDER BY ensures. The texts are
        // taken from the item's first row.
        if (record.isEmpty() || id != goods) {
            flush();
            goods = id;
            record = QVariantList(fields);
            for (int i = 0; i < 5; ++i) record[i] = rows.value(i);
            standards << record[3].toString();
            record[hjQty] = 0.0;
            record[hjQty + 1] = 0.0;
        }
        const double qty = rows.value(6).toDouble(), sum = rows.value(7).toDouble();
        // With 3 in a known storage and 2 in one missing from m_storages, the known storage shows
        // 3 and the total 5.
        const auto at = m_storages.constFind(rows.value(5).toString());
        if (at != m_storages.constEnd()) {
            record[at->qtyField] = record[at->qtyField].toDouble() + qty;
            record[at->qtyField + 1] = record[at->qtyField + 1].toDouble() + sum;
        }
        record[hjQty] = record[hjQty].toDouble() + qty;
        record[hjQty + 1] = record[hjQty + 1].toDouble() + sum;
    }
    // No further row follows the last item to trigger its append, so it is done here.
    flush();
    TblMain.first();
    // A 规格 such as "1220×2440" is shown whole.
    framework::FitColumnToTexts(*DBGridEh1, QStringLiteral("Standard"), standards, kStandardWidth);
}

// Calls TMDIBaseQuery directly, going past TDescribedQuery, and then asks with its own dialog. A
// cancelled dialog leaves the condition and the rows as they are.
void TFrmStockfb::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    TFrmStockfbCond dialog(this);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    WhereText = dialog.WhereText;
    CaptionText = dialog.CaptionText;
    FillTable();
}

// Opens the ledger of the current row for the business month so far: a business date on the 17th
// gives the 1st to the 17th. Without a row there is nothing to open.
void TFrmStockfb::BtLookClick()
{
    if (!TblMain.isActive() || TblMain.isEmpty()) return;
    auto text = [this](const char* column) { return TblMain.fieldByName(QString::fromLatin1(column)).asString(); };
    const QDate today = core::Session().BusinessDate;
    ledgers::OpenStockLedger({text("GoodsId"), text("GoodsName"), text("Model"), text("Standard")}, QString(), QString(),
                             QDate(today.year(), today.month(), 1), today);
}

// The dialog comes before the window, so cancelling opens no window at all.
void OpenStockDistribution(QWidget* owner)
{
    TFrmStockfbCond dialog(owner);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    TFrmStockfb* window = core::ShowMdiChild<TFrmStockfb>();
    window->WhereText = dialog.WhereText;
    window->CaptionText = dialog.CaptionText;
    window->LbCaption->setText(window->DateCaption);
    window->FillTable();
}

} // namespace queries
