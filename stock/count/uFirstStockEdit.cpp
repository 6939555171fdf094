/*
 * Corrects one entry through data-bound boxes and carries the result over to its stock row.
 * Leaving the quantity or price box, or pressing Enter in it, runs ComputeSum, which writes the
 * amount into the record being edited. UpdateRelated later reads the record as it stands and
 * passes it to ApplyOpeningToStock, so an amount typed by hand holds unless quantity or price is
 * visited again.
 */
#include "stock/count/uFirstStockEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Handlers.h"
#include "stock/count/FirstStockRules.h"

#include <QKeyEvent>
#include <QPushButton>

namespace stock {

TFrmFirstStockEdit::TFrmFirstStockEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmFirstStockEdit"));
    setWindowTitle(QStringLiteral("期初库存"));
    EditGoods = NewFieldEdit("GoodsId");
    EditGoodsName = NewFieldEdit("GoodsName");
    EditStorage = NewFieldEdit("StorageNo");
    EditStorageName = NewFieldEdit("StorageName");
    EditQuantity = NewFieldEdit("Quantity");
    EditPrice = NewFieldEdit("Price");
    EditSum = NewFieldEdit("Sums");
    DBEdit2 = NewFieldEdit("Factory");
    EditRemarks = NewFieldEdit("Remark");
    // Goods and storage name the stock row that UpdateRelated changes; editing them here would put
    // the opening on a different row.
    for (ui::DBEdit* e : {EditGoods, EditGoodsName, EditStorage, EditStorageName, DBEdit2}) {
        e->link.readOnly = true;
        e->setReadOnly(true);
    }
    framework::FieldGrid g(Panel1, 2);
    g.add(QStringLiteral("商品编码:"), EditGoods);
    g.add(QStringLiteral("商品名称:"), EditGoodsName);
    g.add(QStringLiteral("仓库编码:"), EditStorage);
    g.add(QStringLiteral("仓库名称:"), EditStorageName);
    g.add(QStringLiteral("数量:"), EditQuantity);
    g.add(QStringLiteral("成本价:"), EditPrice);
    g.add(QStringLiteral("金额:"), EditSum);
    g.add(QStringLiteral("产地:"), DBEdit2);
    g.add(QStringLiteral("备注:"), EditRemarks, 2);
    BtSaveAdd->hide();
    DBNavigator1->hide();
    for (ui::DBEdit* e : {EditQuantity, EditPrice}) {
        e->installEventFilter(this);
        // The box is captured by value because the loop variable is gone by the time the handler
        // runs. EditNumberExit goes first, so the amount is computed after it has dealt with the
        // typed text.
        e->onExit = [this, e] {
            EditNumberExit(e);
            ComputeSum();
        };
    }
    resize(460, 260);
}

void TFrmFirstStockEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    EditQuantity->setFocus(Qt::OtherFocusReason);
}

void TFrmFirstStockEdit::ComputeSum()
{
    db::DataSet* ds = EditDataSet();
    // A record that is not being edited cannot take a value, so merely passing through the boxes
    // changes nothing.
    if (!ds || !ds->isEditing()) return;
    // What is being typed counts.
    ds->updateRecord();
    const double qty = ds->fieldByName(QStringLiteral("Quantity")).asFloat();
    const double price = ds->fieldByName(QStringLiteral("Price")).asFloat();
    // With SumDeci 1, 3 pieces at 1.25 make 3.75, which is stored as 3.8 because halves round away
    // from zero.
    ds->fieldByName(QStringLiteral("Sums")).setValue(core::RoundHalfAway(core::Session().AcctSettings.SumDeci, qty * price));
}

bool TFrmFirstStockEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Enter refreshes the amount but is not consumed; the base class still receives the key
    // afterwards.
    if (event->type() == QEvent::KeyPress && (watched == EditQuantity || watched == EditPrice)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) ui::runHandler([this] { ComputeSum(); });
    }
    return TFrmBaseDataEdit::eventFilter(watched, event);
}

void TFrmFirstStockEdit::UpdateRelated()
{
    db::DataSet* ds = EditDataSet();
    // Emptied numbers are written back as 0, so the entry itself holds the same figures that the
    // stock row is given below.
    for (const char* f : {"Quantity", "Price"})
        if (ds->fieldByName(QString::fromLatin1(f)).isNull()) ds->fieldByName(QString::fromLatin1(f)).setValue(0);
    OpeningLine l;
    l.GoodsId = ds->fieldByName(QStringLiteral("GoodsId")).asString();
    l.StorageNo = ds->fieldByName(QStringLiteral("StorageNo")).asString();
    l.Quantity = ds->fieldByName(QStringLiteral("Quantity")).asFloat();
    l.Price = ds->fieldByName(QStringLiteral("Price")).asFloat();
    l.Sums = ds->fieldByName(QStringLiteral("Sums")).asFloat();
    ApplyOpeningToStock(core::DMData()->ADOConnection1, l);
}

} // namespace stock
