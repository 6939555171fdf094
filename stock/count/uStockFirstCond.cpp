/*
 * Asks which goods to put into an opening batch and for which storage, and answers through
 * WhereText, StorageId and Confirmed. The condition covers the goods only; the storage is returned
 * separately because it is where they will be entered, not something they are searched by. Picked
 * codes are kept until the clerk types in their box, and both pickers share m_picking to mark text
 * they set themselves. Confirmed turns true only at the end of BtConfirmClick, and it is what the
 * batch window checks.
 */
#include "stock/count/uStockFirstCond.h"

#include "core/uFunction.h"
#include "bills/base/HeaderEdits.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/Handlers.h"
#include "stock/count/CondPicks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace stock {

TFrmStockFirstCond::TFrmStockFirstCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockFirstCond"));
    setWindowTitle(QStringLiteral("选择条件"));
    LbHint->hide();
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());

    grid->addWidget(StorageBox(Panel1, QStringLiteral("选择仓库"), EditStorage, SpeedButton4), 0, 0);

    auto* goodsBox = new QGroupBox(QStringLiteral("选择商品(空为所有)"), Panel1);
    auto* g = new QGridLayout(goodsBox);
    EditCode = new QLineEdit(goodsBox);
    EditName = new QLineEdit(goodsBox);
    EditGoods = new QLineEdit(goodsBox);
    EditGoods->setReadOnly(true);
    SpeedButton2 = bills::PickerButton(goodsBox);
    EditSupplier = new QLineEdit(goodsBox);
    SpeedButton3 = bills::PickerButton(goodsBox);
    g->addWidget(new QLabel(QStringLiteral("商品编码："), goodsBox), 0, 0);
    g->addWidget(EditCode, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("商品名称："), goodsBox), 1, 0);
    g->addWidget(EditName, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("商品类别："), goodsBox), 2, 0);
    g->addWidget(EditGoods, 2, 1);
    g->addWidget(SpeedButton2, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("供应商："), goodsBox), 3, 0);
    g->addWidget(EditSupplier, 3, 1);
    g->addWidget(SpeedButton3, 3, 2);
    grid->addWidget(goodsBox, 1, 0);

    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmStockFirstCond::SpeedButton4Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmStockFirstCond::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmStockFirstCond::SpeedButton3Click);
    // Typing forgets what was picked.
    ui::onEvent(EditStorage, &QLineEdit::textChanged, this, [this] {
        // Text set by the picker raises this signal too; without the test, the code being picked
        // could be cleared by its own display text.
        if (!m_picking) m_pickedStorage.clear();
    });
    ui::onEvent(EditSupplier, &QLineEdit::textChanged, this, [this] {
        if (!m_picking) m_pickedSupplier.clear();
    });
    ui::onEvent(BtCancel, &QPushButton::clicked, this, [this] { Confirmed = false; });
    resize(380, 300);
}

void TFrmStockFirstCond::FormShow()
{
    TFrmBaseCond::FormShow();
    // Reset at each showing, so a dialog shown a second time does not carry over an earlier
    // confirmation.
    Confirmed = false;
}

void TFrmStockFirstCond::SpeedButton4Click()
{
    PickCodeInto<framework::TFrmFindStorage>(this, EditStorage, m_pickedStorage, m_picking);
}

void TFrmStockFirstCond::SpeedButton3Click()
{
    PickCodeInto<framework::TFrmFindSupplier>(this, EditSupplier, m_pickedSupplier, m_picking);
}

// The picker's answer is not tested, so nothing is cleared here when it is cancelled.
void TFrmStockFirstCond::SpeedButton2Click()
{
    PickGoodsCategoryInto(this, EditGoods, SortKey);
}

void TFrmStockFirstCond::BtConfirmClick()
{
    using db::Condition;
    // A blank storage ends the dialog as rejected with Confirmed still false from FormShow, so the
    // batch window adds no lines.
    if (EditStorage->text().trimmed().isEmpty()) {
        core::ShowInfo(QStringLiteral("请选择仓库,否则不能继续!"));
        SetModalResult(QDialog::Rejected);
        return;
    }
    Condition where;
    const QString supplier = EditSupplier->text().trimmed();
    // The picked code and the text of the box are alternatives within one group, which the
    // remaining terms then narrow; || is evaluated before &=.
    if (!supplier.isEmpty())
        where &= Condition::equals(QStringLiteral("Supplier"), m_pickedSupplier) ||
                 Condition::equals(QStringLiteral("Supplier"), supplier);
    // The column names are those of the Goods table, because the batch window appends this
    // condition to its query on Goods.
    if (!EditCode->text().trimmed().isEmpty()) where &= Condition::equals(QStringLiteral("Id"), EditCode->text().trimmed());
    if (!EditName->text().trimmed().isEmpty())
        where &= Condition::contains(QStringLiteral("Name"), EditName->text().trimmed());
    // The box is read-only, so text in it comes from the category picker and SortKey holds the
    // matching key.
    if (!EditGoods->text().isEmpty()) where &= framework::CategoryCondition(SortKey);
    WhereText = where;
    StorageId = m_pickedStorage;
    Confirmed = true;
    SetModalResult(QDialog::Accepted);
}

} // namespace stock
