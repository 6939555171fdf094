#include "money/uFindFundBill.h"

#include "bills/base/LinePickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace money {

using core::Session;

namespace {

const QString kLayout = QStringLiteral("FindFundBill");

QToolButton* pickButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    return b;
}

bool isPayment(const QString& masterTable)
{
    return masterTable.compare(QLatin1String("GoodsPay"), Qt::CaseInsensitive) == 0;
}

} // namespace

TFrmFindFundBill::TFrmFindFundBill(QWidget* parent) : TFrmFindCode(parent)
{
    setObjectName(QStringLiteral("FrmFindFundBill"));
    setWindowTitle(QStringLiteral("单据查询"));
    LayoutTableCode = kLayout;
    Edit1->hide();
    Cbx1->hide();
    BtAdd->hide();
    Bt_ok = BtConfirm;
    bt_cancel = BtCancel;
    Bt_ok->setText(QStringLiteral("确定"));
    Bt_ok->setDefault(true);
    bt_cancel->setText(QStringLiteral("取消"));

    auto* filters = new QWidget(Panel2);
    auto* grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    ed_billno = new QLineEdit(filters);
    Date1 = new ui::DateEdit(filters);
    Date2 = new ui::DateEdit(filters);
    EditObj = new bills::TMyEdit(filters);
    SBtObj = pickButton(filters);
    EditDept = new QLineEdit(filters);
    SbtDept = pickButton(filters);
    EditClerk = new bills::TMyEdit(filters);
    SbtClerk = pickButton(filters);
    EditRem = new QLineEdit(filters);
    ChkBill = new QCheckBox(QStringLiteral("未对单结算"), filters);
    bt_find = new QPushButton(QStringLiteral("查询"), filters);
    bt_find->setAutoDefault(false);
    auto pair = [&](QWidget* edit, QToolButton* button) {
        auto* box = new QHBoxLayout;
        box->setSpacing(1);
        box->addWidget(edit, 1);
        box->addWidget(button);
        return box;
    };
    grid->addWidget(new QLabel(QStringLiteral("查询条件："), filters), 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("单号/票号："), filters), 1, 0);
    grid->addWidget(ed_billno, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("开始日期："), filters), 1, 2);
    grid->addWidget(Date1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("结束日期："), filters), 1, 4);
    grid->addWidget(Date2, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("往来单位："), filters), 2, 0);
    grid->addLayout(pair(EditObj, SBtObj), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("部  门:"), filters), 2, 2);
    grid->addLayout(pair(EditDept, SbtDept), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("经办人:"), filters), 2, 4);
    grid->addLayout(pair(EditClerk, SbtClerk), 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("单备注:"), filters), 3, 0);
    grid->addWidget(EditRem, 3, 1, 1, 3);
    grid->addWidget(ChkBill, 3, 4);
    grid->addWidget(bt_find, 3, 5);
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(0, filters, 1);
    resize(800, 480);

    // Changing any condition text forgets the counterpart picked, which then matches by text.
    for (QLineEdit* e : {(QLineEdit*)EditObj, EditDept, (QLineEdit*)EditClerk, EditRem})
        connect(e, &QLineEdit::textEdited, this, [this] { EditObj->Hint.clear(); });
    connect(EditClerk, &QLineEdit::textEdited, this, [this] { EditClerk->Hint.clear(); });

    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindFundBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindFundBill::SBtObjClick);
    ui::onEvent(SbtDept, &QToolButton::clicked, this, &TFrmFindFundBill::SbtDeptClick);
    ui::onEvent(SbtClerk, &QToolButton::clicked, this, &TFrmFindFundBill::SbtClerkClick);
    OnListKey(Qt::Key_Escape, [this] { BtCancelClick(); });
    // A double click takes the number and leaves the dialog open; 确定 or 取消 closes it.
    DBGrid1->OnDblClick = [this](QObject*) {
        ui::runHandler([this] {
            if (ADOQuery1.isActive() && !ADOQuery1.isEmpty())
                FoundBillNo = ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString();
        });
    };
}

void TFrmFindFundBill::SetupForm()
{
    TFrmFindCode::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(Panel2, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("单据查询"));
    const QDate business = Session().BusinessDate;
    Date1->setDate(AdvanceMode == 1 && Session().AcctSettings.StartDate.isValid()
                       ? Session().AcctSettings.StartDate
                       : QDate(business.year(), business.month(), 1));
    Date2->setDate(business);
    WhereText = FundFinderPeriod(Date1->date(), Date2->date());
    ChkBill->setVisible(AdvanceMode != 1);
    buildColumns();
    runList();
    ed_billno->setFocus();
}

void TFrmFindFundBill::buildColumns()
{
    framework::BuildGridColumns(*DBGrid1, core::DMData()->ADOConnection1, kLayout,
                                framework::LayoutFilter::VisibleAndShown);
}

FundFinderInput TFrmFindFundBill::Filter() const
{
    FundFinderInput in;
    in.MasterTable = MasterTable;
    in.AdvanceMode = AdvanceMode == 1;
    in.From = Date1->date();
    in.To = Date2->date();
    in.Number = ed_billno->text();
    in.PartnerCode = EditObj->Hint;
    in.PartnerText = EditObj->text();
    in.Department = EditDept->text();
    in.ClerkCode = EditClerk->Hint;
    in.ClerkText = EditClerk->text();
    in.Remarks = EditRem->text();
    in.NotSettled = ChkBill->isChecked();
    return in;
}

void TFrmFindFundBill::runList()
{
    ADOQuery1.close();
    ADOQuery1.setSql(FundFinderSql(MasterTable), FundFinderCondition(Filter()), QStringLiteral(" ORDER BY FundBillNo DESC"));
    ADOQuery1.open();
}

void TFrmFindFundBill::bt_findClick()
{
    // A typed date that is no date was refused where it was typed; nothing is listed for it.
    if (!Date1->settle() || !Date2->settle()) return;
    WhereText = FundFinderPeriod(Date1->date(), Date2->date());
    runList();
}

void TFrmFindFundBill::Bt_okClick()
{
    BtConfirmClick();
}

void TFrmFindFundBill::ChooseCurrentRow()
{
    if (ADOQuery1.isActive() && !ADOQuery1.isEmpty())
        FoundBillNo = ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString();
    SetModalResult(QDialog::Accepted);
}

void TFrmFindFundBill::SBtObjClick()
{
    const bills::CodePick pick = isPayment(MasterTable) ? bills::PickSupplier(this, EditObj->text())
                                                        : bills::PickClient(this, EditObj->text());
    if (pick.chosen()) EditObj->SetCodeAndName(pick.id, pick.name);
    EditObj->setFocus();
}

void TFrmFindFundBill::SbtDeptClick()
{
    const bills::CodePick pick = bills::PickDepartment(this);
    if (pick.chosen()) EditDept->setText(pick.id);
}

void TFrmFindFundBill::SbtClerkClick()
{
    const bills::CodePick pick = bills::PickStaff(this);
    if (pick.chosen()) EditClerk->SetCodeAndName(pick.id, pick.name);
}

void TFrmFindFundBill::SbtinterfaceClick()
{
    if (!framework::ChooseTableColumns(kLayout)) sys::Abort();
    buildColumns();
}

void TFrmFindFundBill::FormClose()
{
    TFrmFindCode::FormClose();
    framework::SaveLayout(core::DMData()->ADOConnection1, kLayout, framework::ShownColumnsOf(*DBGrid1));
}

} // namespace money
