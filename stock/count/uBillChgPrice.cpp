/*
 * Adapts the stock-bill window to giving goods of one storage a new cost price. FillDefaultPrice
 * loads a line with the stock and its present cost, and the new price is typed over the copy in
 * Price while Price1 keeps the old one. CheckBeforeSave has each line checked against the database
 * and then fills PriceRules.Header, which the posting rules read during the save.
 */
#include "stock/count/uBillChgPrice.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "stock/StockBillChecks.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::setField;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmBillChgPrice::TFrmBillChgPrice(QWidget* parent) : TFrmStockBill(kinds::ChgPrice(), parent)
{
    SetPostingRules(&PriceRules);
    // No paper number, and staff and department are typed, not picked.
    EditOriginal->hide();
    // The label has no member here, so it is found by its caption; hiding the edit alone would
    // leave the caption standing.
    for (QLabel* l : Panel2->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("票  号:")) l->hide();
    SpeedButton2->hide();
    SpeedButton4->hide();
    // A saved adjustment is deleted and entered again, never changed.
    BtEdit->setVisible(false);
    BtCopy->setVisible(false);
}

void TFrmBillChgPrice::LockColumns()
{
    TFrmStockBill::LockColumns();
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        // Only the old price is locked in addition to the base's columns, so it stays a true
        // record of the cost before the change.
        qv::TColumnEh* c = DBGrid1->Columns()->GetColumn(i);
        if (c->FieldName().compare(QLatin1String("Price1"), Qt::CaseInsensitive) == 0) c->SetReadOnly(true);
    }
}

void TFrmBillChgPrice::PreparePrint()
{
    PrintView = Kind.PrintView;
    // Calls the grandparent directly, passing over the version of TFrmStockBill; the query is then
    // replaced below.
    bills::TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Grouping folds the joined lines into one row of totals; a bill without lines gives none.
    ADOqPrint.setSql(QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, SUM(d.Quantity) AS 总数量, "
                                    "SUM(d.Sums) AS 总金额, m.Operator AS 操作员, m.Remark AS 备注 "
                                    "FROM GoodsChgPrice m JOIN DetailChgPrice d ON d.BillNo = m.BillNo "
                                    "WHERE m.BillNo = :BillNo GROUP BY m.BillNo, m.Dates, m.Operator, m.Remark"),
                     {{QStringLiteral(":BillNo"), CurBillNo}});
}

void TFrmBillChgPrice::FillDefaultPrice()
{
    // The line starts as the whole stock of the storage at its present cost.
    db::DataSet& ds = AdoqBillDlt;
    if (!ds.isEditing()) ds.edit();
    db::Statement st(business(), QStringLiteral("SELECT Quantity, CostPrice FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
    st.bind(QStringLiteral(":g"), ds.fieldByName(QStringLiteral("GoodsId")).asString());
    st.bind(QStringLiteral(":s"), EditStorage->Hint);
    const bool found = st.step();
    // Rounded once and used for both prices, so an untouched line shows no change: cost 12.3456
    // with PriceDeci 2 gives 12.35 in each. Goods without a stock row start at quantity 0 and
    // price 0.
    const double price = found ? core::RoundHalfAway(Session().AcctSettings.PriceDeci, st.value(1).toDouble()) : 0.0;
    setField(ds, QStringLiteral("Price1"), price);
    setField(ds, QStringLiteral("Price"), price);
    setField(ds, QStringLiteral("Quantity"), found ? st.value(0).toDouble() : 0.0);
    setField(ds, QStringLiteral("CostPrice"), 0);
    setField(ds, QStringLiteral("StorageNo"), EditStorage->Hint);
    setField(ds, QStringLiteral("StorageName"), EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

bool TFrmBillChgPrice::CheckBeforeSave()
{
    if (!CheckStockBillDate(DateTime->date())) return false;
    const QList<BillRecord> lines = ScreenLines();
    if (lines.isEmpty() || EditStorage->text().trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("输入数据不完整,不能保存!"));
        return false;
    }
    // Stops at the first line refused; an empty text means the quantity is accepted, any other is
    // the message to show.
    for (const BillRecord& l : lines) {
        const QString refusal = ChgPriceQuantityRefusal(business(), l.text(QStringLiteral("GoodsId")), EditStorage->Hint,
                                                        l.number(QStringLiteral("Quantity")));
        if (!refusal.isEmpty()) {
            ui::showError(refusal);
            return false;
        }
    }
    // Must run before the header is filled, because TotalSum is taken from the text of Edit2 and
    // would otherwise miss the latest changes.
    RecomputeSums();
    ChgPriceHeader& h = PriceRules.Header;
    // Clears what an earlier attempt to save left behind.
    h = ChgPriceHeader();
    h.Dates = DateTime->date();
    h.StorageNo = EditStorage->Hint;
    h.StorageName = EditStorage->Hint.isEmpty() ? QString() : EditStorage->text();
    h.Clerk = EditClerk->Hint;
    // A name is passed on only together with a code; Department has no code and goes as typed.
    h.ClerkName = EditClerk->Hint.isEmpty() ? QString() : EditClerk->text();
    h.Department = EditDept->text();
    h.Remark = EditRemark->text();
    h.TotalSum = bills::typed(Edit2->text());
    return true;
}

} // namespace stock
