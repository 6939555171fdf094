/*
 * Builds the condition of the price analysis from a closing date and optional supplier, goods,
 * model and standard filters. Pickers fill the supplier and goods edits, and confirming combines
 * their Ids and texts into WhereText and a summary into CaptionText before accepting. The goods
 * edit serves two modes, so the radio button checked must agree with the picker that filled it;
 * either click on a mode therefore empties it.
 */
#include "queries/purchase/uInPriceCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;
namespace cond = framework::conditions;

// AddPeriod is not called and DateTo is created here instead, so code in this dialog must not rely
// on DateFrom.
TFrmInPriceCond::TFrmInPriceCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmInPriceCond"));
    // One closing date and no from-date.
    DateTo = new ui::DateEdit(Panel1);
    AddRow(QStringLiteral("结束日期到："), DateTo);
    EditSupplier = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("供应商："), EditSupplier, SpeedButton1);
    Radio1 = new QRadioButton(QStringLiteral("按商品编码"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按商品类别"), Panel1);
    AddChoices({Radio1, Radio2});
    EditGoods = NewPickedEdit(Panel1);
    SpeedButton2 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("商  品："), EditGoods, SpeedButton2);
    EditModel = new QLineEdit(Panel1);
    AddRow(QStringLiteral("型  号："), EditModel);
    EditStd = new QLineEdit(Panel1);
    AddRow(QStringLiteral("规  格："), EditStd);

    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmInPriceCond::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmInPriceCond::SpeedButton2Click);
    ui::onEvent(Radio1, &QRadioButton::clicked, this, &TFrmInPriceCond::Radio1Click);
    ui::onEvent(Radio2, &QRadioButton::clicked, this, &TFrmInPriceCond::Radio2Click);
    resize(380, 260);
}

void TFrmInPriceCond::SpeedButton1Click()
{
    PickInto<TFrmFindSupplier>(this, EditSupplier, PickShows::Name);
}

void TFrmInPriceCond::SpeedButton2Click()
{
    // The goods picker shows the name even though the mode is by code, so the Id kept beside the
    // text matters when confirming.
    if (Radio2->isChecked()) PickGoodsCategoryInto(this, EditGoods);
    else PickInto<TFrmFindGoods>(this, EditGoods, PickShows::Name);
}

void TFrmInPriceCond::Radio1Click()
{
    ClearPicked(EditGoods);
}

// Here the category mode clears as well: a goods item picked earlier carries a goods Id, which
// InCategory would otherwise compare with SortCode.
void TFrmInPriceCond::Radio2Click()
{
    ClearPicked(EditGoods);
}

void TFrmInPriceCond::BtConfirmClick()
{
    // The upper bound is set on InDate, named explicitly, and is the one date limit of this
    // condition.
    db::Condition where = cond::UpTo(DateTo->date(), QStringLiteral("InDate"));
    where &= cond::PickedOrTyped(QStringLiteral("Supplier"), PickedId(EditSupplier), EditSupplier->text(),
                                 QStringLiteral("SupplierName"));
    // An edit holding nothing but spaces adds no goods filter, whatever mode is checked.
    if (!EditGoods->text().trimmed().isEmpty()) {
        // GoodsExactly gets both the Id and the text, while a category is known by its Id alone.
        if (Radio1->isChecked()) where &= cond::GoodsExactly(PickedId(EditGoods), EditGoods->text());
        else where &= cond::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
    }
    where &= cond::Contains(QStringLiteral("Model"), EditModel->text());
    where &= cond::Contains(QStringLiteral("Standard"), EditStd->text());
    WhereText = where;

    QString caption;
    cond::AddCaption(caption, QStringLiteral("供应商:"), EditSupplier->text());
    cond::AddCaption(caption, QStringLiteral("商品:"), EditGoods->text());
    cond::AddCaption(caption, QStringLiteral("型号  "), EditModel->text(), QStringLiteral(" "));
    cond::AddCaption(caption, QStringLiteral("规格  "), EditStd->text(), QStringLiteral(" "));
    CaptionText = caption;
    // Accepting comes after both results are stored, so whoever opened the dialog finds them
    // ready.
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
