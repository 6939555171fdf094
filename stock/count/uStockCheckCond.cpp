#include "stock/count/uStockCheckCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace stock {

TFrmStockCheckCond::TFrmStockCheckCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockCheckCond"));
    setWindowTitle(QStringLiteral("选择条件"));
    LbHint->hide();
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());

    auto* storageBox = new QGroupBox(QStringLiteral("选择仓库(必选)"), Panel1);
    auto* storageRow = new QHBoxLayout(storageBox);
    EditStorage = new QLineEdit(storageBox);
    SpeedButton4 = bills::PickerButton(storageBox);
    storageRow->addWidget(new QLabel(QStringLiteral("仓   库："), storageBox));
    storageRow->addWidget(EditStorage, 1);
    storageRow->addWidget(SpeedButton4);
    grid->addWidget(storageBox, 0, 0);

    auto* goodsBox = new QGroupBox(QStringLiteral("选择商品(空为所有)"), Panel1);
    auto* goodsGrid = new QGridLayout(goodsBox);
    EditGoods = new QLineEdit(goodsBox);
    EditGoods->setReadOnly(true);
    SpeedButton2 = bills::PickerButton(goodsBox);
    EditCode = new QLineEdit(goodsBox);
    EditName = new QLineEdit(goodsBox);
    EditQty = new QLineEdit(goodsBox);
    EditQty->setValidator(new QDoubleValidator(EditQty));
    goodsGrid->addWidget(new QLabel(QStringLiteral("商品类别："), goodsBox), 0, 0);
    goodsGrid->addWidget(EditGoods, 0, 1);
    goodsGrid->addWidget(SpeedButton2, 0, 2);
    goodsGrid->addWidget(new QLabel(QStringLiteral("商品编码："), goodsBox), 1, 0);
    goodsGrid->addWidget(EditCode, 1, 1, 1, 2);
    goodsGrid->addWidget(new QLabel(QStringLiteral("商品名称："), goodsBox), 2, 0);
    goodsGrid->addWidget(EditName, 2, 1, 1, 2);
    goodsGrid->addWidget(new QLabel(QStringLiteral("库存数量>="), goodsBox), 3, 0);
    goodsGrid->addWidget(EditQty, 3, 1, 1, 2);
    grid->addWidget(goodsBox, 1, 0);

    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmStockCheckCond::SpeedButton4Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmStockCheckCond::SpeedButton2Click);
    ui::onEvent(EditStorage, &QLineEdit::textChanged, this, &TFrmStockCheckCond::EditStorageChange);
    resize(380, 300);
}

void TFrmStockCheckCond::SpeedButton4Click()
{
    framework::TFrmFindStorage picker(this);
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return;
    m_settingStorage = true;
    EditStorage->setText(picker.SelectedName);
    m_settingStorage = false;
    m_pickedStorage = picker.SelectedId;
}

void TFrmStockCheckCond::EditStorageChange()
{
    // A typed storage is no longer the one picked.
    if (!m_settingStorage) m_pickedStorage.clear();
}

void TFrmStockCheckCond::SpeedButton2Click()
{
    QString key, name;
    if (!framework::PickCategory(framework::CategoryKind::Goods, this, key, name)) {
        key.clear();
        name.clear();
    }
    SortKey = key;
    EditGoods->setText(name);
}

void TFrmStockCheckCond::BtConfirmClick()
{
    using db::Condition;
    Condition where;
    const QString storage = EditStorage->text().trimmed();
    if (!storage.isEmpty())
        where &= Condition::equals(QStringLiteral("StorageNo"), m_pickedStorage) ||
                 Condition::equals(QStringLiteral("StorageNo"), storage) ||
                 Condition::equals(QStringLiteral("StorageName"), storage);
    if (!EditCode->text().trimmed().isEmpty())
        where &= Condition::equals(QStringLiteral("GoodsId"), EditCode->text().trimmed());
    if (!EditName->text().trimmed().isEmpty())
        where &= Condition::contains(QStringLiteral("GoodsName"), EditName->text().trimmed());
    if (!EditGoods->text().isEmpty()) where &= framework::CategoryCondition(SortKey);
    if (!EditQty->text().trimmed().isEmpty())
        where &= Condition::compare(QStringLiteral("Quantity"), QStringLiteral(">="), sys::strToFloat(EditQty->text()));
    WhereText = where;
    StorageId = m_pickedStorage;
    SetModalResult(QDialog::Accepted);
}

} // namespace stock
