/*
 * Lets the clerk build a batch of opening-stock lines on screen and writes them to the database in
 * one SaveOpeningBatch call. BtAddClick starts an entry (State 1); lines then come one by one
 * through the base window, with FillDefaultPrice supplying their defaults, or in bulk from
 * BtFindGoodsClick. BtSaveClick posts the pending line, has CheckBeforeSave approve the batch,
 * copies the lines into OpeningLine values and, once they are written, clears the window back to
 * State 0. Throughout, EditStorage->Hint holds the storage code while the text of the box serves
 * as its name.
 */
#include "stock/count/uBillFirstStock.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "stock/LineColumns.h"
#include "stock/StockLineFields.h"
#include "stock/count/FirstStockRules.h"
#include "stock/count/uStockFirstCond.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace stock {

using bills::nameOf;
using bills::setField;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmBillFirstStock::TFrmBillFirstStock(QWidget* parent) : TMDIBaseBill(parent)
{
    setObjectName(QStringLiteral("FrmBillFirstStock"));
    setWindowTitle(QStringLiteral("期初库存"));
    EditStorage = HeaderLookup("Storage");
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton3 = HeaderPickerButton(Panel2);
    framework::FieldGrid grid(Panel2, 2);
    grid.add(QStringLiteral("仓  库:"), WithButton(EditStorage, SpeedButton3));
    grid.add(QStringLiteral("备  注:"), EditRemark);

    // No number, no saved batch to page through, find, copy or print: entries live in the list.
    EditNo->hide();
    // The caption is found by its exact text, so a changed wording in the base window would leave
    // it standing beside the hidden number box.
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("单据编号:")) l->hide();
    LbCheck->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BtPrior, BtNext, BtFirst, BtLast, BtFind, BtCopy, BtEdit, BtDelete,
                                                      BtPrint, BtOrder})
        w->hide();
    BtFindGoods = new QPushButton(QStringLiteral("批量录入商品(&F)"), PanelBt);
    BtFindGoods->setAutoDefault(false);
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtSave), BtFindGoods);

    // Keys pressed in these two boxes reach eventFilter before the boxes themselves, which is how
    // the picker key, Enter and the arrows are caught.
    for (QWidget* w : {static_cast<QWidget*>(EditStorage), static_cast<QWidget*>(EditRemark)}) w->installEventFilter(this);
    ui::onEvent(BtFindGoods, &QPushButton::clicked, this, &TFrmBillFirstStock::BtFindGoodsClick);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillFirstStock::SpeedButton3Click);
    ui::onEvent(EditStorage, &bills::TMyEdit::Exited, this, &TFrmBillFirstStock::EditStorageExit);
    // Drops whatever this signal already called in the window. The handler connected next calls
    // the base one itself, so a connection left in place would process one Enter twice, once
    // without m_scanned set.
    QObject::disconnect(EditCode, &QLineEdit::returnPressed, this, nullptr);
    ui::onEvent(EditCode, &QLineEdit::returnPressed, this, &TFrmBillFirstStock::EditCodeKeyPress);
    SetSizeable(true);
}

void TFrmBillFirstStock::EditCodeKeyPress()
{
    // FillDefaultPrice reads this flag while the base handler puts the item on a line. It is reset
    // on both ways out, since a flag left set after an exception would give quantity 1 to items
    // that were not scanned.
    m_scanned = true;
    try {
        TMDIBaseBill::EditCodeKeyPress();
    } catch (...) {
        m_scanned = false;
        throw;
    }
    m_scanned = false;
}

void TFrmBillFirstStock::SetupForm()
{
    TMDIBaseBill::SetupForm();
    LastEntryColumn = kPrice;
    // The amount column is found by field name, ignoring case, and locked against typing; quantity
    // and price stay open and go through the handlers bound in BindLineFields.
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid1->Columns()->GetColumn(i);
        if (c->FieldName().compare(kSums, Qt::CaseInsensitive) == 0) c->SetReadOnly(true);
    }
}

// The comparison on :BillNo has the same expression on both sides and replaces null, so it never
// narrows the result; it only keeps that parameter in the statement. The joins supply the
// descriptive goods and storage columns that the lines show and BtFindGoodsClick fills.
QString TFrmBillFirstStock::LineSql() const
{
    // An empty set of entries to fill; the save writes them itself.
    return QStringLiteral("SELECT d.*, g.Name AS GoodsName, g.Unit AS Unit, g.Barcode AS Barcode, g.Factory AS Factory, "
                          "g.Standard AS Standard, g.Model AS Model, g.Brand AS Brand, s.Name AS StorageName "
                          "FROM FirstStock d LEFT JOIN Goods g ON g.Id = d.GoodsId LEFT JOIN Storage s ON s.Id = d.StorageNo "
                          "WHERE d.Id = 0 AND coalesce(:BillNo, '') = coalesce(:BillNo, '')");
}

// Also runs at the end of a successful save, so anything still needed from the lines, the storage
// or the remark has to be read before this call.
void TFrmBillFirstStock::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    CloseLines();
    EditStorage->SetCodeAndName(QString(), QString());
    EditRemark->clear();
}

void TFrmBillFirstStock::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // The header is reset only if the base call really started an entry; in any other state the
    // window stays as it was.
    if (State != 1) return;
    EditStorage->SetCodeAndName(QString(), QString());
    EditRemark->clear();
    CurStorageNo.clear();
    Panel1->setEnabled(true);
    Panel4->setEnabled(true);
    DBGrid1->SetReadOnly(false);
    // Comes after the clearing above, which would otherwise wipe the default storage again.
    TakeDefaultStorage(EditStorage);
    EditStorage->setFocus(Qt::OtherFocusReason);
}

// The base binding runs first, so the handlers set here are the ones that remain on quantity,
// price and storage. A field the dataset does not have is skipped.
void TFrmBillFirstStock::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const QString& name, void (TFrmBillFirstStock::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = AdoqBillDlt.findField(name))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    bind(kQuantity, &TFrmBillFirstStock::AdoqStockQuantitySetText);
    bind(kPrice, &TFrmBillFirstStock::AdoqStockQuantitySetText);
    bind(kStorageNo, &TFrmBillFirstStock::AdoqStockStorageNoSetText);
}

// Fills a line that has just received its goods item. The cost comes from the item's InPrice, and
// a missing price or item counts as 0. It is rounded to the price decimals of the account
// settings: with PriceDeci 2, 3.456 is entered as 3.46.
void TFrmBillFirstStock::FillDefaultPrice()
{
    db::DataSet& ds = AdoqBillDlt;
    if (!ds.isEditing()) ds.edit();
    const double price = business()
                             .scalar(QStringLiteral("SELECT InPrice FROM Goods WHERE Id = :g"),
                                     {{QStringLiteral(":g"), ds.fieldByName(kGoodsId).asString()}})
                             .toDouble();
    // The opening quantity is typed; a goods item just put on a line holds none yet, unless it
    // was scanned.
    setField(ds, kQuantity, m_scanned ? 1 : 0);
    setField(ds, kPrice, core::RoundHalfAway(Session().AcctSettings.PriceDeci, price));
    setField(ds, kStorageNo, EditStorage->Hint);
    // Text in the storage box that has no code behind it is not passed off as a storage name.
    setField(ds, QStringLiteral("StorageName"), EditStorage->Hint.isEmpty() ? QString() : EditStorage->text());
}

// Serves both quantity and price; the field passed along tells LineQuantitySetText which of the
// two was typed.
void TFrmBillFirstStock::AdoqStockQuantitySetText(db::Field& field, const QString& text)
{
    LineQuantitySetText(field, text);
}

// Checks a storage code typed into a line and keeps code and name in step. An unknown code is
// reported and both become null; a blank one is stored as null without a message. Such a line can
// still take the header's storage if it is the one being edited at save time; otherwise
// CheckBeforeSave refuses it.
void TFrmBillFirstStock::AdoqStockStorageNoSetText(db::Field& field, const QString& text)
{
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    const QString code = text.trimmed();
    const QVariant name = business().scalar(QStringLiteral("SELECT Name FROM Storage WHERE Id = :s"), {{QStringLiteral(":s"), code}});
    if (!code.isEmpty() && name.isNull()) {
        core::ShowMessage(QStringLiteral("没有此仓库!"));
        field.setValue(QVariant());
        setField(ds, QStringLiteral("StorageName"), QVariant());
        return;
    }
    field.setValue(code.isEmpty() ? QVariant() : QVariant(code));
    setField(ds, QStringLiteral("StorageName"), name);
}

void TFrmBillFirstStock::BtFindGoodsClick()
{
    if (State != 1) {
        core::ShowInfo(QStringLiteral("请先按新增!"));
        return;
    }
    // Rows can only be appended to an open dataset, and the bulk entry may be the first thing done
    // in a new batch.
    if (!AdoqBillDlt.isActive()) OpenLines();
    TFrmStockFirstCond dialog(this);
    ui::DialogService::exec(&dialog);
    if (!dialog.Confirmed) return;
    EditStorage->SetCodeAndName(dialog.StorageId, nameOf("Storage", dialog.StorageId));
    CurStorageNo = dialog.StorageId;
    EditRemark->clear();
    // A line in progress has to be settled before rows are appended. A new line without goods is
    // dropped; a line with goods, or an existing one being changed, is posted and stays in the
    // batch ahead of the new rows.
    if (AdoqBillDlt.isEditing()) {
        if (AdoqBillDlt.state() == db::DataSetState::Insert && LineText(kGoodsId).isEmpty())
            AdoqBillDlt.cancel();
        else
            AdoqBillDlt.post();
    }
    QString sql = QStringLiteral("SELECT Id, Name, Unit, Model, Standard, Barcode, InPrice FROM Goods");
    db::Params params;
    db::Condition::appendWhere(&sql, &params, dialog.WhereText);
    // Added last because SQL does not allow a WHERE clause after ORDER BY.
    sql += QStringLiteral(" ORDER BY Id");
    db::Statement st(business(), sql);
    st.bindAll(params);
    const QString storageName = nameOf("Storage", dialog.StorageId);
    // The grid is detached while rows go in, so it does not follow each append. Both ways out
    // enable it again; otherwise an error halfway would leave the grid frozen.
    AdoqBillDlt.disableControls();
    try {
        while (st.step()) {
            AdoqBillDlt.append();
            setField(AdoqBillDlt, kGoodsId, st.value(0));
            setField(AdoqBillDlt, QStringLiteral("GoodsName"), st.value(1));
            setField(AdoqBillDlt, QStringLiteral("Unit"), st.value(2));
            setField(AdoqBillDlt, QStringLiteral("Model"), st.value(3));
            setField(AdoqBillDlt, QStringLiteral("Standard"), st.value(4));
            setField(AdoqBillDlt, QStringLiteral("Barcode"), st.value(5));
            // The clerk types the quantity afterwards, so the amount starts at 0 whatever the
            // price is: 0 pieces at 12.5 make 0.
            setField(AdoqBillDlt, kQuantity, 0);
            setField(AdoqBillDlt, kPrice, st.value(6).toDouble());
            setField(AdoqBillDlt, kSums, 0);
            // Without a storage code from the dialog the line gets null, and CheckBeforeSave holds
            // the batch back until the line names a storage.
            setField(AdoqBillDlt, kStorageNo, dialog.StorageId.isEmpty() ? QVariant() : QVariant(dialog.StorageId));
            setField(AdoqBillDlt, QStringLiteral("StorageName"), storageName);
            AdoqBillDlt.post();
        }
    } catch (...) {
        AdoqBillDlt.enableControls();
        throw;
    }
    AdoqBillDlt.enableControls();
    // Each append moved the cursor to the end; the clerk starts typing quantities at the top.
    AdoqBillDlt.first();
}

// Refuses an empty batch first, then the first line without a storage, and asks about overwriting
// only when both checks pass. BtSaveClick aborts on false, before anything is written.
bool TFrmBillFirstStock::CheckBeforeSave()
{
    if (ScreenLines().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入业务明细数据,否则不能保存!"));
        return false;
    }
    for (const bills::BillRecord& l : ScreenLines())
        if (l.text(kStorageNo).isEmpty()) {
            ui::showError(l.text(kGoodsId) + QStringLiteral("仓库编码为空,不能存盘!"));
            return false;
        }
    // The flag outlives a save, so it is reset here rather than left with the answer given for an
    // earlier batch.
    if (Session().AnyMonthClosed) {
        OverwriteExisting = false;
    } else {
        // Yes is the preselected button; an answer other than Yes gives false.
        OverwriteExisting = ui::DialogService::messageBox(QStringLiteral("提示！"),
                                                          QStringLiteral("如果同仓库同商品数据,是否覆盖以前的数据？"),
                                                          QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                                          QMessageBox::Yes, this) == QMessageBox::Yes;
    }
    return true;
}

void TFrmBillFirstStock::BtSaveClick()
{
    if (State == 0) return;
    BeginSave();
    // The line being edited is posted first so that ScreenLines sees it as typed. If it has goods
    // but no storage it takes the header's code; lines posted earlier are not filled in here.
    if (AdoqBillDlt.isActive() && AdoqBillDlt.isEditing()) {
        if (AdoqBillDlt.fieldByName(kStorageNo).asString().isEmpty() && !LineText(kGoodsId).isEmpty())
            AdoqBillDlt.fieldByName(kStorageNo).setValue(EditStorage->Hint);
        AdoqBillDlt.post();
    }
    if (!CheckBeforeSave()) sys::Abort();
    QList<OpeningLine> lines;
    for (const bills::BillRecord& r : ScreenLines()) {
        OpeningLine l;
        l.GoodsId = r.text(kGoodsId);
        l.StorageNo = r.text(kStorageNo);
        l.Quantity = r.number(kQuantity);
        l.Price = r.number(kPrice);
        l.Sums = r.number(kSums);
        lines << l;
    }
    // A failed write aborts before the controls are locked and the lines closed, so the clerk can
    // correct the batch and save again.
    if (!SaveOpeningBatch(business(), lines, EditStorage->Hint, EditRemark->text(), OverwriteExisting)) sys::Abort();
    BtSave->setEnabled(false);
    Panel1->setEnabled(false);
    Panel4->setEnabled(false);
    DBGrid1->SetReadOnly(true);
    SetState(0);
    SetBrowseControls();
    // The lines were closed just before, so recomputing now clears totals that would otherwise
    // still show the saved batch.
    DBSumList1->RecalcAll();
    RecomputeSums();
}

void TFrmBillFirstStock::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

// Runs when the box is left and again directly after Enter in eventFilter, where the lookup may
// just have changed the code.
void TFrmBillFirstStock::EditStorageExit()
{
    CurStorageNo = EditStorage->Hint;
}

bool TFrmBillFirstStock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    // Only the last branch clears this, so a key whose handler ends early still counts as consumed
    // and is not processed again by the base window.
    bool handled = true;
    ui::runHandler([&] {
        if (w == EditStorage && bills::isPickerKey(e)) {
            SpeedButton3Click();
        } else if (w == EditStorage && bills::isEnter(key)) {
            // The text is resolved, or the picker opened, before the code is copied and the focus
            // moves on, so CurStorageNo gets the new code and not the previous one.
            LookupOrPick(EditStorage, QString(), [this] { SpeedButton3Click(); });
            EditStorageExit();
            StepFocus({EditStorage, EditRemark}, EditStorage, true);
        } else if (w == EditRemark && bills::isEnter(key)) {
            StepFocus({EditRemark, nullptr}, EditRemark, true);
        } else if (key == Qt::Key_Down || key == Qt::Key_Up) {
            StepFocus({EditStorage, EditRemark}, w, key == Qt::Key_Down);
        } else {
            handled = false;
        }
    });
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

} // namespace stock
