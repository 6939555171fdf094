/*
 * Edits a recipe bill: one finished product in the header and its materials as lines. The
 * constructor builds the header and hands its posting rules to the base form, whose add, edit and
 * save steps the overrides here call first and then extend. Header codes live in the Hint of the
 * lookup edits and names in their text, so saving reads Hint. CheckBeforeSave gathers the header,
 * has it checked with the screen lines, and passes it to the posting rules only on success.
 * CurStorageNo follows the header's storage when a bill is shown or Enter is pressed in that
 * field.
 */
#include "stock/production/uBillMix.h"

#include "bills/base/HeaderEntry.h"
#include "bills/base/HeaderPickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sales/uSelectMixBill.h"
#include "stock/StockLineFields.h"
#include "stock/TitleDate.h"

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
using bills::pickInto;
using bills::TMyEdit;
using core::Session;

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmBillMix::TFrmBillMix(QWidget* parent) : TMDIBaseBill(parent)
{
    // Only the address is handed over here; CheckBeforeSave fills Rules.Header before each
    // posting, so Rules has to stay a member that lives as long as the form.
    SetPostingRules(&Rules);
    setObjectName(QStringLiteral("FrmBillMix"));
    DateTime = AddTitleDate(*this, QStringLiteral(" 日期:"));
    EditProcGoods = HeaderLookup("Goods");
    EditClerk = HeaderLookup("Operationer");
    EditStorageOut = HeaderLookup("Storage");
    EditOriginal = new QLineEdit(Panel2);
    EditOriginal->setMaxLength(15);
    EditRemark = new QLineEdit(Panel2);
    EditRemark->setMaxLength(200);
    EditProcQty = new QLineEdit(Panel2);
    EditProcQty->setReadOnly(true);
    EditProcQty->setAlignment(Qt::AlignRight);
    SpeedButton3 = HeaderPickerButton(Panel2);
    SpeedButton1 = HeaderPickerButton(Panel2);
    SpeedButton2 = HeaderPickerButton(Panel2);

    framework::FieldGrid grid(Panel2, 3);
    grid.add(QStringLiteral("成品编码:"), WithButton(EditProcGoods, SpeedButton3));
    grid.add(QStringLiteral("自编号:"), EditOriginal);
    grid.add(QStringLiteral("数 量:"), EditProcQty);
    grid.add(QStringLiteral("经办人:"), WithButton(EditClerk, SpeedButton1));
    grid.add(QStringLiteral("材料出货仓:"), WithButton(EditStorageOut, SpeedButton2));
    grid.add(QStringLiteral("备  注:"), EditRemark);

    // A recipe is never audited and takes no order.
    LbCheck->setVisible(false);
    BtOrder->setVisible(false);

    // The list has eight entries, the last one null. The tab loop stops at i = 6, so the final
    // pair is storage and remark and setTabOrder never gets the null; the filter loop tests for it
    // instead.
    const QList<QWidget*> order = headerOrder();
    for (int i = 1; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : order)
        if (w) w->installEventFilter(this);

    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmBillMix::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmBillMix::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBillMix::SpeedButton3Click);
}

TFrmBillMix::~TFrmBillMix() = default;

// This one list drives tab order, event filters and Enter stepping, so a new header field has to
// be added here to get all three.
QList<QWidget*> TFrmBillMix::headerOrder() const
{
    // The null entry leads from the remark into the lines.
    return {DateTime, EditProcGoods, EditOriginal, EditProcQty, EditClerk, EditStorageOut, EditRemark, nullptr};
}

// The base runs first, so the report names and last entry column set here are the ones that stand.
void TFrmBillMix::SetupForm()
{
    TMDIBaseBill::SetupForm();
    ReportFile = QStringLiteral("GoodsMix.rmf");
    ReportClass = QStringLiteral("GoodsMix");
    LastEntryColumn = QStringLiteral("Price");
    DateTime->setDate(Session().BusinessDate);
}

// Empties code and name together in the lookup edits, because a leftover Hint would be saved even
// though the field looks blank. The date goes back to the session's business date rather than the
// computer's.
void TFrmBillMix::clearHeader()
{
    DateTime->setDate(Session().BusinessDate);
    for (TMyEdit* e : {EditProcGoods, EditClerk, EditStorageOut}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditOriginal, EditRemark, EditProcQty}) e->clear();
}

void TFrmBillMix::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    clearHeader();
}

void TFrmBillMix::BtAddClick()
{
    TMDIBaseBill::BtAddClick();
    // State 1 means adding. If the base did not enter it, the header is left as it was.
    if (State != 1) return;
    clearHeader();
    // Has to follow clearHeader, which empties this field. The field is read-only, so a new recipe
    // is always for one unit of the product.
    EditProcQty->setText(QStringLiteral("1"));
    TakeDefaultStorage(EditStorageOut);
    EditProcGoods->setFocus(Qt::OtherFocusReason);
}

void TFrmBillMix::BtEditClick()
{
    TMDIBaseBill::BtEditClick();
    // State 2 means editing; focus moves only if the base really entered it.
    if (State == 2) EditClerk->setFocus(Qt::OtherFocusReason);
}

void TFrmBillMix::BtSaveClick()
{
    TMDIBaseBill::BtSaveClick();
    // Renews both print queries, so the report reads the bill number and lines as they stand after
    // the save.
    PreparePrint();
}

void TFrmBillMix::BtFindClick()
{
    // A bill being added or edited must be given up before another is shown. Declining returns
    // here, before BtPrint is disabled, so the button is not left grey.
    if (State != 0) {
        if (!LeaveUnsavedBill()) return;
        ResetToBrowse();
        SetBrowseControls();
    }
    BtPrint->setEnabled(false);
    sales::TFrmSelectMixBill picker(this);
    picker.LbBatch->setVisible(false);
    picker.EditBatch->setVisible(false);
    ui::DialogService::exec(&picker);
    // An empty number means nothing was picked, and the list and shown bill stay as they are.
    if (!picker.SelectedBillNo.isEmpty()) {
        FoundBillNo = picker.SelectedBillNo;
        // Every recipe is listed, so the list needs no wider condition to hold it.
        ReopenMasterList(FoundBillNo);
        ShowListBill();
    }
    BtPrint->setEnabled(true);
    PreparePrint();
}

void TFrmBillMix::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    EditOriginal->setText(m.text(QStringLiteral("OriginalNo")));
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    const QString clerk = m.text(QStringLiteral("Operationer"));
    EditClerk->SetCodeAndName(clerk, nameOf("Operationer", clerk));
    const QString product = m.text(QStringLiteral("ProcGoodsId"));
    EditProcGoods->SetCodeAndName(product, nameOf("Goods", product));
    EditProcQty->setText(bills::shownNumber(m.value(QStringLiteral("ProcQty"))));
    // The storage is read from the current line, not from the master. A recipe without lines gives
    // an empty code, which clears the field and CurStorageNo.
    const QString storage = AdoqBillDlt.isActive() && !AdoqBillDlt.isEmpty()
                                ? AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).asString()
                                : QString();
    EditStorageOut->SetCodeAndName(storage, nameOf("Storage", storage));
    CurStorageNo = storage;
}

void TFrmBillMix::PreparePrint()
{
    // Its own two queries; the base's line print query does not apply to recipes.
    ADOqPrint.close();
    // One row per recipe with its lines summed: lines of 10 and 5 give a total of 15. The joins
    // are inner, so a recipe with no lines, or whose product is not in Goods, yields no row. Each
    // plain column selected must also stand in GROUP BY.
    ADOqPrint.setSql(QStringLiteral("SELECT m.BillNo AS 单号, m.ProcGoodsId AS 成品编码, m.Dates AS 日期, "
                                    "m.Operationer AS 业务员, m.OriginalNo AS 自编号, SUM(d.Quantity) AS 总数量, "
                                    "SUM(d.Sums) AS 总金额, m.Operator AS 操作员, m.Remark AS 备注, g.Name AS 成品名称, "
                                    "m.ProcQty AS 成品数量 FROM GoodsMix m JOIN DetailGsMix d ON d.BillNo = m.BillNo "
                                    "JOIN Goods g ON g.Id = m.ProcGoodsId WHERE m.BillNo = :BillNo "
                                    "GROUP BY m.BillNo, m.ProcGoodsId, m.Dates, m.Operationer, m.OriginalNo, m.Operator, "
                                    "m.Remark, g.Name, m.ProcQty"),
                     {{QStringLiteral(":BillNo"), CurBillNo}});
    ADOqPrintDlt.close();
    // Lines print in ItemIndex order, with Id settling ties.
    ADOqPrintDlt.setSql(QStringLiteral("SELECT d.GoodsId AS 商品编码, g.Name AS 商品名称, g.Unit AS 单位, g.Model AS 型号, "
                                       "g.Standard AS 规格, d.Quantity AS 数量, d.Price AS 单价, d.Sums AS 金额, "
                                       "d.Remarks AS 备注 FROM DetailGsMix d JOIN Goods g ON g.Id = d.GoodsId "
                                       "WHERE d.BillNo = :BillNo ORDER BY d.ItemIndex, d.Id"),
                        {{QStringLiteral(":BillNo"), CurBillNo}});
}

// ------------------------------------------------------------------------------- lines

void TFrmBillMix::BindLineFields()
{
    // The base binds first, so the handlers assigned below replace those it may have set on the
    // same fields. A field missing from the query is skipped. Quantity and Price share one
    // handler, as do StorageNo and StorageName, so a storage can be typed by code or name.
    TMDIBaseBill::BindLineFields();
    auto bind = [this](const char* name, void (TFrmBillMix::*handler)(db::Field&, const QString&)) {
        if (db::Field* f = AdoqBillDlt.findField(QString::fromLatin1(name)))
            f->onSetText = [this, handler](db::Field& field, const QString& text) { (this->*handler)(field, text); };
    };
    bind("Quantity", &TFrmBillMix::AdoqBillDltQuantitySetText);
    bind("Price", &TFrmBillMix::AdoqBillDltQuantitySetText);
    bind("QtyUnit", &TFrmBillMix::AdoqBillDltQtyUnitSetText);
    bind("StorageNo", &TFrmBillMix::AdoqBillDltStorageNoSetText);
    bind("StorageName", &TFrmBillMix::AdoqBillDltStorageNoSetText);
}

void TFrmBillMix::FillDefaultPrice()
{
    // Passes the header's storage as code and name, so the line can be filled for that storage.
    FillLineFromStock(AdoqBillDlt, EditStorageOut->Hint, EditStorageOut->text());
}

void TFrmBillMix::AdoqBillDltQuantitySetText(db::Field& field, const QString& text)
{
    LineQuantitySetText(field, text);
}

void TFrmBillMix::AdoqBillDltQtyUnitSetText(db::Field& field, const QString& text)
{
    LineQtyUnitSetText(field, text);
}

void TFrmBillMix::AdoqBillDltStorageNoSetText(db::Field& field, const QString& text)
{
    LineStorageSetText(field, text);
}

// ------------------------------------------------------------------------------- save

bool TFrmBillMix::CheckBeforeSave()
{
    // Sums are recomputed first because TotalSum is read back from the text of Edit2 further down.
    RecomputeSums();
    MixBillHeader h;
    h.Dates = DateTime->date();
    h.ProcGoodsId = EditProcGoods->Hint;
    h.Operationer = EditClerk->Hint;
    h.OriginalNo = EditOriginal->text();
    h.Remark = EditRemark->text();
    h.StorageNo = EditStorageOut->Hint;
    // An empty quantity counts as 1, the same value a new recipe starts with.
    h.ProcQty = EditProcQty->text().isEmpty() ? 1 : bills::typed(EditProcQty->text());
    h.TotalSum = bills::typed(Edit2->text());
    // The bill's own number goes along only when editing; a new recipe passes an empty one. A
    // refusal returns false before Rules.Header is touched, so the rules never receive a header
    // that failed the check.
    if (!CheckMixBill(business(), h, State == 2 ? CurBillNo : QString(), ScreenLines())) return false;
    Rules.Header = h;
    return true;
}

// ------------------------------------------------------------------------------- header entry

void TFrmBillMix::SpeedButton3Click()
{
    pickInto<framework::TFrmFindGoods>(this, EditProcGoods, [this](framework::TFrmFindGoods& p) {
        EditProcGoods->SetCodeAndName(p.SelectedId, p.SelectedName);
    });
}

void TFrmBillMix::SpeedButton1Click()
{
    // The name is looked up from the picked code, as ShowMaster does, so the clerk reads the same
    // either way.
    pickInto<framework::TFrmFindOperationer>(this, EditClerk, [this](framework::TFrmFindOperationer& p) {
        EditClerk->SetCodeAndName(p.SelectedId, nameOf("Operationer", p.SelectedId));
    });
}

void TFrmBillMix::SpeedButton2Click()
{
    PickStorageInto(EditStorageOut);
}

// Handles keys for the header fields: Escape closes the form, a picker key opens the field's
// picker, and Enter resolves the typed text and moves on. Other events and keys go to the base.
bool TFrmBillMix::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return TMDIBaseBill::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const int key = e->key();
    bool handled = false;
    // A return inside the lambda leaves only the lambda, so the outcome is carried out in handled.
    ui::runHandler([&] {
        if (key == Qt::Key_Escape) {
            Close();
            handled = true;
            return;
        }
        // Stays null for fields without a picker, which then only step on Enter. It is set only
        // for the three TMyEdit fields, which is what makes the static_cast below valid.
        void (TFrmBillMix::*picker)() = w == EditProcGoods  ? &TFrmBillMix::SpeedButton3Click
                                        : w == EditClerk    ? &TFrmBillMix::SpeedButton1Click
                                        : w == EditStorageOut ? &TFrmBillMix::SpeedButton2Click
                                                              : nullptr;
        if (picker && bills::isPickerKey(e)) {
            (this->*picker)();
            handled = true;
            return;
        }
        if (bills::isEnter(key)) {
            // The order matters: the lookup settles the code in Hint, CurStorageNo then copies it,
            // and only then does focus move. From the remark the next entry is null, which leads
            // into the lines.
            if (picker) LookupOrPick(static_cast<TMyEdit*>(w), QString(), [this, picker] { (this->*picker)(); });
            if (w == EditStorageOut) CurStorageNo = EditStorageOut->Hint;
            StepFocus(headerOrder(), w, true);
            handled = true;
        }
    });
    return handled || TMDIBaseBill::eventFilter(watched, event);
}

} // namespace stock
