#include "money/other/uFindOtherBill.h"

#include "bills/base/HeaderPickers.h"
#include "bills/base/LinePickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindCliSup.h"
#include "framework/pickers/uFindOperationer.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace money {

using core::Session;

namespace {

QToolButton* pickButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    return b;
}

bool isOneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (s.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TFrmFindOtherBill::TFrmFindOtherBill(QWidget* parent) : TFrmFindCode(parent)
{
    setObjectName(QStringLiteral("FrmFindOtherBill"));
    setWindowTitle(QStringLiteral("单据查询"));
    LayoutTableCode = m_layout;
    Edit1->hide();
    Cbx1->hide();
    BtAdd->hide();
    Bt_ok = BtConfirm;
    bt_cancel = BtCancel;
    Bt_ok->setText(QStringLiteral("确定"));
    Bt_ok->setDefault(true);
    bt_cancel->setText(QStringLiteral("取消"));
    DBGrid1->setToolTip(QStringLiteral("双击选定单据"));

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
    bt_find = new QPushButton(QStringLiteral("查询"), filters);
    bt_find->setAutoDefault(false);
    auto pair = [&](QWidget* edit, QToolButton* button) {
        auto* box = new QHBoxLayout;
        box->setSpacing(1);
        box->addWidget(edit, 1);
        box->addWidget(button);
        return box;
    };
    LbObj = new QLabel(QStringLiteral("往来单位："), filters);
    LbDept = new QLabel(QStringLiteral("部  门:"), filters);
    LbRem = new QLabel(QStringLiteral("单备注:"), filters);
    grid->addWidget(new QLabel(QStringLiteral("查询条件："), filters), 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("单号/票号："), filters), 1, 0);
    grid->addWidget(ed_billno, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("开始日期："), filters), 1, 2);
    grid->addWidget(Date1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("结束日期："), filters), 1, 4);
    grid->addWidget(Date2, 1, 5);
    grid->addWidget(LbObj, 2, 0);
    grid->addLayout(pair(EditObj, SBtObj), 2, 1);
    grid->addWidget(LbDept, 2, 2);
    grid->addLayout(pair(EditDept, SbtDept), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("经办人:"), filters), 2, 4);
    grid->addLayout(pair(EditClerk, SbtClerk), 2, 5);
    grid->addWidget(LbRem, 3, 0);
    grid->addWidget(EditRem, 3, 1, 1, 3);
    grid->addWidget(bt_find, 3, 5);
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(0, filters, 1);
    resize(800, 480);

    // Changing any condition text forgets the counterpart picked, which then matches by text.
    for (QLineEdit* e : {(QLineEdit*)EditObj, EditDept, (QLineEdit*)EditClerk, EditRem})
        connect(e, &QLineEdit::textEdited, this, [this] { EditObj->Hint.clear(); });
    connect(EditClerk, &QLineEdit::textEdited, this, [this] { EditClerk->Hint.clear(); });

    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindOtherBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindOtherBill::SBtObjClick);
    ui::onEvent(SbtDept, &QToolButton::clicked, this, &TFrmFindOtherBill::SbtDeptClick);
    ui::onEvent(SbtClerk, &QToolButton::clicked, this, &TFrmFindOtherBill::SbtClerkClick);
    OnListKey(Qt::Key_Escape, [this] { BtCancelClick(); });
}

bool TFrmFindOtherBill::byPerson() const
{
    return isOneOf(CallerModule, {"FrmOtherBank", "FrmOtherAddzj", "FrmOtherDeczj"}) ||
           isOneOf(MasterTable, {"GoodsBank"});
}

void TFrmFindOtherBill::SetupForm()
{
    TFrmFindCode::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(Panel2, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("单据查询"));
    const QDate business = Session().BusinessDate;
    Date1->setDate(QDate(business.year(), business.month(), 1));
    Date2->setDate(business);
    DateWhere = OtherFinderPeriod(Date1->date(), Date2->date(), QString());
    buildColumns();
    runList();
    ed_billno->setFocus();
}

void TFrmFindOtherBill::buildColumns()
{
    framework::BuildGridColumns(*DBGrid1, core::DMData()->ADOConnection1, m_layout,
                                framework::LayoutFilter::VisibleAndShown);
}

OtherFinderInput TFrmFindOtherBill::Filter() const
{
    OtherFinderInput in;
    in.MasterTable = MasterTable;
    in.Prefix = BillPrefix;
    in.ByPerson = byPerson();
    in.From = Date1->date();
    in.To = Date2->date();
    in.Number = ed_billno->text();
    in.ObjectCode = EditObj->Hint;
    in.ObjectText = EditObj->text();
    in.Department = EditDept->text();
    in.ClerkCode = EditClerk->Hint;
    in.ClerkText = EditClerk->text();
    in.Remarks = EditRem->text();
    return in;
}

void TFrmFindOtherBill::runList()
{
    ADOQuery1.close();
    ADOQuery1.setSql(OtherFinderSql(core::DMData()->ADOConnection1.checkedTable(MasterTable)),
                     OtherFinderCondition(Filter()), QStringLiteral(" ORDER BY FundBillNo DESC"));
    ADOQuery1.open();
}

void TFrmFindOtherBill::bt_findClick()
{
    // A typed date that is no date was refused where it was typed; nothing is listed for it.
    if (!Date1->settle() || !Date2->settle()) return;
    DateWhere = OtherFinderPeriod(Date1->date(), Date2->date(), QString());
    runList();
}

void TFrmFindOtherBill::Bt_okClick()
{
    BtConfirmClick();
}

void TFrmFindOtherBill::ChooseCurrentRow()
{
    SelectedBillNo = ADOQuery1.isActive() && !ADOQuery1.isEmpty()
                         ? ADOQuery1.fieldByName(QStringLiteral("FundBillNo")).asString()
                         : QString();
    SetModalResult(QDialog::Accepted);
}

void TFrmFindOtherBill::SBtObjClick()
{
    bills::CodePick pick;
    if (byPerson()) {
        pick = bills::PickStaff(this);
    } else if (isOneOf(CallerModule, {"FrmFundGet", "FrmOtherAddys", "FrmOtherDecys"})) {
        pick = bills::PickClient(this, EditObj->text());
    } else if (isOneOf(CallerModule, {"FrmFundPay", "FrmOtherAddyf", "FrmOtherdecyf"})) {
        pick = bills::PickSupplier(this, EditObj->text());
    } else {
        framework::TFrmFindCliSup picker(this);
        picker.SelectedId = EditObj->text();
        ui::DialogService::exec(&picker);
        if (!picker.SelectedId.isEmpty()) pick = {picker.SelectedId, bills::nameOf("Client", picker.SelectedId)};
    }
    if (pick.chosen()) EditObj->SetCodeAndName(pick.id, pick.name);
    EditObj->setFocus();
}

void TFrmFindOtherBill::SbtDeptClick()
{
    const bills::CodePick pick = bills::PickDepartment(this);
    if (pick.chosen()) EditDept->setText(pick.id);
}

void TFrmFindOtherBill::SbtClerkClick()
{
    const bills::CodePick pick = bills::PickStaff(this);
    if (pick.chosen()) EditClerk->SetCodeAndName(pick.id, pick.name);
}

void TFrmFindOtherBill::SbtinterfaceClick()
{
    if (!framework::ChooseTableColumns(m_layout)) sys::Abort();
    buildColumns();
}

void TFrmFindOtherBill::FormClose()
{
    TFrmFindCode::FormClose();
    framework::SaveLayout(core::DMData()->ADOConnection1, m_layout, framework::ShownColumnsOf(*DBGrid1));
}

TFrmFindBankBill::TFrmFindBankBill(QWidget* parent) : TFrmFindOtherBill(parent)
{
    setObjectName(QStringLiteral("FrmFindBankBill"));
    m_layout = QStringLiteral("FindBankBill");
    LayoutTableCode = m_layout;
    MasterTable = QStringLiteral("GoodsBank");
    CallerModule = QStringLiteral("FrmOtherBank");
    for (QWidget* w : std::initializer_list<QWidget*>{LbObj, EditObj, SBtObj, LbDept, EditDept, SbtDept}) w->hide();
    LbRem->setText(QStringLiteral("摘  要:"));
}

} // namespace money
