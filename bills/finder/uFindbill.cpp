/*
 * Puts filter widgets into the inherited dialog, lists the matching bills in the grid and hands
 * back one bill number. SetupForm and bt_findClick both end in runList, which turns the widgets
 * into a FindBillFilter through Filter() and reopens ADOQuery1 with the resulting SQL and bound
 * values. The pick buttons fill the edits, keeping a record's code in Hint beside the visible
 * name. MasterTable and DetailTable must be set before SetupForm runs, because the query, the
 * columns and the partner picker depend on them. The results are FoundBillNo and DateCondition.
 */
#include "bills/finder/uFindbill.h"

#include "bills/base/LinePickers.h"
#include "bills/base/MyEdit.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/uBaseCond.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace bills {

using namespace core;

namespace {

// One key serves whatever MasterTable is set, so the bill kinds share one set of stored columns.
const QString kLayout = QStringLiteral("FindBill");

QToolButton* pickButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    return b;
}

// The stock bills whose total is a cost value, shown only to users with the cost right.
bool totalIsCost(const QString& masterTable)
{
    // Case is ignored, so "goodsmove" counts as "GoodsMove".
    for (const char* t : {"GoodsOtherIn", "GoodsOtherOut", "GoodsMatIn", "GoodsMatOut", "GoodsMove", "GoodsCheck",
                          "GoodsProdIn"})
        if (masterTable.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TFrmFindBill::TFrmFindBill(QWidget* parent) : TFrmFindCode(parent)
{
    setObjectName(QStringLiteral("FrmFindBill"));
    setWindowTitle(QStringLiteral(" 查找单据"));
    LayoutTableCode = kLayout;
    // The inherited search row is hidden and not deleted, so the base class's pointers to these
    // widgets stay valid.
    Edit1->hide();
    Cbx1->hide();
    BtAdd->hide();
    // These are second names for the inherited buttons, not new ones; relabelling them changes the
    // base dialog's own buttons.
    bt_ok = BtConfirm;
    bt_cancel = BtCancel;
    bt_ok->setText(QStringLiteral("确定"));
    bt_cancel->setText(QStringLiteral("取消"));

    auto* filters = new QWidget(Panel2);
    auto* grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    Date1 = new ui::DateEdit(filters);
    Date2 = new ui::DateEdit(filters);
    ed_billno = new QLineEdit(filters);
    LbObj = new QLabel(QStringLiteral("往来单位："), filters);
    EditObj = new TMyEdit(filters);
    SBtObj = pickButton(filters);
    Ed_Goods = new TMyEdit(filters);
    SpeedButton1 = pickButton(filters);
    EditDept = new QLineEdit(filters);
    SbtDept = pickButton(filters);
    EditClerk = new TMyEdit(filters);
    SbtClerk = pickButton(filters);
    EditRem = new QLineEdit(filters);
    bt_find = new QPushButton(QStringLiteral("查询"), filters);
    // Push buttons in a Qt dialog are auto-default; without this, Enter in a field or the list
    // could press the query button.
    bt_find->setAutoDefault(false);

    // The edit takes the spare width and the button keeps its own. The returned box has no parent
    // until grid->addLayout takes it over.
    auto pair = [&](QWidget* edit, QToolButton* button) {
        auto* box = new QHBoxLayout;
        box->setSpacing(1);
        box->addWidget(edit, 1);
        if (button) box->addWidget(button);
        return box;
    };
    grid->addWidget(new QLabel(QStringLiteral("开始日期："), filters), 0, 0);
    grid->addWidget(Date1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("结束日期："), filters), 0, 2);
    grid->addWidget(Date2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("单号/票号："), filters), 0, 4);
    grid->addWidget(ed_billno, 0, 5);
    grid->addWidget(LbObj, 1, 0);
    grid->addLayout(pair(EditObj, SBtObj), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("商  品："), filters), 1, 2);
    grid->addLayout(pair(Ed_Goods, SpeedButton1), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("部  门:"), filters), 1, 4);
    grid->addLayout(pair(EditDept, SbtDept), 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("经办人:"), filters), 2, 0);
    grid->addLayout(pair(EditClerk, SbtClerk), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("单备注:"), filters), 2, 2);
    grid->addWidget(EditRem, 2, 3);
    grid->addWidget(bt_find, 2, 5);
    // The cast is unchecked, so the base class must have given Panel2 a QHBoxLayout. Index 0 puts
    // the filters ahead of what that layout already holds.
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(0, filters, 1);
    resize(760, 460);

    // Typed text is matched as text: typing drops the code a picker put behind the name.
    for (TMyEdit* e : {EditObj, Ed_Goods, EditClerk})
        connect(e, &QLineEdit::textEdited, this, [e] { e->Hint.clear(); });

    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindBill::SBtObjClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmFindBill::SpeedButton1Click);
    ui::onEvent(SbtDept, &QToolButton::clicked, this, &TFrmFindBill::SbtDeptClick);
    ui::onEvent(SbtClerk, &QToolButton::clicked, this, &TFrmFindBill::SbtClerkClick);

    const QDate business = Session().BusinessDate;
    // The period starts as the business month so far: a business date of 17 March gives 1 March to
    // 17 March.
    Date1->setDate(QDate(business.year(), business.month(), 1));
    Date2->setDate(business);
}

void TFrmFindBill::HidePartner()
{
    // Hiding the edit also takes the partner out of the search, because Filter() skips it when it
    // is hidden.
    LbObj->hide();
    EditObj->hide();
    SBtObj->hide();
}

void TFrmFindBill::SetupForm()
{
    TFrmFindCode::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(Panel2, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    // The session is read again here, so dates set between construction and setup are replaced by
    // the current business month.
    const QDate business = Session().BusinessDate;
    Date1->setDate(QDate(business.year(), business.month(), 1));
    Date2->setDate(business);
    // Set before the first list, so DateCondition is already filled if the user picks a bill
    // without pressing the query button.
    DateCondition = framework::TFrmBaseCond::PeriodCondition(Date1->date(), Date2->date());
    buildColumns();
    runList(true);
    setWindowTitle(QStringLiteral("单据查询"));
    ed_billno->setFocus();
}

void TFrmFindBill::buildColumns()
{
    QList<framework::LayoutColumn> columns =
        framework::LayoutColumns(DMData()->ADOConnection1, kLayout, framework::LayoutFilter::VisibleAndShown);
    // Both conditions must hold: GoodsMove without the cost right loses TotalSum, while a table
    // outside the list keeps it for everyone. Only the list in memory is cut.
    if (totalIsCost(MasterTable) && !Session().ShowCostColumns) {
        columns.erase(std::remove_if(columns.begin(), columns.end(),
                                     [](const framework::LayoutColumn& c) {
                                         return c.code.compare(QLatin1String("TotalSum"), Qt::CaseInsensitive) == 0;
                                     }),
                      columns.end());
    }
    framework::BuildGridColumns(*DBGrid1, columns);
}

FindBillFilter TFrmFindBill::Filter() const
{
    FindBillFilter f;
    f.from = Date1->date();
    f.to = Date2->date();
    f.billNo = ed_billno->text();
    f.goodsText = Ed_Goods->text();
    f.goodsCode = Ed_Goods->Hint;
    // isVisibleTo tells whether the edit was hidden on purpose. Plain isVisible would also be
    // false while the dialog itself is not yet on screen, and the partner filter would be lost.
    if (EditObj->isVisibleTo(const_cast<TFrmFindBill*>(this))) {
        f.partnerText = EditObj->text();
        f.partnerCode = EditObj->Hint;
    }
    f.department = EditDept->text();
    f.clerkText = EditClerk->text();
    f.clerkCode = EditClerk->Hint;
    f.remark = EditRem->text();
    const TSession& s = Session();
    // Both the setting and the duty must match; otherwise onlyOperator keeps its default.
    if (s.AcctSettings.IsBrow && s.CurUserDuty == QStringLiteral("操作员")) f.onlyOperator = s.CurUserName;
    return f;
}

void TFrmFindBill::runList(bool firstList)
{
    // The filters are read from the widgets on every run, so the list follows what they hold at
    // that moment.
    const PrintQuery q = FindBillListQuery(DMData()->ADOConnection1, MasterTable, DetailTable, Filter(), firstList);
    ADOQuery1.close();
    ADOQuery1.setSql(q.Sql, q.Params);
    ADOQuery1.open();
}

void TFrmFindBill::bt_findClick()
{
    // A typed date that is no date was refused where it was typed; nothing is listed for it.
    if (!Date1->settle() || !Date2->settle()) return;
    // Changed only together with the list: a date edited afterwards without a new query leaves
    // DateCondition describing the rows on show.
    DateCondition = framework::TFrmBaseCond::PeriodCondition(Date1->date(), Date2->date());
    runList(false);
}

void TFrmFindBill::bt_okClick()
{
    // An empty list closes without a number.
    BtConfirmClick();
}

void TFrmFindBill::ChooseCurrentRow()
{
    // Stored before the dialog result is set, so the number is ready when the caller sees
    // Accepted.
    FoundBillNo = ADOQuery1.fieldByName(QStringLiteral("BillNo")).asString();
    SetModalResult(QDialog::Accepted);
}

void TFrmFindBill::SBtObjClick()
{
    // Purchase bills pick from suppliers and all others from clients, with the text typed so far
    // passed to the picker. A cancelled pick leaves the edit and its code as they were.
    const CodePick pick = SideOfBill(MasterTable) == BillSide::Purchase ? PickSupplier(this, EditObj->text())
                                                                        : PickClient(this, EditObj->text());
    // Qt raises textEdited for typing only, so filling the edit from code does not set off the
    // handler that clears Hint.
    if (pick.chosen()) EditObj->SetCodeAndName(pick.id, pick.name);
    EditObj->setFocus();
}

void TFrmFindBill::SpeedButton1Click()
{
    const CodePick pick = PickGoods(this);
    if (pick.chosen()) Ed_Goods->SetCodeAndName(pick.id, pick.name);
}

void TFrmFindBill::SbtDeptClick()
{
    const CodePick pick = PickDepartment(this);
    // Unlike the other pickers, this one shows the id itself: the department filter has no
    // separate code, so the visible text is what gets matched.
    if (pick.chosen()) EditDept->setText(pick.id);
}

void TFrmFindBill::SbtClerkClick()
{
    const CodePick pick = PickStaff(this);
    if (pick.chosen()) EditClerk->SetCodeAndName(pick.id, pick.name);
}

void TFrmFindBill::SbtinterfaceClick()
{
    if (!framework::ChooseTableColumns(kLayout)) sys::Abort();
    // Rebuilding goes through the same cost check as at opening, so choosing columns cannot bring
    // TotalSum back for a user without the right.
    buildColumns();
}

void TFrmFindBill::FormClose()
{
    TFrmFindCode::FormClose();
    framework::SaveLayout(DMData()->ADOConnection1, kLayout, framework::ShownColumnsOf(*DBGrid1));
}

} // namespace bills
