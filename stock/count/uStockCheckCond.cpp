/*
 * Collects limits on storage, goods and stock quantity and combines the filled ones into a single
 * condition in WhereText. A storage chosen with the picker is remembered by code in
 * m_pickedStorage, and typing in the box forgets it; m_settingStorage tells the picker's own
 * change of the text from typing. BtConfirmClick builds the condition, hands out the code as
 * StorageId and closes the dialog as accepted.
 */
#include "stock/count/uStockCheckCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/NumberBox.h"
#include "stock/count/CondPicks.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace stock {

TFrmStockCheckCond::TFrmStockCheckCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockCheckCond"));
    setWindowTitle(QStringLiteral("选择条件"));
    LbHint->hide();
    // The cast is unchecked: Panel1 of the base dialog has to be laid out with a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());

    grid->addWidget(StorageBox(Panel1, QStringLiteral("选择仓库(必选)"), EditStorage, SpeedButton4), 0, 0);

    auto* goodsBox = new QGroupBox(QStringLiteral("选择商品(空为所有)"), Panel1);
    auto* goodsGrid = new QGridLayout(goodsBox);
    EditGoods = new QLineEdit(goodsBox);
    EditGoods->setReadOnly(true);
    SpeedButton2 = bills::PickerButton(goodsBox);
    EditCode = new QLineEdit(goodsBox);
    EditName = new QLineEdit(goodsBox);
    EditQty = new QLineEdit(goodsBox);
    EditQty->setValidator(new QDoubleValidator(EditQty));
    ui::GuardNumberBox(EditQty);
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
    PickCodeInto<framework::TFrmFindStorage>(this, EditStorage, m_pickedStorage, m_settingStorage);
}

void TFrmStockCheckCond::EditStorageChange()
{
    // A typed storage is no longer the one picked.
    if (!m_settingStorage) m_pickedStorage.clear();
}

void TFrmStockCheckCond::SpeedButton2Click()
{
    // Cancelling the picker empties the category.
    if (!PickGoodsCategoryInto(this, EditGoods, SortKey)) {
        // Key and text are emptied together because BtConfirmClick looks at the text to decide
        // whether SortKey applies.
        SortKey.clear();
        EditGoods->clear();
    }
}

void TFrmStockCheckCond::BtConfirmClick()
{
    using db::Condition;
    Condition where;
    const QString storage = EditStorage->text().trimmed();
    // The box may hold a code or a name, so its text is tried as both, next to the picked code.
    // The alternatives form one group, since || is evaluated before &=, and the terms below narrow
    // that group.
    if (!storage.isEmpty())
        where &= Condition::equals(QStringLiteral("StorageNo"), m_pickedStorage) ||
                 Condition::equals(QStringLiteral("StorageNo"), storage) ||
                 Condition::equals(QStringLiteral("StorageName"), storage);
    if (!EditCode->text().trimmed().isEmpty())
        where &= Condition::equals(QStringLiteral("GoodsId"), EditCode->text().trimmed());
    // Part of a name is enough, whereas the goods code above has to match in full.
    if (!EditName->text().trimmed().isEmpty())
        where &= Condition::contains(QStringLiteral("GoodsName"), EditName->text().trimmed());
    if (!EditGoods->text().isEmpty()) where &= framework::CategoryCondition(SortKey);
    // The limit is inclusive: 5 keeps a row holding exactly 5. A typed 0 is a real limit that
    // leaves out a row at -2, while a blank box sets none.
    if (!EditQty->text().trimmed().isEmpty())
        where &= Condition::compare(QStringLiteral("Quantity"), QStringLiteral(">="), ui::NumberIn(EditQty));
    WhereText = where;
    StorageId = m_pickedStorage;
    SetModalResult(QDialog::Accepted);
}

} // namespace stock
