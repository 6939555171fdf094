/*
 * Gathers a calendar period and filters on sales lines, and joins them into one condition with a
 * readable summary. The pickers leave an Id behind the text of their edit, and the goods edit
 * holds either a goods Id or a category key, depending on the radio buttons. Confirming must
 * therefore read the same switch that the picker followed. WhereText and CaptionText are both
 * complete before the dialog is accepted.
 */
#include "queries/sales/statistics/uOutSaleYearCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace queries {

using namespace framework;
namespace cond = framework::conditions;

TFrmOutSaleYearCond::TFrmOutSaleYearCond(QWidget* parent) : TFrmOutSaleYearCond(parent, false)
{
    setObjectName(QStringLiteral("FrmOutSaleYearCond"));
}

TFrmOutSaleYearCond::TFrmOutSaleYearCond(QWidget* parent, bool withMonth) : TFrmCalendarCond(parent, withMonth)
{
    // The rows appear in the order of the AddRow and AddChoices calls, so the goods switch stands
    // directly above the edit it governs.
    EditClient = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("客  户："), EditClient, SpeedButton1);
    Radio1 = new QRadioButton(QStringLiteral("按商品编码"), Panel1);
    Radio2 = new QRadioButton(QStringLiteral("按商品类别"), Panel1);
    // Qt makes radio buttons under one parent exclusive, so this single pair needs no button
    // group. The clicked handlers below empty the goods edit even when the checked button is
    // clicked again, but not when code changes the check.
    AddChoices({Radio1, Radio2});
    EditGoods = NewPickedEdit(Panel1);
    SpeedButton2 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("商  品："), EditGoods, SpeedButton2);
    EditModel = new QLineEdit(Panel1);
    AddRow(QStringLiteral("型  号："), EditModel);
    EditStd = new QLineEdit(Panel1);
    AddRow(QStringLiteral("规  格："), EditStd);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton3 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("业务员："), EditOperationer, SpeedButton3);
    EditStorage = NewPickedEdit(Panel1);
    SpeedButton4 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("仓  库："), EditStorage, SpeedButton4);

    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmOutSaleYearCond::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TFrmOutSaleYearCond::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmOutSaleYearCond::SpeedButton3Click);
    ui::onEvent(SpeedButton4, &QToolButton::clicked, this, &TFrmOutSaleYearCond::SpeedButton4Click);
    // A goods code and a category key mean different things: a switch empties the edit.
    for (QRadioButton* r : {Radio1, Radio2})
        ui::onEvent(r, &QRadioButton::clicked, this, [this] { ClearPicked(EditGoods); });
    resize(400, 380);
}

void TFrmOutSaleYearCond::SpeedButton1Click()
{
    // Focus goes back to the client edit only when PickInto reports a choice.
    if (PickInto<TFrmFindClient>(this, EditClient, PickShows::Name)) EditClient->setFocus();
}

void TFrmOutSaleYearCond::SpeedButton2Click()
{
    // The tree leaves a category key behind the edit and the picker a goods Id. BtConfirmClick
    // tells the two apart by this same Radio2 state.
    if (Radio2->isChecked()) PickGoodsCategoryInto(this, EditGoods);
    else PickInto<TFrmFindGoods>(this, EditGoods, PickShows::Name);
}

void TFrmOutSaleYearCond::SpeedButton3Click()
{
    PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name);
}

void TFrmOutSaleYearCond::SpeedButton4Click()
{
    PickInto<TFrmFindStorage>(this, EditStorage, PickShows::Name);
}

void TFrmOutSaleYearCond::BtConfirmClick()
{
    int year = 0, month = 0;
    // A failed read leaves the dialog open and the members untouched.
    if (!ReadCalendar(&year, &month)) return;
    db::Condition where = CalendarRange(year, month);
    where &= cond::PickedOrTyped(QStringLiteral("Client"), PickedId(EditClient), EditClient->text(),
                                 QStringLiteral("ClientName"));
    // Blank text means no goods filter, whatever Id may still be kept. The test matters most for
    // the category branch, which passes on the Id without the text.
    if (!EditGoods->text().trimmed().isEmpty()) {
        // By category the picked key is matched against SortCode and the text plays no part;
        // otherwise the Id and the text both go to GoodsExactly.
        if (Radio2->isChecked()) where &= cond::InCategory(QStringLiteral("SortCode"), PickedId(EditGoods));
        else where &= cond::GoodsExactly(PickedId(EditGoods), EditGoods->text());
    }
    where &= cond::PickedOrTyped(QStringLiteral("Operationer"), PickedId(EditOperationer), EditOperationer->text(),
                                 QStringLiteral("OperationerName"));
    where &= cond::PickedOrTyped(QStringLiteral("StorageNo"), PickedId(EditStorage), EditStorage->text(),
                                 QStringLiteral("StorageName"));
    where &= cond::Contains(QStringLiteral("Model"), EditModel->text());
    where &= cond::Contains(QStringLiteral("Standard"), EditStd->text());
    // The filters are joined by AND: year 2024, client C01 and model X2 keep the lines of 2024
    // that meet both. The statement's source must offer every column named above; here the
    // salesman is Operationer, whereas TFrmOutCondtj2 filters on Clerk.
    WhereText = where;

    QString caption = QStringLiteral(" 年=") + QString::number(year);
    // Without a month the value is 0 and the part is dropped: 2024 with 5 gives " 年=2024 月=5",
    // 2024 with 0 gives " 年=2024".
    if (month > 0) caption += QStringLiteral(" 月=") + QString::number(month);
    cond::AddCaption(caption, QStringLiteral("客户:"), EditClient->text());
    cond::AddCaption(caption, QStringLiteral("商品:"), EditGoods->text());
    cond::AddCaption(caption, QStringLiteral("业务员:"), EditOperationer->text());
    cond::AddCaption(caption, QStringLiteral("仓库:"), EditStorage->text(), QString());
    CaptionText = caption;
    // Comes last, since a caller that sees Accepted relies on the condition and the summary being
    // filled.
    SetModalResult(QDialog::Accepted);
}

} // namespace queries
