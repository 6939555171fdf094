/*
 * Runs the window in which one storage is counted. A line is filled with its book quantity, singly
 * by FillDefaultPrice or in bulk by BtFindGoodsClick; typing the counted quantity then computes
 * the difference and its value, and the sum list refreshes the footer. CheckBeforeSave copies the
 * header fields into Rules.Header, from which the posting rules work. The chosen storage is held
 * twice, as EditStorage's Hint and as CurStorageNo, and the handlers that change the first have to
 * bring the second along, since barcode entry looks only at CurStorageNo.
 */
#include "stock/count/uBillCheck.h"

#include "bills/base/BillLineEntry.h"
#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/pickers/uFindOperationer.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/DBSumList.h"
#include "library/grids/GridDataLink.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "stock/LineColumns.h"
#include "stock/StockBillChecks.h"
#include "stock/StockBillKind.h"
#include "stock/TitleDate.h"
#include "stock/count/uStockCheckCond.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace stock {

using bills::BillRecord;
using bills::BillWrite;
using bills::nameOf;
using bills::setField;
using bills::TMyEdit;
using core::Session;

namespace {

// Quantity1 is the book quantity and Quantity2 the counted one; kQuantity holds Quantity2 minus
// Quantity1. Book 10 and counted 7 give -3, a loss.
const QString kQuantity1 = QStringLiteral("Quantity1");
const QString kQuantity2 = QStringLiteral("Quantity2");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

// Letter case is ignored, so a grid column or field matches however its name is written.
bool isField(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QLineEdit* footerEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(110);
    return e;
}

} // namespace

TFrmBillCheck::TFrmBillCheck(QWidget* parent) : TMDIBaseBill(parent)
{
    // Rules is a member and already constructed here, so the pointer stays valid as long as the
    // window lives.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillCheck"));
    DateTime = AddTitleDate(*this, QStringLiteral(" 盘点日期:"));
    EditStorage = HeaderLookup("Storage");
    EditClerk = HeaderLookup("Operationer");
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton1 = HeaderPickerButton(Panel2);
    framework::FieldGrid grid(Panel2, 3);
    grid.add(QStringLiteral("盘点仓:"), WithButton(EditStorage, SpeedButton3));
    grid.add(QStringLiteral("盘点人:"), WithButton(EditClerk, SpeedButton1));
    grid.add(QStringLiteral("备  注:"), EditRemark);

    // Footer: the differences, then the book and the counted quantities.
    Label9 = nullptr;
    // The labels are found by their caption. If no label carries the amount caption, Label9 stays
    // null, which SetupForm tests for.
    for (QLabel* l : Panel4->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("数量合计:")) l->setText(QStringLiteral("盈亏数量:"));
        if (l->text() == QStringLiteral("金额合计:")) {
            l->setText(QStringLiteral("盈亏金额:"));
            Label9 = l;
        }
    }
    Edit3 = footerEdit(Panel4);
    Edit4 = footerEdit(Panel4);
    FooterLayout()->addSpacing(20);
    FooterLayout()->addWidget(new QLabel(QStringLiteral("帐面数量:"), Panel4));
    FooterLayout()->addWidget(Edit3);
    FooterLayout()->addSpacing(20);
    FooterLayout()->addWidget(new QLabel(QStringLiteral("盘点数量:"), Panel4));
    FooterLayout()->addWidget(Edit4);
    // Both fields must be registered here, because DBSumList1SumListChanged asks the list for
    // their sums.
    DBSumList1->Add(kQuantity1);
    DBSumList1->Add(kQuantity2);
    DBSumList1->OnSumListChanged = [this](qv::TDBSumList&) { DBSumList1SumListChanged(); };

    BtFindGoods = new QPushButton(QStringLiteral("批量录入商品(&F)"), PanelBt);
    BtFindGoods->setAutoDefault(false);
    // BtOrder serves as the place marker: the bulk button is inserted at its index and it is then
    // hidden.
    ButtonRow()->insertWidget(ButtonRow()->indexOf(BtOrder), BtFindGoods);
    BtOrder->setVisible(false);
    // A saved count is deleted and entered again, never changed.
    BtEdit->setVisible(false);
    BtCopy->setVisible(false);

    const QList<QWidget*> order = headerOrder();
    // Links neighbours in pairs, hence the start at 1: four fields need three links.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // With the filter installed, key presses in the header fields reach eventFilter before the
    // fields themselves.
    for (QWidget* w : order) w->installEventFilter(this);

    ui::onEvent(BtFindGoods, &QPushButton::clicked, this, &TFrmBillCheck::BtFindGoodsClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillCheck::SpeedButton1Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillCheck::SpeedButton3Click);
    ui::onEvent(EditStorage, &TMyEdit::Exited, this, &TFrmBillCheck::EditStorageExit);
    // The barcode box of a count sends a goods item already counted to its line.
    QObject::disconnect(EditCode, &QLineEdit::returnPressed, this, nullptr);
    // The connections of this signal to the window are removed first; otherwise one Enter would
    // run the earlier handler as well as this one.
    ui::onEvent(EditCode, &QLineEdit::returnPressed, this, &TFrmBillCheck::EditCodeKeyPress);
    // The key is passed by reference so that DBGrid1KeyDown can set it to 0 once it has dealt with
    // it.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        ui::runHandler([&] { DBGrid1KeyDown(key, shift); });
    };
    // The picker can also be opened without typing a code, so the storage check in
    // AdoqBillDltGoodsIdSetText alone would not cover it.
    LineEntry->BeforeGoodsPicker = [this] { RequireStorage(); };
}

TFrmBillCheck::~TFrmBillCheck() = default;

// One list serves the tab order, the event filter and the stepping by Enter and arrow keys, so a
// field added here takes part in all three.
QList<QWidget*> TFrmBillCheck::headerOrder() const
{
    return {DateTime, EditStorage, EditClerk, EditRemark};
}

// ------------------------------------------------------------------------------- set-up, states

void TFrmBillCheck::SetupForm()
{
    // The base set-up runs first, so the values assigned below are the ones that stand.
    TMDIBaseBill::SetupForm();
    KeyColumn = QStringLiteral("BillNo");
    ReportFile = QStringLiteral("GoodsCheck.rmf");
    ReportClass = QStringLiteral("GoodsCheck");
    PrintView = QStringLiteral("QueryCheck");
    LastEntryColumn = kQuantity2;
    DateTime->setDate(Session().BusinessDate);
    // The value of the differences is a cost.
    if (Label9) Label9->setVisible(Session().ShowCostColumns);
    Edit2->setVisible(Session().ShowCostColumns);
}

// Resets the four header fields but leaves CurStorageNo as it is; BtAddClick clears that itself.
void TFrmBillCheck::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    EditStorage->SetCodeAndName(QString(), QString());
    EditClerk->SetCodeAndName(QString(), QString());
    EditRemark->clear();
}

void TFrmBillCheck::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    clearHeader();
}

void TFrmBillCheck::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // If the base click did not bring the window to State 1, no new bill has begun and the header
    // on screen must stay.
    if (State != 1) return;
    clearHeader();
    CurStorageNo.clear();
    TakeDefaultStorage(EditStorage);
    // When the field is left, EditStorageExit copies its Hint, a default storage included, into
    // CurStorageNo.
    EditStorage->setFocus(Qt::OtherFocusReason);
}

void TFrmBillCheck::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    // PreparePrint and CheckBeforeDelete find the bill by this number, so it must follow the
    // record shown.
    CurBillNo = m.text(QStringLiteral("BillNo"));
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString clerk = m.text(QStringLiteral("Clerk"));
    // The record holds only the code of the clerk; the name is looked up for display.
    EditClerk->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    ShowBillMarks(m, EditStorage);
}

void TFrmBillCheck::PreparePrint()
{
    PrintView = QStringLiteral("QueryCheck");
    TMDIBaseBill::PreparePrint();
    // The query prepared by the base is replaced by one that yields a single row of totals for the
    // bill.
    ADOqPrint.close();
    // The join repeats the master for each line and GROUP BY folds it back to one row. A bill
    // without lines gives no row, while LEFT JOIN keeps a bill whose clerk is empty or unknown.
    ADOqPrint.setSql(QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, SUM(d.Quantity1) AS 帐面数量, "
                                    "SUM(d.Quantity2) AS 实际数量, SUM(d.Quantity) AS 盈亏数量, SUM(d.Sums) AS 盈亏金额, "
                                    "m.Operator AS 操作员, o.Name AS 业务员, m.Remark AS 备注 "
                                    "FROM GoodsCheck m JOIN DetailGsC d ON d.BillNo = m.BillNo "
                                    "LEFT JOIN Operationer o ON o.Id = m.Clerk WHERE m.BillNo = :BillNo "
                                    "GROUP BY m.BillNo, m.Dates, m.Operator, o.Name, m.Remark"),
                     {{QStringLiteral(":BillNo"), CurBillNo}});
}

void TFrmBillCheck::DBSumList1SumListChanged()
{
    // This handler is the one assigned to the sum list, so it has to refresh the base totals
    // itself before the two added boxes.
    RecomputeSums();
    const core::TAcctSettings& s = Session().AcctSettings;
    // Rounded to the account's decimals, then shown with four: with QuantDeci 2, 12.346 becomes
    // 12.35 and appears as 12.3500.
    Edit3->setText(QString::number(core::RoundHalfAway(s.QuantDeci, DBSumList1->SumValue(kQuantity1)), 'f', 4));
    Edit4->setText(QString::number(core::RoundHalfAway(s.QuantDeci, DBSumList1->SumValue(kQuantity2)), 'f', 4));
}

// ------------------------------------------------------------------------------- lines

void TFrmBillCheck::LockColumns()
{
    TMDIBaseBill::LockColumns();
    // Book quantity, difference and its value are read or computed, never typed.
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        // Quantity2 is missing from the list on purpose of entry: its column keeps the state the
        // base gave it.
        qv::TColumnEh* c = DBGrid1->Columns()->GetColumn(i);
        for (const QString& f : {kQuantity1, kQuantity, kPrice, kSums})
            if (isField(c->FieldName(), f)) c->SetReadOnly(true);
    }
}

void TFrmBillCheck::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    // Set after the base binding so that these handlers replace any it assigned to the two fields.
    // A field absent from the dataset is skipped.
    if (db::Field* f = AdoqBillDlt.findField(kGoodsId))
        f->onSetText = [this](db::Field& field, const QString& text) { AdoqBillDltGoodsIdSetText(field, text); };
    if (db::Field* f = AdoqBillDlt.findField(kQuantity2))
        f->onSetText = [this](db::Field& field, const QString& text) { AdoqBillDltQuantity2SetText(field, text); };
}

void TFrmBillCheck::FillDefaultPrice()
{
    // The book quantity and cost of the goods item in the counted storage, as they stand now.
    db::DataSet& ds = AdoqBillDlt;
    if (!ds.isEditing()) ds.edit();
    db::Statement st(business(), QStringLiteral("SELECT Quantity, CostPrice FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
    st.bind(QStringLiteral(":g"), ds.fieldByName(kGoodsId).asString());
    st.bind(QStringLiteral(":s"), EditStorage->Hint);
    // Goods without a stock row in this storage count from book 0 and cost 0, so 5 counted pieces
    // become a gain of 5. Their value shows as 0 until the posting sets the real amount.
    const bool found = st.step();
    const double book = found ? st.value(0).toDouble() : 0.0;
    setField(ds, kQuantity1, book);
    // The counted quantity starts equal to the book, so a line nobody touches has difference 0 and
    // moves no stock.
    setField(ds, kQuantity2, book);
    setField(ds, kQuantity, 0);
    setField(ds, kPrice, found ? st.value(1).toDouble() : 0.0);
    setField(ds, kSums, 0);
    setField(ds, kStorageNo, EditStorage->Hint);
    setField(ds, QStringLiteral("ReMarks"), QVariant());
}

// Stops the action through sys::Abort instead of a return value, so callers simply go on with the
// next statement. It tests the visible text, not the code in Hint.
void TFrmBillCheck::RequireStorage() const
{
    // The book quantities of a count are those of its storage.
    if (EditStorage->text().trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请先输入仓库编码!"));
        sys::Abort();
    }
}

void TFrmBillCheck::AdoqBillDltGoodsIdSetText(db::Field& field, const QString& text)
{
    // Must come before the code is stored, because filling the line reads the book quantity of the
    // chosen storage.
    RequireStorage();
    LineEntry->GoodsIdSetText(field, text);
}

void TFrmBillCheck::AdoqBillDltQuantity2SetText(db::Field& field, const QString& text)
{
    const core::TAcctSettings& s = Session().AcctSettings;
    db::DataSet& ds = *field.dataSet();
    if (!ds.isEditing()) ds.edit();
    bills::storeTyped(field, text);
    // An emptied cell means nothing was found on the shelf: with book 10 the difference becomes
    // -10.
    if (field.isNull()) field.setValue(0);
    // Rounding removes binary remainders: 0.3 - 0.1 gives 0.19999999999999998 and is stored as
    // 0.2. The posting rules compare the quantity with exactly 0, so a tiny remainder would count
    // as a movement.
    const double diff = core::RoundHalfAway(s.QuantDeci, field.asFloat() - ds.fieldByName(kQuantity1).asFloat());
    ds.fieldByName(kQuantity).setValue(diff);
    // A preview at the price read when the line was filled: price 4.5 and difference -3 give
    // -13.5. Posting replaces it.
    ds.fieldByName(kSums).setValue(core::RoundHalfAway(s.SumDeci, ds.fieldByName(kPrice).asFloat() * diff));
}

int TFrmBillCheck::lineOfGoods(const QString& goods, int except) const
{
    // An empty code must not match a blank line; EditCodeKeyPress relies on this when a barcode
    // finds no goods. The default -1 for except excludes no row.
    if (!AdoqBillDlt.isActive() || goods.isEmpty()) return -1;
    const int id = AdoqBillDlt.fieldByName(kGoodsId).index();
    for (int row = 0; row < AdoqBillDlt.rowCount(); ++row)
        if (row != except && AdoqBillDlt.rowValue(row, id).toString().compare(goods, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

void TFrmBillCheck::focusColumn(const QString& field)
{
    DBGrid1->setFocus(Qt::OtherFocusReason);
    // If no column shows the field, the selected column stays as it was.
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i)
        if (isField(DBGrid1->Columns()->GetColumn(i)->FieldName(), field)) DBGrid1->SetSelectedIndex(i);
}

void TFrmBillCheck::DBGrid1KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const db::Field* cell = DBGrid1->SelectedField();
    // Only Enter in the goods code cell of open lines is dealt with here; other keys and cells go
    // to LineEntry.
    if (!AdoqBillDlt.isActive() || !bills::isEnter(key) || !cell || !isField(cell->fieldName(), kGoodsId)) {
        LineEntry->KeyDown(key, shift);
        return;
    }
    key = 0;
    qv::TGridDataLink* link = DBGrid1->DataLink();
    // Asked before UpdateRecord writes the editor's text into the field, because the branch for an
    // empty code still needs to know whether anything was typed.
    const bool typed = link && link->Modified();
    if (typed) link->UpdateRecord();
    const QString goods = LineText(kGoodsId);
    if (goods.isEmpty()) {
        // Enter on an untouched blank cell opens the picker; a cell left blank after typing does
        // not.
        if (!typed) LineEntry->OpenGoodsPicker();
        return;
    }
    // The current row is left out of the search, as it would otherwise find itself.
    if (lineOfGoods(goods, AdoqBillDlt.currentRow()) >= 0) {
        // Counted already: this line goes, the count continues on the first line of the item.
        if (AdoqBillDlt.state() == db::DataSetState::Insert) {
            AdoqBillDlt.cancel();
        } else {
            if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
            AdoqBillDlt.deleteRecord();
        }
        // Searched again because removing a line can shift the rows: with the duplicate on row 2
        // and the item on row 5, the item is on row 4 afterwards.
        AdoqBillDlt.moveToRow(lineOfGoods(goods));
    }
    focusColumn(kQuantity2);
}

void TFrmBillCheck::EditCodeKeyPress()
{
    if (CurStorageNo.isEmpty()) {
        core::ShowMessage(QStringLiteral("仓库不能为空,请重新选择"));
        return;
    }
    const QString text = EditCode->text().trimmed();
    if (text.isEmpty()) return;
    if (State == 0) return;
    if (!AdoqBillDlt.isActive()) OpenLines();
    // The text is tried as a goods code first and as a barcode only when no line carries that
    // code.
    int row = lineOfGoods(text);
    if (row < 0) {
        const QString byBarcode =
            business()
                .scalar(QStringLiteral("SELECT Id FROM Goods WHERE Barcode = :t ORDER BY AutoId"), {{QStringLiteral(":t"), text}})
                .toString();
        row = lineOfGoods(byBarcode);
    }
    if (row >= 0) {
        // A pending edit is posted before the cursor leaves its row. The counted quantity is not
        // raised by the scan; the cursor only goes to its cell.
        if (AdoqBillDlt.isEditing()) AdoqBillDlt.post();
        AdoqBillDlt.moveToRow(row);
        focusColumn(kQuantity2);
        EditCode->clear();
        return;
    }
    // Reached only for goods that have no line yet, or for text that matches nothing on the bill.
    LineEntry->BarcodeEnter(EditCode);
}

void TFrmBillCheck::BtFindGoodsClick()
{
    if (State == 0) {
        core::ShowInfo(QStringLiteral("请先按新增!"));
        return;
    }
    TFrmStockCheckCond dialog(this);
    if (ui::DialogService::exec(&dialog) != QDialog::Accepted) return;
    EditStorage->SetCodeAndName(dialog.StorageId, nameOf("Storage", dialog.StorageId));
    // Set directly, since the storage was chosen in the dialog and the header field may never have
    // been entered or left.
    CurStorageNo = dialog.StorageId;
    if (dialog.StorageId.isEmpty()) {
        core::ShowMessage(QStringLiteral("仓库不能为空,请重新选择"));
        return;
    }
    if (!AdoqBillDlt.isActive()) OpenLines();
    // The line being edited is settled before lines are appended: a new one without goods is
    // dropped, any other is kept.
    if (AdoqBillDlt.isEditing()) {
        if (AdoqBillDlt.state() == db::DataSetState::Insert && LineText(kGoodsId).isEmpty())
            AdoqBillDlt.cancel();
        else
            AdoqBillDlt.post();
    }
    const QList<CountedStock> rows = StockRowsToCount(business(), dialog.WhereText);
    // The grid does not follow each of the appended lines; the calls must be paired, so the
    // failure path enables the controls too.
    AdoqBillDlt.disableControls();
    try {
        for (const CountedStock& r : rows) {
            AdoqBillDlt.append();
            setField(AdoqBillDlt, kGoodsId, r.GoodsId);
            setField(AdoqBillDlt, QStringLiteral("GoodsName"), r.GoodsName);
            setField(AdoqBillDlt, QStringLiteral("Unit"), r.Unit);
            setField(AdoqBillDlt, QStringLiteral("Model"), r.Model);
            setField(AdoqBillDlt, QStringLiteral("Standard"), r.Standard);
            setField(AdoqBillDlt, QStringLiteral("Factory"), r.Factory);
            setField(AdoqBillDlt, kStorageNo, CurStorageNo);
            // Book quantity and cost come from the stock row itself, where FillDefaultPrice
            // queries GoodsStock.
            setField(AdoqBillDlt, kQuantity1, r.Quantity);
            setField(AdoqBillDlt, kQuantity2, r.Quantity);
            setField(AdoqBillDlt, kQuantity, 0);
            setField(AdoqBillDlt, kPrice, r.CostPrice);
            setField(AdoqBillDlt, kSums, 0);
            AdoqBillDlt.post();
        }
    } catch (...) {
        // Lines posted before the failure stay on the bill; the error travels on to the caller.
        AdoqBillDlt.enableControls();
        throw;
    }
    AdoqBillDlt.enableControls();
    AdoqBillDlt.first();
    focusColumn(kQuantity2);
}

// ------------------------------------------------------------------------------- save

bool TFrmBillCheck::CheckBeforeSave()
{
    if (!CheckStockBillDate(DateTime->date())) return false;
    if (EditStorage->text().trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入盘点仓,否则不能保存!"));
        return false;
    }
    if (ScreenLines().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入业务明细数据,否则不能保存!"));
        return false;
    }
    StockCountHeader& h = Rules.Header;
    // Starts from an empty header so that nothing from an earlier save can remain.
    h = StockCountHeader();
    h.Dates = DateTime->date();
    h.StorageNo = EditStorage->Hint;
    // A text without a code in Hint names no stored record, so code and name both stay empty; the
    // clerk is treated alike.
    h.StorageName = EditStorage->Hint.isEmpty() ? QString() : EditStorage->text();
    h.Clerk = EditClerk->Hint;
    h.ClerkName = EditClerk->Hint.isEmpty() ? QString() : EditClerk->text();
    h.Remark = EditRemark->text();
    return true;
}

bool TFrmBillCheck::CheckBeforeDelete()
{
    return CheckStockBillDelete(business(), kinds::Check(), CurBillNo);
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillCheck::SpeedButton3Click()
{
    PickStorageInto(EditStorage);
}

void TFrmBillCheck::SpeedButton1Click()
{
    bills::pickInto<framework::TFrmFindOperationer>(this, EditClerk, [this](framework::TFrmFindOperationer& p) {
        EditClerk->SetCodeAndName(p.SelectedId, nameOf("Operationer", p.SelectedId));
    });
}

// Brings CurStorageNo in line with the field; eventFilter also calls it after Enter.
void TFrmBillCheck::EditStorageExit()
{
    CurStorageNo = EditStorage->Hint;
}

bool TFrmBillCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    bool handled = false;
    ui::runHandler([&] {
        // Set before the work, so a branch that ends early still counts its key as used and the
        // base does not act on it.
        handled = true;
        if (key == Qt::Key_Escape) {
            Close();
        } else if ((w == EditStorage || w == EditClerk) && bills::isPickerKey(e)) {
            // Each field opens its own picker: storage for EditStorage, staff for EditClerk.
            w == EditStorage ? SpeedButton3Click() : SpeedButton1Click();
        } else if (w == EditStorage && bills::isEnter(key)) {
            // A text that names no storage opens the picker; the count goes on in the lines.
            LookupOrPick(EditStorage, QString(), [this] { SpeedButton3Click(); });
            // Called here directly so that CurStorageNo is right before the focus moves to the
            // lines.
            EditStorageExit();
            StepFocus({EditStorage, nullptr}, EditStorage, true);
        } else if (w == EditRemark && bills::isEnter(key)) {
            StepFocus({EditRemark, nullptr}, EditRemark, true);
        } else if (bills::isEnter(key) || key == Qt::Key_Down) {
            // The Enter branches for storage and remark must stand above this one. Down and Up
            // also move on from the date field, so they do not change the date there.
            StepFocus(headerOrder(), w, true);
        } else if (key == Qt::Key_Up) {
            StepFocus(headerOrder(), w, false);
        } else {
            handled = false;
        }
    });
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

} // namespace stock
