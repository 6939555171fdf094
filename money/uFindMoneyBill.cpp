/*
 * Builds the finder dialog on top of TFrmFindCode and drives its searches. The constructor hides
 * the inherited search controls and places a filter grid in Panel2; SetupForm then fills the
 * dates, takes the period, builds the columns and runs the first list. A later search repeats only
 * the period and the list. The layout name given to the constructor ties the grid to its stored
 * columns, which are read when the columns are built and written back on closing.
 */
#include "money/uFindMoneyBill.h"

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

} // namespace

TFrmFindMoneyBill::TFrmFindMoneyBill(const QString& layout, QWidget* parent)
    : TFrmFindCode(parent), m_layout(layout)
{
    setWindowTitle(QStringLiteral("单据查询"));
    LayoutTableCode = m_layout;
    Edit1->hide();
    Cbx1->hide();
    BtAdd->hide();
    // Bt_ok and bt_cancel are second names for the inherited buttons, not new widgets.
    Bt_ok = BtConfirm;
    bt_cancel = BtCancel;
    Bt_ok->setText(QStringLiteral("确定"));
    Bt_ok->setDefault(true);
    bt_cancel->setText(QStringLiteral("取消"));

    auto* filters = new QWidget(Panel2);
    FilterGrid = new QGridLayout(filters);
    QGridLayout* grid = FilterGrid;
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
    // An auto-default button takes over the Enter key while it has the focus; with this off, 确定
    // stays the dialog's default.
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
    // The cast is unchecked, so the base form must have given Panel2 a QHBoxLayout. Index 0 puts
    // the filters ahead of what is already there, and they take stretch 1.
    static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(0, filters, 1);
    resize(800, 480);

    // Changing any condition text forgets the counterpart picked, which then matches by text.
    for (QLineEdit* e : {(QLineEdit*)EditObj, EditDept, (QLineEdit*)EditClerk, EditRem})
        connect(e, &QLineEdit::textEdited, this, [this] { EditObj->Hint.clear(); });
    // Typing a clerk drops the clerk's code as well as the counterpart's, while typing remarks
    // drops only the counterpart's. The signal textEdited fires for user input but not for
    // setText, so choosing a department with its button leaves both codes alone.
    connect(EditClerk, &QLineEdit::textEdited, this, [this] { EditClerk->Hint.clear(); });

    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindMoneyBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindMoneyBill::SBtObjClick);
    ui::onEvent(SbtDept, &QToolButton::clicked, this, &TFrmFindMoneyBill::SbtDeptClick);
    ui::onEvent(SbtClerk, &QToolButton::clicked, this, &TFrmFindMoneyBill::SbtClerkClick);
    OnListKey(Qt::Key_Escape, [this] { BtCancelClick(); });
}

// Gives the first day of the business month: a business date on the 17th yields the 1st of the
// same month. It is virtual, so a derived finder can start its range elsewhere.
QDate TFrmFindMoneyBill::FirstDate() const
{
    const QDate business = Session().BusinessDate;
    return QDate(business.year(), business.month(), 1);
}

void TFrmFindMoneyBill::SetupForm()
{
    TFrmFindCode::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(Panel2, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("单据查询"));
    // The dates must be set before TakePeriod and runList, since the derived finder reads both
    // edits there. These virtual steps belong here and not in the constructor, where the derived
    // overrides would not yet be reached.
    Date1->setDate(FirstDate());
    Date2->setDate(Session().BusinessDate);
    TakePeriod();
    buildColumns();
    runList();
    ed_billno->setFocus();
}

void TFrmFindMoneyBill::buildColumns()
{
    framework::BuildGridColumns(*DBGrid1, core::DMData()->ADOConnection1, m_layout,
                                framework::LayoutFilter::VisibleAndShown);
}

void TFrmFindMoneyBill::bt_findClick()
{
    // A typed date that is no date was refused where it was typed; nothing is listed for it.
    if (!Date1->settle() || !Date2->settle()) return;
    TakePeriod();
    runList();
}

void TFrmFindMoneyBill::Bt_okClick()
{
    BtConfirmClick();
}

void TFrmFindMoneyBill::SbtDeptClick()
{
    const bills::CodePick pick = bills::PickDepartment(this);
    // A department is kept as its code in the visible text, unlike the clerk below, whose code and
    // name are set together.
    if (pick.chosen()) EditDept->setText(pick.id);
}

void TFrmFindMoneyBill::SbtClerkClick()
{
    const bills::CodePick pick = bills::PickStaff(this);
    if (pick.chosen()) EditClerk->SetCodeAndName(pick.id, pick.name);
}

void TFrmFindMoneyBill::SbtinterfaceClick()
{
    if (!framework::ChooseTableColumns(m_layout)) sys::Abort();
    // Only the columns are rebuilt here; the query is not run again.
    buildColumns();
}

void TFrmFindMoneyBill::FormClose()
{
    TFrmFindCode::FormClose();
    // Stores the shown columns under the same layout name that buildColumns reads, so the next
    // opening starts from them.
    framework::SaveLayout(core::DMData()->ADOConnection1, m_layout, framework::ShownColumnsOf(*DBGrid1));
}

} // namespace money
