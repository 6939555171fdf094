/*
 * Asks for storage, goods, category and origin and turns the filled boxes into one db::Condition
 * in WhereText. The storage and goods pickers leave a code beside the shown text, and OK matches
 * either that code or the text itself; the category goes through SortKey instead. The parts are
 * joined with AND, so a box left empty puts no limit on the list.
 */
#include "stock/count/uStockFirstCond1.h"

#include "bills/base/HeaderEdits.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/Handlers.h"
#include "stock/count/CondPicks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace stock {

TFrmStockFirstCond1::TFrmStockFirstCond1(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockFirstCond1"));
    setWindowTitle(QStringLiteral("选择条件"));
    // The cast is unchecked: Panel1 has to come out of the base constructor with a QGridLayout
    // already set.
    auto* grid = static_cast<QGridLayout*>(Panel1->layout());
    EditStorage = new QLineEdit(Panel1);
    SpeedButton4 = bills::PickerButton(Panel1);
    EditCode = new QLineEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    EditGoods = new QLineEdit(Panel1);
    EditGoods->setReadOnly(true);
    SpeedButton2 = bills::PickerButton(Panel1);
    EditFactory = new QLineEdit(Panel1);
    const struct {
        const char* label;
        QLineEdit* edit;
        QToolButton* button;
    } rows[] = {{"仓   库：", EditStorage, SpeedButton4},
                {"商   品：", EditCode, SpeedButton1},
                {"商品类别：", EditGoods, SpeedButton2},
                {"产  地：", EditFactory, nullptr}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), Panel1), r, 0);
        grid->addWidget(row.edit, r, 1);
        if (row.button) grid->addWidget(row.button, r, 2);
        ++r;
    }
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmStockFirstCond1::SpeedButton4Click);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmStockFirstCond1::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmStockFirstCond1::SpeedButton2Click);
    // A typed storage forgets the one picked; a typed goods text keeps the picked item.
    ui::onEvent(EditStorage, &QLineEdit::textChanged, this, [this] {
        // textChanged also fires when code sets the text, so the clear is held back while
        // m_picking is up; otherwise a pick could wipe the code it had just stored.
        if (!m_picking) m_pickedStorage.clear();
    });
    resize(360, 200);
}

void TFrmStockFirstCond1::SpeedButton4Click()
{
    PickCodeInto<framework::TFrmFindStorage>(this, EditStorage, m_pickedStorage, m_picking);
}

void TFrmStockFirstCond1::SpeedButton1Click()
{
    PickCodeInto<framework::TFrmFindGoods>(this, EditCode, m_pickedGoods, m_picking);
}

void TFrmStockFirstCond1::SpeedButton2Click()
{
    PickGoodsCategoryInto(this, EditGoods, SortKey);
}

void TFrmStockFirstCond1::BtConfirmClick()
{
    using db::Condition;
    Condition where;
    // A box holding just blanks counts as empty, and "01 " is compared as "01".
    const QString storage = EditStorage->text().trimmed();
    if (!storage.isEmpty())
        where &= Condition::equals(QStringLiteral("StorageNo"), m_pickedStorage) ||
                 Condition::equals(QStringLiteral("StorageNo"), storage);
    const QString goods = EditCode->text().trimmed();
    if (!goods.isEmpty())
        where &= Condition::equals(QStringLiteral("GoodsId"), m_pickedGoods) || Condition::equals(QStringLiteral("GoodsId"), goods);
    // The box is read-only, so its text comes from the category picker, and a non-empty text is
    // the sign that SortKey holds a choice.
    if (!EditGoods->text().isEmpty()) where &= framework::CategoryCondition(SortKey);
    if (!EditFactory->text().trimmed().isEmpty())
        where &= Condition::contains(QStringLiteral("Factory"), EditFactory->text().trimmed());
    WhereText = where;
    // WhereText is in place before the dialog closes, ready for the caller.
    SetModalResult(QDialog::Accepted);
}

} // namespace stock
