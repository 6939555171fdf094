/*
 * Edits one goods item through boxes bound to the caller's data set, except category and supplier,
 * whose boxes show a name while the key is held in a member. FormShow, DBNavigator1Click and
 * BtSaveAddClick each prepare the dialog for another record, resetting OldCode and those two
 * pairs. UpdateRelated then writes the pairs into the row, derives the search codes from the name
 * and passes a changed code on to other tables. SaveRecord notes what was saved, which
 * save-and-add uses for the next code and for copying.
 */
#include "framework/uGoodsDataEdit.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/BaseDataCodes.h"
#include "framework/BaseDataNewRecord.h"
#include "framework/CategoryPicker.h"
#include "framework/CodeCascade.h"
#include "framework/FieldGrid.h"
#include "framework/IncrementCode.h"
#include "framework/uGoodsMemo.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

using core::DMData;
using core::Session;

namespace
{

const char* const NameHint = "名称、型号及规格不要输入单引号或双引号";
const char* const PickHint = "点击按钮或按+/F5键选择设定数据";

db::Connection& business()
{
    return DMData()->ADOConnection1;
}

// Accepts F5 and the keypad plus only; a plus from the main keyboard lacks the keypad modifier and
// stays ordinary input.
bool isPickKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_F5 ||
           (key->key() == Qt::Key_Plus && key->modifiers().testFlag(Qt::KeypadModifier));
}

} // namespace

TFrmGoodsDataEdit::TFrmGoodsDataEdit(QWidget* parent) : TFrmBaseDataEdit(parent)
{
    setObjectName(QStringLiteral("FrmGoodsDataEdit"));
    setWindowTitle(QStringLiteral("商品信息"));
    auto edit = [this](const char* field) {
        auto* e = new ui::DBEdit(Panel1);
        e->setDataField(&DSEdit, QString::fromLatin1(field));
        return e;
    };
    EditCode = edit("Id");
    EditCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditId1 = edit("Id1");
    EditId1->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditName = edit("Name");
    EditPackage = edit("Package");
    EditFactory = edit("Factory");
    EditPositions = edit("Positions");
    EditBarcode = edit("Barcode");
    EditModel = edit("Model");
    EditStandard = edit("Standard");
    EditBrand = edit("Brand");
    for (ui::DBEdit* e : {EditName, EditModel, EditStandard})
        e->setToolTip(QString::fromUtf8(NameHint));
    EditUnit = edit("Unit");
    EditUnit1 = edit("Unit1");
    EditQtyRate = edit("QtyRate");
    EditQtyRate->setToolTip(QStringLiteral("转换比例不能为零"));
    EditPrice = edit("InPrice");
    EditSinglePrice = edit("SinglePrice");
    EditBatchPrice = edit("BatchPrice");
    EditSalePrice1 = edit("SalePrice1");
    EditSalePrice2 = edit("SalePrice2");
    EditMaxQuantity = edit("MaxQuantity");
    EditMinQuantity = edit("MinQuantity");
    // The seven boxes share one exit handler, and each lambda captures its own box by value.
    // EditQtyRate is left out: a blank there is not turned into 0, the value its tooltip forbids.
    for (ui::DBEdit* e : {EditPrice, EditSinglePrice, EditBatchPrice, EditSalePrice1,
                          EditSalePrice2, EditMaxQuantity, EditMinQuantity}) {
        e->setAlignment(Qt::AlignRight);
        e->onExit = [this, e] { EditNumberExit(e); };
    }
    EditSort = new QLineEdit(Panel1);
    // Read-only because typed text would change the name without changing SortKey; the category is
    // set through SetSort.
    EditSort->setReadOnly(true);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QString::fromUtf8(PickHint));
    EditSupplier = new QLineEdit(Panel1);
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QString::fromUtf8(PickHint));
    // The supplier picker comes with the pickers; until then the button stays disabled.
    SpeedButton2->setEnabled(false);
    CbxGsProp = new ui::DBComboBox(Panel1, false);
    CbxGsProp->addItems({QStringLiteral("库存商品"), QStringLiteral("服务/劳务")});
    CbxGsProp->setDataField(&DSEdit, QStringLiteral("GsProp"));
    ChkStop = new ui::DBCheckBox(QStringLiteral("停用"), Panel1);
    ChkStop->setDataField(&DSEdit, QStringLiteral("IsStop"));
    EditRemarks = new ui::DBMemo(Panel1);
    EditRemarks->setDataField(&DSEdit, QStringLiteral("Remarks"));
    EditRemarks->setFixedHeight(54);
    EditRemarks->setTabChangesFocus(true);
    ChkCopy = new QCheckBox(QStringLiteral("新增时复制上一记录信息"), Panel1);

    auto withButton = [](QLineEdit* box, QToolButton* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        row->addWidget(box, 1);
        row->addWidget(button);
        return row;
    };
    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    FieldGrid b(basic, 3);
    b.add(QStringLiteral("商品编码:"), EditCode);
    b.add(QStringLiteral("商品简码:"), EditId1);
    b.add(QStringLiteral("条形码:"), EditBarcode);
    b.add(QStringLiteral("商品名称:"), EditName, 2);
    b.add(QStringLiteral("商品属性:"), CbxGsProp);
    b.add(QStringLiteral("商品类别:"), withButton(EditSort, SpeedButton1));
    b.add(QStringLiteral("供应商:"), withButton(EditSupplier, SpeedButton2), 2);
    b.add(QStringLiteral("商品型号:"), EditModel);
    b.add(QStringLiteral("商品规格:"), EditStandard);
    b.add(QStringLiteral("品  牌:"), EditBrand);
    b.add(QStringLiteral("计量单位(小):"), EditUnit);
    b.add(QStringLiteral("辅助单位(大):"), EditUnit1);
    b.add(QStringLiteral("转换比例:"), EditQtyRate);
    auto* rateNote = new QLabel(QStringLiteral(" 数量(计量单位)=数量(辅助单位)* 转换比例"), basic);
    b.newRow();
    b.addWide(rateNote, 3);

    auto* prices = new QGroupBox(QStringLiteral("价格信息"), Panel1);
    FieldGrid p(prices, 3);
    p.add(QStringLiteral("进货参考价:"), EditPrice);
    p.add(QStringLiteral("零售参考价:"), EditSinglePrice);
    p.add(QStringLiteral("批发参考价:"), EditBatchPrice);
    p.add(QStringLiteral("销售参考价1:"), EditSalePrice1);
    p.add(QStringLiteral("销售参考价2:"), EditSalePrice2);
    p.newRow();
    p.add(QStringLiteral("最高库存:"), EditMaxQuantity);
    p.add(QStringLiteral("最低库存:"), EditMinQuantity);

    auto* other = new QGroupBox(QStringLiteral("其他信息"), Panel1);
    FieldGrid o(other, 3);
    o.add(QStringLiteral("包  装:"), EditPackage);
    o.add(QStringLiteral("产  地:"), EditFactory);
    o.add(QStringLiteral("货  位"), EditPositions);
    o.add(QStringLiteral("备  注:"), EditRemarks, 3);
    o.newRow();
    auto* memoNote = new QLabel(QStringLiteral("注:双击可打开备注内容!"), other);
    o.addWide(memoNote, 2);
    o.addWide(ChkStop, 1);

    auto* fields = new QVBoxLayout(Panel1);
    fields->addWidget(basic);
    fields->addWidget(prices);
    fields->addWidget(other);
    fields->addWidget(ChkCopy);
    resize(720, 560);
    ChainTabOrder({EditCode,        EditId1,         EditBarcode,    EditName,       CbxGsProp,
                   EditSort,        SpeedButton1,    EditSupplier,   SpeedButton2,   EditModel,
                   EditStandard,    EditBrand,       EditUnit,       EditUnit1,      EditQtyRate,
                   EditPrice,       EditSinglePrice, EditBatchPrice, EditSalePrice1, EditSalePrice2,
                   EditMaxQuantity, EditMinQuantity, EditPackage,    EditFactory,    EditPositions,
                   EditRemarks,     ChkStop,         ChkCopy,        BtSaveAdd,      BtSaveExit,
                   BtCancelExit});

    EditCode->onExit = [this] { EditCodeExit(); };
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmGoodsDataEdit::SpeedButton1Click);
    EditSort->installEventFilter(this);
    EditSupplier->installEventFilter(this);
    // The filter goes on the viewport because a scrolling text widget receives its mouse events
    // there, not on the outer widget.
    EditRemarks->viewport()->installEventFilter(this);
}

// Requires an attached data set. FormShow and the exit handlers test EditDataSet() for null before
// they come here.
db::Field& TFrmGoodsDataEdit::Field(const char* name) const
{
    return EditDataSet()->fieldByName(QString::fromLatin1(name));
}

void TFrmGoodsDataEdit::SetSort(const QString& key, const QString& name)
{
    // Key and name are replaced together so that they describe the same category. Nothing reaches
    // the row until UpdateRelated, so a pick alone leaves the record's fields unchanged.
    SortKey = key;
    EditSort->setText(name);
}

void TFrmGoodsDataEdit::SetSupplier(const QString& key, const QString& name)
{
    SupplierKey = key;
    EditSupplier->setText(name);
}

void TFrmGoodsDataEdit::ShowBoxesOfRow()
{
    // A row without a category or supplier shows empty boxes, so that the boxes never carry
    // the previous row's values into this one.
    SetSort(Field("SortCode").asString(), Field("SortName").asString());
    SetSupplier(Field("Supplier").asString(), Field("SupplierName").asString());
}

void TFrmGoodsDataEdit::FocusCode()
{
    EditCode->setFocus();
}

void TFrmGoodsDataEdit::FormShow()
{
    TFrmBaseDataEdit::FormShow();
    db::DataSet* ds = EditDataSet();
    if (!ds) return;
    if (Adding()) {
        // An empty OldCode marks a new item and keeps UpdateRelated from rewriting codes
        // elsewhere.
        OldCode.clear();
        ApplyFieldValues(NewRecordDefaults(BaseDataKind::Goods, NewRecordMoment::DialogOpened),
                         *ds);
        SetSort(PresetSortKey, PresetSortName);
        SetSupplier(QString(), QString());
        if (Session().AcctSettings.isspadd) {
            // Comes after the defaults so that they cannot overwrite the proposal. An empty
            // proposal leaves Id as the defaults set it.
            const QString code = BaseDataCodes(business(), BaseDataKind::Goods).proposeFirstCode();
            if (!code.isEmpty()) Field("Id").setAsString(code);
        }
        CbxGsProp->setEnabled(true);
    } else {
        // Captured before the user can type, since the bound box changes the Id field itself and
        // the former code would be lost.
        OldCode = Field("Id").asString();
        ShowBoxesOfRow();
        CbxGsProp->setEnabled(false);
    }
    FocusCode();
}

void TFrmGoodsDataEdit::EditCodeExit()
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing()) return;
    // An existing row is identified to the check by its AutoId; a new one passes 0.
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const QString message = BaseDataCodes(business(), BaseDataKind::Goods)
                                .checkCodeOnExit(Field("Id").asString(), Adding(), autoId);
    if (message.isEmpty()) return;
    core::ShowInfo(message);
    // A refused code is emptied for a new item but restored for an existing one: a row opened as
    // A01 and changed to a refused A02 returns to A01.
    Field("Id").setAsString(Adding() ? QString() : OldCode);
}

void TFrmGoodsDataEdit::EditNumberExit(ui::DBEdit* edit)
{
    db::DataSet* ds = EditDataSet();
    if (!ds || !ds->isEditing() || !edit->field()) return;
    // Tests the box's text, with spaces trimmed, so a box holding only blanks also becomes 0.
    if (edit->text().trimmed().isEmpty()) edit->field()->setValue(0.0);
}

bool TFrmGoodsDataEdit::CheckBeforeSave()
{
    const qint64 autoId = Adding() ? 0 : Field("AutoId").asLargeInt();
    const BaseDataCheck check =
        BaseDataCodes(business(), BaseDataKind::Goods)
            .checkBeforeSave(Field("Id").asString(), Field("Name").asString(), Adding(), autoId);
    // The whole check runs again here, because the user may save without having corrected what the
    // exit check reported, and the name is examined as well.
    if (check.passed()) return true;
    core::ShowInfo(check.message);
    if (check.problem == BaseDataCheck::Problem::Duplicate) {
        if (!Adding()) Field("Id").setAsString(QString());
        FocusCode();
    }
    return false;
}

void TFrmGoodsDataEdit::UpdateRelated()
{
    const QString code = Field("Id").asString();
    // Rewrites references only for a real change: OldCode A01 with Id A02 cascades A01 to A02,
    // while an equal code or an empty OldCode does nothing.
    if (!OldCode.isEmpty() && OldCode != code) CascadeGoodsCode(business(), OldCode, code);
    // The category and supplier boxes are not bound to fields, so their keys and names must be
    // copied into the row here or a new choice would be lost.
    Field("SortCode").setAsString(SortKey);
    Field("SortName").setAsString(EditSort->text());
    Field("Supplier").setAsString(SupplierKey);
    Field("SupplierName").setAsString(EditSupplier->text());
    QString py, wbh, wb;
    // Derived from the name at each call, so the three search codes follow a renamed item.
    core::ImeInitials(Field("Name").asString(), py, wbh, wb);
    Field("PY").setAsString(py);
    Field("WBH").setAsString(wbh);
    Field("WB").setAsString(wb);
    // A new item takes its purchase price as the last purchase price too; later edits of InPrice
    // leave LastInPrice alone.
    if (Adding()) Field("LastInPrice").setValue(Field("InPrice").value());
}

void TFrmGoodsDataEdit::SaveRecord()
{
    TFrmBaseDataEdit::SaveRecord();
    // Read after the base class has saved and before the requery below, which can move the cursor
    // to another row. BtSaveAddClick needs both values after the data set has moved on to a new
    // record.
    LastSavedAutoId = Field("AutoId").asLargeInt();
    LastSavedCode = Field("Id").asString();
    // The list shows the saved row as the table now holds it, and stays on it.
    if (auto* query = dynamic_cast<db::Query*>(EditDataSet())) {
        // Running the query again loses the position, so the row is found by AutoId, which stays
        // the same when the code was edited. Data sets that are not a db::Query skip this step.
        query->requery();
        query->locate(QStringLiteral("AutoId"), LastSavedAutoId);
    }
}

void TFrmGoodsDataEdit::BtSaveAddClick()
{
    TFrmBaseDataEdit::BtSaveAddClick();
    db::DataSet& ds = *EditDataSet();
    // Without this, an item first opened for editing would leave its code here, and saving the
    // next, new item would rewrite that code's references to the new one.
    OldCode.clear();
    // Without copying, the boxes return to the preset category and no supplier. With copying they
    // keep the saved item's entries unless the copied row supplies its own below.
    if (!ChkCopy->isChecked()) {
        SetSort(PresetSortKey, PresetSortName);
        SetSupplier(QString(), QString());
    }
    // The order matters: defaults first, then the code, then the copied values, since each later
    // step may overwrite fields set by an earlier one.
    ApplyFieldValues(NewRecordDefaults(BaseDataKind::Goods, NewRecordMoment::AfterSaveAdd), ds);
    // Continues from the code just saved, unlike FormShow, which asks for a first proposal. With
    // automatic codes off, the field is emptied for the user to fill.
    Field("Id").setAsString(Session().AcctSettings.isspadd ? IncrementCode(LastSavedCode)
                                                           : QString());
    if (ChkCopy->isChecked()) {
        ApplyFieldValues(CopiedFromLastSaved(business(), BaseDataKind::Goods, LastSavedAutoId), ds);
        // The copied fields are in the row, but the unbound box and its key must be refreshed
        // separately, or UpdateRelated would write the old pair over them.
        if (!Field("SortCode").isNull())
            SetSort(Field("SortCode").asString(), Field("SortName").asString());
        if (!Field("Supplier").isNull())
            SetSupplier(Field("Supplier").asString(), Field("SupplierName").asString());
    }
    // Enabled for the new item, because FormShow or the navigator may have disabled it for an
    // existing one.
    CbxGsProp->setEnabled(true);
    FocusCode();
}

void TFrmGoodsDataEdit::DBNavigator1Click()
{
    TFrmBaseDataEdit::DBNavigator1Click();
    // The navigator has moved to another row, so OldCode must follow it; otherwise a save would
    // treat the difference between two items' codes as a rename.
    OldCode = Field("Id").asString();
    ShowBoxesOfRow();
    CbxGsProp->setEnabled(false);
}

void TFrmGoodsDataEdit::SpeedButton1Click()
{
    QString key, name;
    // A cancelled pick leaves both the key and the shown name as they were.
    if (!PickCategory(CategoryKind::Goods, this, key, name)) return;
    SetSort(key, name);
}

void TFrmGoodsDataEdit::EditRemarksDblClick()
{
    TFrmGoodsMemo memo(this);
    // The memo window edits a copy of the text, and only accepting it writes to the field, so
    // cancelling changes nothing.
    memo.Memo1->setPlainText(EditRemarks->toPlainText());
    if (ui::DialogService::exec(&memo) != QDialog::Accepted) return;
    Field("Remarks").setAsString(memo.Memo1->toPlainText());
}

bool TFrmGoodsDataEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first, which is what makes the cast to QKeyEvent valid.
    if (event->type() == QEvent::KeyPress && isPickKey(static_cast<QKeyEvent*>(event))) {
        if (watched == EditSort) {
            ui::runHandler([this] { SpeedButton1Click(); });
            return true;
        }
        if (watched == EditSupplier) {
            // Goes through the button instead of a handler: click() does nothing on a disabled
            // button, so the key is then consumed without effect.
            SpeedButton2->click();
            return true;
        }
    }
    if (watched == EditRemarks->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::runHandler([this] { EditRemarksDblClick(); });
        return true;
    }
    // Other events pass to the base class, so the watched boxes keep their normal typing and mouse
    // behaviour.
    return TFrmBaseDataEdit::eventFilter(watched, event);
}

} // namespace framework
