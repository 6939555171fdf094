/*
 * Turns a goods or category choice into the WhereText that the caller reads once the dialog is
 * accepted. The radio buttons decide which picker the button opens and how the picked id is used
 * on confirming.
 */
#include "queries/stock/uStockfbCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindGoods.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;

TFrmStockfbCond::TFrmStockfbCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmStockfbCond"));
    setWindowTitle(QStringLiteral("查询条件"));
    EditGoods = NewPickedEdit(Panel1);
    BtGoods = bills::PickerButton(Panel1);
    Radio1 = new QRadioButton(QStringLiteral("按商品编码"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按商品类别"), Panel1);
    AddRow(QStringLiteral("商  品："), EditGoods, BtGoods);
    AddChoices({Radio1, Radio2});
    Radio1->setChecked(true);
    ui::onEvent(Radio1, &QRadioButton::clicked, this, &TFrmStockfbCond::Radio1Click);
    ui::onEvent(BtGoods, &QToolButton::clicked, this, &TFrmStockfbCond::BtGoodsClick);
    resize(380, 200);
}

// Drops the current pick, because an id picked as a category would otherwise be compared with
// GoodsId on confirming.
void TFrmStockfbCond::Radio1Click()
{
    ClearPicked(EditGoods);
}

void TFrmStockfbCond::BtGoodsClick()
{
    if (Radio2->isChecked())
        PickGoodsCategoryInto(this, EditGoods);
    else
        PickInto<TFrmFindGoods>(this, EditGoods, PickShows::Name);
    EditGoods->setFocus();
}

// An empty edit leaves the condition empty, so it sets no restriction.
void TFrmStockfbCond::BtConfirmClick()
{
    const QString text = EditGoods->text();
    db::Condition where;
    if (!text.isEmpty()) {
        if (Radio2->isChecked()) {
            where = conditions::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
        } else {
            // The picker shows the name, so the picked id is matched separately. The text itself
            // is also tried as a code and as part of a name: "A01" finds the item with that code
            // and those with "A01" in their name.
            const QString id = PickedId(EditGoods);
            if (!id.isEmpty()) where = db::Condition::equals(QStringLiteral("GoodsId"), id);
            where |= db::Condition::equals(QStringLiteral("GoodsId"), text);
            where |= db::Condition::contains(QStringLiteral("GoodsName"), text);
        }
    }
    WhereText = where;
    CaptionText.clear();
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
