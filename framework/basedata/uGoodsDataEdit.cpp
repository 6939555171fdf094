/*
 * Edits one goods item. Most inputs are bound to a field of the row, but the category and supplier
 * boxes are plain line edits that show a name while the key is kept in SortKey and SupplierKey.
 * They are therefore loaded by hand in FormShow, BtSaveAddClick and DBNavigator1Click, and written
 * back in UpdateRelated. A new way of moving to another row must load them too, or the next save
 * would write one item's category and supplier into another.
 */
#include "framework/basedata/uGoodsDataEdit.h"

#include "framework/categories/CategoryPicker.h"
#include "framework/bases/FieldGrid.h"
#include "framework/basedata/uGoodsMemo.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework
{

namespace
{

const char* const NameHint = "名称、型号及规格不要输入单引号或双引号";

} // namespace

TFrmGoodsDataEdit::TFrmGoodsDataEdit(QWidget* parent) : CodedDataEdit(BaseDataKind::Goods, parent)
{
    setObjectName(QStringLiteral("FrmGoodsDataEdit"));
    setWindowTitle(QStringLiteral("商品信息"));
    // A goods code typed twice stays in its box for the user to correct.
    KeepDuplicateWhileAdding = true;
    EditCode = NewFieldEdit("Id");
    // Codes are typed straight from the keyboard, so the input method used for Chinese text is
    // switched off in both code boxes.
    EditCode->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditId1 = NewFieldEdit("Id1");
    EditId1->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditName = NewFieldEdit("Name");
    EditPackage = NewFieldEdit("Package");
    EditFactory = NewFieldEdit("Factory");
    EditPositions = NewFieldEdit("Positions");
    EditBarcode = NewFieldEdit("Barcode");
    EditModel = NewFieldEdit("Model");
    EditStandard = NewFieldEdit("Standard");
    EditBrand = NewFieldEdit("Brand");
    for (ui::DBEdit* e : {EditName, EditModel, EditStandard})
        e->setToolTip(QString::fromUtf8(NameHint));
    EditUnit = NewFieldEdit("Unit");
    EditUnit1 = NewFieldEdit("Unit1");
    EditQtyRate = NewFieldEdit("QtyRate");
    EditQtyRate->setToolTip(QStringLiteral("转换比例不能为零"));
    EditPrice = NewFieldEdit("InPrice");
    EditSinglePrice = NewFieldEdit("SinglePrice");
    EditBatchPrice = NewFieldEdit("BatchPrice");
    EditSalePrice1 = NewFieldEdit("SalePrice1");
    EditSalePrice2 = NewFieldEdit("SalePrice2");
    EditMaxQuantity = NewFieldEdit("MaxQuantity");
    EditMinQuantity = NewFieldEdit("MinQuantity");
    for (ui::DBEdit* e : {EditPrice, EditSinglePrice, EditBatchPrice, EditSalePrice1,
                          EditSalePrice2, EditMaxQuantity, EditMinQuantity}) {
        e->setAlignment(Qt::AlignRight);
        // The pointer is captured by value because the loop variable is gone by the time the box
        // is left.
        e->onExit = [this, e] { EditNumberExit(e); };
    }
    EditSort = new QLineEdit(Panel1);
    // The category cannot be typed, so its name changes only through SetSort, together with the
    // key.
    EditSort->setReadOnly(true);
    SpeedButton1 = NewPickButton();
    EditSupplier = new QLineEdit(Panel1);
    SpeedButton2 = NewPickButton();
    CbxGsProp =
        NewFieldComboBox({QStringLiteral("库存商品"), QStringLiteral("服务/劳务")}, "GsProp");
    ChkStop = NewFieldCheckBox(QStringLiteral("停用"), "IsStop");
    EditRemarks = NewRemarksMemo(54);
    ChkCopy = NewCopySwitch();

    auto* basic = new QGroupBox(QStringLiteral("基本信息"), Panel1);
    // The fields fill rows of three, and the optional number is the width taken: the name with 2
    // and the property with 1 make up the second row.
    FieldGrid b(basic, 3);
    b.add(QStringLiteral("商品编码:"), EditCode);
    b.add(QStringLiteral("商品简码:"), EditId1);
    b.add(QStringLiteral("条形码:"), EditBarcode);
    b.add(QStringLiteral("商品名称:"), EditName, 2);
    b.add(QStringLiteral("商品属性:"), CbxGsProp);
    b.add(QStringLiteral("商品类别:"), BoxWithButton(EditSort, SpeedButton1));
    b.add(QStringLiteral("供应商:"), BoxWithButton(EditSupplier, SpeedButton2), 2);
    b.add(QStringLiteral("商品型号:"), EditModel);
    b.add(QStringLiteral("商品规格:"), EditStandard);
    b.add(QStringLiteral("品  牌:"), EditBrand);
    b.add(QStringLiteral("计量单位(小):"), EditUnit);
    b.add(QStringLiteral("辅助单位(大):"), EditUnit1);
    b.add(QStringLiteral("转换比例:"), EditQtyRate);
    // For example, with a rate of 12, 3 of the large unit are 36 of the small one.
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
    // Tab follows the layout on the screen, not the order in which the boxes were created, so a
    // new box must be entered here at its place as well.
    ChainTabOrder({EditCode,        EditId1,         EditBarcode,    EditName,       CbxGsProp,
                   EditSort,        SpeedButton1,    EditSupplier,   SpeedButton2,   EditModel,
                   EditStandard,    EditBrand,       EditUnit,       EditUnit1,      EditQtyRate,
                   EditPrice,       EditSinglePrice, EditBatchPrice, EditSalePrice1, EditSalePrice2,
                   EditMaxQuantity, EditMinQuantity, EditPackage,    EditFactory,    EditPositions,
                   EditRemarks,     ChkStop,         ChkCopy,        BtSaveAdd,      BtSaveExit,
                   BtCancelExit});

    SetCodeEdit(EditCode);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmGoodsDataEdit::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmGoodsDataEdit::SpeedButton2Click);
    OnPickKeys(EditSort, [this] { SpeedButton1Click(); });
    // click() goes through the signal connected above and does nothing while the button is
    // disabled; the category keys call their handler directly.
    OnPickKeys(EditSupplier, [this] { SpeedButton2->click(); });
    // Mouse events of a scrolling text box arrive at its viewport, so a handler on the memo itself
    // would not see the double click.
    OnDoubleClick(EditRemarks->viewport(), [this] { EditRemarksDblClick(); });
}

// Key and name are passed as a pair, so that UpdateRelated does not store the key of one category
// with the name of another.
void TFrmGoodsDataEdit::SetSort(const QString& key, const QString& name)
{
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

void TFrmGoodsDataEdit::FormShow()
{
    CodedDataEdit::FormShow();
    // Without a data set there is no row whose fields could be shown.
    if (!EditDataSet()) return;
    if (Adding()) {
        // A new item starts in the category chosen in the list, but with no supplier, since none
        // is preset.
        SetSort(PresetSortKey, PresetSortName);
        SetSupplier(QString(), QString());
        CbxGsProp->setEnabled(true);
    } else {
        ShowBoxesOfRow();
        // The property can be chosen for a new item only; on an existing one it is shown but
        // cannot be changed.
        CbxGsProp->setEnabled(false);
    }
    FocusCode();
}

void TFrmGoodsDataEdit::UpdateRelated()
{
    CodedDataEdit::UpdateRelated();
    // The keys and the names are both written, because ShowBoxesOfRow later reads both back from
    // the row.
    Field("SortCode").setAsString(SortKey);
    Field("SortName").setAsString(EditSort->text());
    Field("Supplier").setAsString(SupplierKey);
    Field("SupplierName").setAsString(EditSupplier->text());
    StoreSearchCodes();
    // A new item's last purchase price starts from its reference price: entering 12.5 as InPrice
    // stores 12.5 in both. A later edit of InPrice leaves LastInPrice alone.
    if (Adding()) Field("LastInPrice").setValue(Field("InPrice").value());
}

void TFrmGoodsDataEdit::BtSaveAddClick()
{
    // The boxes are set after this call because they must describe the row that is current once it
    // returns.
    CodedDataEdit::BtSaveAddClick();
    if (!ChkCopy->isChecked()) {
        SetSort(PresetSortKey, PresetSortName);
        SetSupplier(QString(), QString());
    } else {
        // With copying switched on, the boxes follow the category and supplier found in the
        // current row. A null field leaves its box and key as they were, so the previous item's
        // choice is carried on.
        if (!Field("SortCode").isNull())
            SetSort(Field("SortCode").asString(), Field("SortName").asString());
        if (!Field("Supplier").isNull())
            SetSupplier(Field("Supplier").asString(), Field("SupplierName").asString());
    }
    // The property is opened again because FormShow or DBNavigator1Click may have locked it for an
    // existing item.
    CbxGsProp->setEnabled(true);
}

void TFrmGoodsDataEdit::DBNavigator1Click()
{
    // The base class acts first; the boxes are then read from the row that is current afterwards,
    // which is an existing one, so its property is locked.
    CodedDataEdit::DBNavigator1Click();
    ShowBoxesOfRow();
    CbxGsProp->setEnabled(false);
}

void TFrmGoodsDataEdit::SpeedButton1Click()
{
    QString key, name;
    // Giving up the pick returns before SetSort, which leaves the key and the name as they were.
    if (!PickCategory(CategoryKind::Goods, this, key, name)) return;
    SetSort(key, name);
}

void TFrmGoodsDataEdit::SpeedButton2Click()
{
    TFrmFindSupplier picker(this);
    // The kept key is handed over before the picker opens, so that it can start from the present
    // supplier.
    picker.SelectedId = SupplierKey;
    ui::DialogService::exec(&picker);
    // The choice is judged by SelectedId, not by the dialog's result; an empty one leaves the
    // supplier unchanged.
    if (!picker.SelectedId.isEmpty()) SetSupplier(picker.SelectedId, picker.SelectedName);
    EditSupplier->setFocus();
}

void TFrmGoodsDataEdit::EditRemarksDblClick()
{
    // The editor lives only for this one call and has no link to the data row; EditRemarksIn is
    // given it together with the bound memo.
    TFrmGoodsMemo editor(this);
    EditRemarksIn(editor, *EditRemarks);
}

} // namespace framework
