/*
 * Collects the purchase filters and, on confirming, turns them into one bound condition and a
 * readable caption. A picker button writes its choice into the matching edit, and confirming reads
 * both the picked Id and the visible text, so supplier, salesman and storage can be picked or
 * typed. The goods edit is shared by three modes: the radio button checked decides which picker
 * opens and, later, which column is compared. Code and name modes must therefore not inherit text
 * entered under another mode.
 */
#include "queries/purchase/uInConddlt.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;
namespace cond = framework::conditions;

// The widgets are created as children of Panel1, so Qt deletes them with it and no destructor is
// needed here. The event hooks come last because they need the buttons to exist.
TFrmInCondDlt::TFrmInCondDlt(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmInCondDlt"));
    AddPeriod();
    EditBillNo = new QLineEdit(Panel1);
    AddRow(QStringLiteral("单号/票号："), EditBillNo);
    EditSupplier = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("供应商："), EditSupplier, SpeedButton1);
    Radio1 = new QRadioButton(QStringLiteral("按编码"), Panel1);
    Radio3 = new QRadioButton(QStringLiteral("按名称"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按类别"), Panel1);
    AddChoices({Radio1, Radio3, Radio2});
    EditGoods = NewPickedEdit(Panel1);
    SpeedButton2 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("商  品："), EditGoods, SpeedButton2);
    EditModel = new QLineEdit(Panel1);
    AddRow(QStringLiteral("型  号："), EditModel);
    EditStd = new QLineEdit(Panel1);
    AddRow(QStringLiteral("规  格："), EditStd);
    EditBrand = new QLineEdit(Panel1);
    AddRow(QStringLiteral("品  牌："), EditBrand);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton3 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("业务员："), EditOperationer, SpeedButton3);
    EditStorage = NewPickedEdit(Panel1);
    SpeedButton4 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("仓  库："), EditStorage, SpeedButton4);

    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmInCondDlt::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmInCondDlt::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmInCondDlt::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmInCondDlt::SpeedButton4Click);
    // clicked comes from the user's click and not from setChecked(), so checking a mode in code
    // leaves the goods edit untouched.
    ui::onEvent(Radio1, &QRadioButton::clicked, this, &TFrmInCondDlt::Radio1Click);
    ui::onEvent(Radio3, &QRadioButton::clicked, this, &TFrmInCondDlt::Radio3Click);
    ui::onEvent(Radio2, &QRadioButton::clicked, this, &TFrmInCondDlt::Radio2Click);
    resize(420, 380);
}

void TFrmInCondDlt::SpeedButton1Click()
{
    // The edit shows the name while the condition compares the Id with Supplier; text without a
    // pick goes to SupplierName instead.
    PickInto<TFrmFindSupplier>(this, EditSupplier, PickShows::Name);
}

void TFrmInCondDlt::SpeedButton2Click()
{
    // A category needs its own picker because confirming compares it with SortCode, not with a
    // goods column.
    if (Radio2->isChecked()) {
        PickGoodsCategoryInto(this, EditGoods);
        return;
    }
    // The goods picker hands back the code itself: the text decides, no Id is kept.
    PickInto<TFrmFindGoods>(this, EditGoods, Radio1->isChecked() ? PickShows::Code : PickShows::Name, false);
}

void TFrmInCondDlt::SpeedButton3Click()
{
    PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name);
}

void TFrmInCondDlt::SpeedButton4Click()
{
    PickInto<TFrmFindStorage>(this, EditStorage, PickShows::Name);
}

// Text entered as a name would be read as a code after the switch: "bolt" typed under the name
// mode would go to GoodsByCode on confirming. Emptying the edit prevents that.
void TFrmInCondDlt::Radio1Click()
{
    ClearPicked(EditGoods);
}

void TFrmInCondDlt::Radio3Click()
{
    ClearPicked(EditGoods);
}

void TFrmInCondDlt::Radio2Click()
{
    // The text stays (the code and name modes keep no Id); a category is known by its pick.
}

void TFrmInCondDlt::BtConfirmClick()
{
    // The period opens the condition and each later filter is joined to it with &=, so a row has
    // to meet all of them.
    db::Condition where = cond::DateRange(DateFrom->date(), DateTo->date());
    where &= cond::AnyContains({QStringLiteral("BillNo"), QStringLiteral("OriginalNo")}, EditBillNo->text());
    where &= cond::PickedOrTyped(QStringLiteral("Supplier"), PickedId(EditSupplier), EditSupplier->text(),
                                 QStringLiteral("SupplierName"));
    // Blanks alone count as no goods filter: "  " trims to an empty text and no mode is consulted.
    // Without this test the category mode would run with whatever Id the edit holds, even when
    // nothing was entered.
    if (!EditGoods->text().trimmed().isEmpty()) {
        // Code mode passes Id and text, name mode the text alone, and the remaining case, the
        // category, the Id alone. Typed category text never reaches the condition, so a new mode
        // needs its own branch before the final else.
        if (Radio1->isChecked()) where &= cond::GoodsByCode(PickedId(EditGoods), EditGoods->text());
        else if (Radio3->isChecked()) where &= cond::Contains(QStringLiteral("GoodsName"), EditGoods->text());
        else where &= cond::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
    }
    where &= cond::PickedOrTyped(QStringLiteral("Operationer"), PickedId(EditOperationer), EditOperationer->text(),
                                 QStringLiteral("OperationerName"));
    where &= cond::PickedOrTyped(QStringLiteral("StorageNo"), PickedId(EditStorage), EditStorage->text(),
                                 QStringLiteral("StorageName"));
    where &= cond::Contains(QStringLiteral("Model"), EditModel->text());
    where &= cond::Contains(QStringLiteral("Standard"), EditStd->text());
    where &= cond::Contains(QStringLiteral("Brand"), EditBrand->text());
    WhereText = where;

    // The caption is built from the visible texts, not from the Ids, so it reads as the user saw
    // the dialog.
    QString caption;
    cond::AddCaption(caption, QStringLiteral("单号/票号:"), EditBillNo->text());
    cond::AddCaption(caption, QStringLiteral("供应商:"), EditSupplier->text());
    cond::AddCaption(caption, QStringLiteral("商品:"), EditGoods->text());
    cond::AddCaption(caption, QStringLiteral("业务员:"), EditOperationer->text());
    cond::AddCaption(caption, QStringLiteral("仓库:"), EditStorage->text());
    cond::AddCaption(caption, QStringLiteral("品牌:"), EditBrand->text());
    CaptionText = caption;
    // Comes last so that WhereText and CaptionText are both complete when the dialog reports
    // Accepted.
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
