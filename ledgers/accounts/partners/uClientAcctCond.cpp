/*
 * Collects the search condition for the partner reconciliation and turns it into bound tests and a
 * caption. The constructor builds the rows and their pickers, the caller decides with ShowStorage
 * whether a storage can be chosen, and BtConfirmClick fills WhereText, StorageCondition and
 * CaptionText before it accepts. The caller reads these results after acceptance.
 */
#include "ledgers/accounts/partners/uClientAcctCond.h"

#include "bills/base/HeaderEdits.h"
#include "framework/bases/PickedEdits.h"
#include "framework/bases/QueryConditions.h"
#include "framework/pickers/uFindCliSup.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ledgers {

using namespace framework;
namespace cond = framework::conditions;

TFrmClientAcctCond::TFrmClientAcctCond(QWidget* parent) : TFrmBaseCond(parent)
{
    setObjectName(QStringLiteral("FrmClientAcctCond"));
    AddPeriod();
    EditBillNo = new QLineEdit(Panel1);
    AddRow(QStringLiteral("单  号："), EditBillNo);
    EditClient = NewPickedEdit(Panel1);
    SpeedButton1 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("往来单位："), EditClient, SpeedButton1);
    EditOperationer = NewPickedEdit(Panel1);
    SpeedButton3 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("经办人："), EditOperationer, SpeedButton3);
    EditStorage = NewPickedEdit(Panel1);
    Sbtn4 = bills::PickerButton(Panel1);
    AddRow(QStringLiteral("仓  库："), EditStorage, Sbtn4);
    // The label is found by its text, which must match the one given to AddRow above exactly,
    // spaces included; otherwise m_storageLabel stays null and ShowStorage leaves the label alone.
    for (QLabel* label : Panel1->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("仓  库：")) m_storageLabel = label;
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this,
                [this] { PickInto<TFrmFindCliSup>(this, EditClient, PickShows::Name); });
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this,
                [this] { PickInto<TFrmFindOperationer>(this, EditOperationer, PickShows::Name); });
    ui::onEvent(Sbtn4, &QToolButton::clicked, this,
                [this] { PickInto<TFrmFindStorage>(this, EditStorage, PickShows::Name); });
    // Hidden until the caller asks for it, so this must come after the label search.
    ShowStorage(false);
    resize(380, 260);
}

void TFrmClientAcctCond::ShowStorage(bool shown)
{
    if (m_storageLabel) m_storageLabel->setVisible(shown);
    EditStorage->setVisible(shown);
    Sbtn4->setVisible(shown);
}

void TFrmClientAcctCond::BtConfirmClick()
{
    // The tests are joined with AND, starting from the period. The clerk is compared by the whole
    // name, and an empty clerk edit adds no test.
    db::Condition where = PeriodCondition();
    where &= cond::Contains(QStringLiteral("BillNo"), EditBillNo->text());
    where &= cond::PickedOrTyped(QStringLiteral("Client"), PickedId(EditClient), EditClient->text());
    if (!EditOperationer->text().isEmpty()) where &= db::Condition::equals(QStringLiteral("ClerkName"), EditOperationer->text());
    WhereText = where;
    // isHidden reports the row's own hiding by ShowStorage; isVisible would also be false whenever
    // a parent is not on screen. A hidden row gives an empty condition, whatever its edit holds.
    StorageCondition = EditStorage->isHidden()
                           ? db::Condition()
                           : cond::PickedOrTyped(QStringLiteral("StorageNo"), PickedId(EditStorage), EditStorage->text());

    QString caption;
    cond::AddCaption(caption, QStringLiteral("单号:"), EditBillNo->text());
    cond::AddCaption(caption, QStringLiteral("客户:"), EditClient->text());
    cond::AddCaption(caption, QStringLiteral("业务员:"), EditOperationer->text());
    if (!EditStorage->isHidden()) cond::AddCaption(caption, QStringLiteral("仓库:"), EditStorage->text(), QString());
    CaptionText = caption;
    // Comes last so that the conditions and the caption are complete when the caller sees the
    // acceptance.
    SetModalResult(QDialog::Accepted);
}

} // namespace ledgers
