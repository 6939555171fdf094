/*
 * Builds the condition for sales detail lines from a period, a bill number and a range of optional
 * filters. Two independent sets of radio buttons decide how the client and the goods are picked
 * and, on confirming, which column and which kind of match their edits stand for. A picker and the
 * confirm step must therefore read the same group in the same way. Confirming writes the condition
 * and a shorter summary, then accepts the dialog.
 */
#include "queries/sales/uOutConddlt.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/Handlers.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;
namespace cond = framework::conditions;

namespace {

// The dialog holds two sets of choices: each is exclusive among its own buttons only.
QButtonGroup* group(QObject* owner, std::initializer_list<QRadioButton*> buttons)
{
    // The group is a child of the owner and is destroyed with it; it does not own the buttons.
    // Without groups, Qt would treat radio buttons of one parent as a single exclusive set, and a
    // goods choice would undo the client choice.
    auto* g = new QButtonGroup(owner);
    int id = 0;
    // Ids count up from 0 in list order, so the order in the braces at the call decides what
    // checkedId returns.
    for (QRadioButton* b : buttons) g->addButton(b, id++);
    return g;
}

} // namespace

TFrmOutCondDlt::TFrmOutCondDlt(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmOutCondDlt"));
    AddPeriod();
    EditBillNo = new QLineEdit(Panel1);
    AddRow(QStringLiteral("单  号："), EditBillNo);
    auto* byClientCode = new QRadioButton(QStringLiteral("按客户编号"), Panel1);
    auto* byClientCategory = new QRadioButton(QStringLiteral("按客户类别"), Panel1);
    // Client code gets id 0 and client category id 1. ClientByCategory must equal the id of its
    // button, so do not reorder the list alone.
    Rg2 = group(this, {byClientCode, byClientCategory});
    AddChoices({byClientCode, byClientCategory});
    EditClient = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("客  户："), EditClient, SpeedButton1);
    auto* byCode = new QRadioButton(QStringLiteral("按编号"), Panel1);
    auto* byName = new QRadioButton(QStringLiteral("按名称"), Panel1);
    auto* byCategory = new QRadioButton(QStringLiteral("按类别"), Panel1);
    // Code gets id 0, name 1 and category 2. The constants GoodsByCode, GoodsByName and
    // GoodsByCategory must keep matching this order, since the goods picker and BtConfirmClick
    // compare against them.
    Rg1 = group(this, {byCode, byName, byCategory});
    AddChoices({byCode, byName, byCategory});
    EditGoods = NewPickedEdit(Panel1);
    SpeedButton2 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("商  品："), EditGoods, SpeedButton2);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton3 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("业务员："), EditOperationer, SpeedButton3);
    EditStorage = NewPickedEdit(Panel1);
    SpeedButton4 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("仓  库："), EditStorage, SpeedButton4);
    EditSupplier = NewPickedEdit(Panel1);
    SpeedButton5 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("商品供应商："), EditSupplier, SpeedButton5);
    EditModel = new QLineEdit(Panel1);
    AddRow(QStringLiteral("型  号："), EditModel);
    EditStd = new QLineEdit(Panel1);
    AddRow(QStringLiteral("规  格："), EditStd);
    EditBrand = new QLineEdit(Panel1);
    AddRow(QStringLiteral("品  牌："), EditBrand);

    // Connected once the groups and edits exist, because the handlers read both.
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOutCondDlt::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOutCondDlt::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmOutCondDlt::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmOutCondDlt::SpeedButton4Click);
    ui::onEvent(SpeedButton5, &QToolButton::clicked, this, &TFrmOutCondDlt::SpeedButton5Click);
    resize(440, 420);
}

void TFrmOutCondDlt::SpeedButton1Click()
{
    // The client picker leaves a client Id, tested later against Client; the tree below leaves a
    // category key, tested against ClientSort.
    if (Rg2->checkedId() != ClientByCategory) {
        PickInto<TFrmFindClient>(this, EditClient, PickShows::Name);
        return;
    }
    // The category tree closed without a choice empties the edit, as the goods tree does.
    QString key, name;
    // ShowPicked takes the shown name first and the key second, the reverse of the order in
    // PickCategory. Swapping them would show the key and filter by the name.
    if (PickCategory(CategoryKind::Client, this, key, name)) ShowPicked(EditClient, name, key);
    else ClearPicked(EditClient);
}

void TFrmOutCondDlt::SpeedButton2Click()
{
    // The category tree must leave its key behind the edit, because BtConfirmClick filters a
    // category by PickedId and not by the text. The other two choices differ only in whether the
    // picker shows the code or the name.
    if (Rg1->checkedId() == GoodsByCategory) {
        PickGoodsCategoryInto(this, EditGoods);
        return;
    }
    // The goods picker hands back the code itself: the text decides, no Id is kept.
    PickInto<TFrmFindGoods>(this, EditGoods, Rg1->checkedId() == GoodsByCode ? PickShows::Code : PickShows::Name, false);
}

void TFrmOutCondDlt::SpeedButton3Click()
{
    PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name);
}

void TFrmOutCondDlt::SpeedButton4Click()
{
    PickInto<TFrmFindStorage>(this, EditStorage, PickShows::Name);
}

void TFrmOutCondDlt::SpeedButton5Click()
{
    PickInto<TFrmFindSupplier>(this, EditSupplier, PickShows::Name);
}

void TFrmOutCondDlt::BtConfirmClick()
{
    // The period is the base to which the other filters are joined by AND, so each one can only
    // narrow the result.
    db::Condition where = PeriodCondition();
    where &= cond::Contains(QStringLiteral("BillNo"), EditBillNo->text());
    // By category the text merely shows that something was chosen, and the kept key does the
    // filtering. In the other branch no name column is passed, so typed text is tried on the
    // client code alone.
    if (Rg2->checkedId() == ClientByCategory) {
        if (!EditClient->text().trimmed().isEmpty()) where &= cond::InCategory(QStringLiteral("ClientSort"), PickedId(EditClient));
    } else {
        where &= cond::PickedOrTyped(QStringLiteral("Client"), PickedId(EditClient), EditClient->text());
    }
    // Blank goods text adds no filter in any of the three modes, even if a key is still kept.
    if (!EditGoods->text().trimmed().isEmpty()) {
        // The same text works differently in each mode. AB by name finds goods with AB inside
        // GoodsName; by category the text is ignored and the key goes against SortCode; by code
        // the Id and AB both go to GoodsByCode.
        switch (Rg1->checkedId()) {
        case GoodsByName:
            where &= cond::Contains(QStringLiteral("GoodsName"), EditGoods->text());
            break;
        case GoodsByCategory:
            where &= cond::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
            break;
        // Covers GoodsByCode and also the -1 that checkedId returns when no button is checked.
        default:
            where &= cond::GoodsByCode(PickedId(EditGoods), EditGoods->text());
            break;
        }
    }
    where &= cond::PickedOrTyped(QStringLiteral("Operationer"), PickedId(EditOperationer), EditOperationer->text());
    where &= cond::PickedOrTyped(QStringLiteral("StorageNo"), PickedId(EditStorage), EditStorage->text());
    where &= cond::PickedOrTyped(QStringLiteral("Supplier"), PickedId(EditSupplier), EditSupplier->text());
    where &= cond::Contains(QStringLiteral("Model"), EditModel->text());
    where &= cond::Contains(QStringLiteral("Standard"), EditStd->text());
    where &= cond::Contains(QStringLiteral("Brand"), EditBrand->text());
    // Bill number, model, standard and brand are matched by containing, so a part such as 12 finds
    // bill 0123. Salesman, storage and supplier go by the picked Id or the typed code, with no
    // name column given.
    WhereText = where;

    // The summary is built separately from the condition, so a new filter has to be added in both
    // places to be printed. Period, supplier, model and standard narrow the result without being
    // named here.
    QString caption;
    cond::AddCaption(caption, QStringLiteral("单号:"), EditBillNo->text());
    cond::AddCaption(caption, QStringLiteral("客户:"), EditClient->text());
    cond::AddCaption(caption, QStringLiteral("商品:"), EditGoods->text());
    cond::AddCaption(caption, QStringLiteral("业务员:"), EditOperationer->text());
    cond::AddCaption(caption, QStringLiteral("仓库:"), EditStorage->text());
    cond::AddCaption(caption, QStringLiteral("品牌:"), EditBrand->text());
    CaptionText = caption;
    // Set after WhereText and CaptionText, so that an accepted dialog has both filled.
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
