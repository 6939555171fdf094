/*
 * Runs the dialog in which a source bill is found and its lines are ticked. A descendant's
 * ListBills hands its SQL to ShowBills, which opens the bill list; each move of the cursor there
 * leads through OpenLines to the descendant's LoadLines. m_shownBill remembers whose lines are
 * loaded, so they are not reloaded, and their ticks not lost, while the cursor stays on one bill.
 * Confirming posts the line being edited, then sets the bill number and the partner before the
 * dialog ends. SetupForm must run after construction, because it builds the grid columns and calls
 * the virtual ListBills.
 */
#include "bills/finder/uFindSourceBill.h"

#include "bills/base/HeaderPickers.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "framework/pickers/uFindGoods.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bills {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

ui::DateEdit* dateEdit(QWidget* parent)
{
    return new ui::DateEdit(parent);
}

// Without focus of its own, the button leaves the cursor in the edit beside it and is skipped by
// Tab.
QToolButton* pickerButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The range runs from the first of the business date's month to the business date itself, not the
// computer's date: on a business date of the 15th, from the 1st to the 15th.
void resetMonth(QDateEdit* from, QDateEdit* to)
{
    const QDate today = core::Session().BusinessDate;
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
}

} // namespace

TFrmFindSourceBill::TFrmFindSourceBill(const QString& billLayout, const QString& lineLayout, QWidget* parent)
    : TFrmBaseD(parent), AdoqBills(&business()), AdoqLines(&business()), DsBills(&AdoqBills), DsLines(&AdoqLines),
      m_billLayout(billLayout), m_lineLayout(lineLayout)
{
    setWindowTitle(QStringLiteral(" 查找单据"));
    auto* group = new QWidget(this);
    // SetupForm finds this panel by its object name to paint it, so the two names must agree.
    group->setObjectName(QStringLiteral("GroupBox1"));
    Date1 = dateEdit(group);
    Date2 = dateEdit(group);
    ed_billno = new QLineEdit(group);
    LbObj = new QLabel(group);
    EditObj = new QLineEdit(group);
    SBtObj = pickerButton(group);
    EditGoods = new QLineEdit(group);
    SpeedButton1 = pickerButton(group);
    bt_find = new QPushButton(QStringLiteral("查询"), group);
    auto* conditions = new QGridLayout(group);
    auto withButton = [group](QLineEdit* e, QToolButton* b) {
        auto* w = new QWidget(group);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(1);
        row->addWidget(e, 1);
        row->addWidget(b);
        return w;
    };
    conditions->addWidget(new QLabel(QStringLiteral("开始日期："), group), 0, 0);
    conditions->addWidget(Date1, 0, 1);
    conditions->addWidget(new QLabel(QStringLiteral("结束日期："), group), 0, 2);
    conditions->addWidget(Date2, 0, 3);
    conditions->addWidget(new QLabel(QStringLiteral("单号/票号："), group), 0, 4);
    conditions->addWidget(ed_billno, 0, 5);
    conditions->addWidget(LbObj, 1, 0);
    conditions->addWidget(withButton(EditObj, SBtObj), 1, 1, 1, 3);
    conditions->addWidget(new QLabel(QStringLiteral("商  品"), group), 1, 4);
    conditions->addWidget(withButton(EditGoods, SpeedButton1), 1, 5);
    conditions->addWidget(bt_find, 1, 6);
    conditions->setColumnStretch(5, 1);

    // Bills are only read; the lines keep their ticks and edits in memory, never written.
    AdoqBills.setBatchMode(true);
    AdoqLines.setBatchMode(true);
    DBGrid1 = new qv::TDBGridEh(this);
    // The bill list is read-only and selects whole rows; the line grid below is left editable for
    // ticks and changed values.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsBills);
    DBGrid2 = new qv::TDBGridEh(this);
    DBGrid2->SetDataSource(&DsLines);

    BtAll = new QPushButton(QStringLiteral("全选"), this);
    bt_ok = new QPushButton(QStringLiteral("确定"), this);
    bt_cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtAll);
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    // An auto-default button in a dialog can be pressed by Enter from another control; turning
    // this off keeps Enter in a condition edit from starting a search or closing the dialog.
    for (QPushButton* b : {bt_find, BtAll, bt_ok, bt_cancel}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DBGrid1, 2);
    layout->addWidget(DBGrid2, 3);
    layout->addLayout(buttons);
    resize(780, 540);
    resetMonth(Date1, Date2);

    // The two grids are not in this list because they handle Esc in their own OnKeyDown below.
    for (QWidget* w : std::initializer_list<QWidget*>{Date1, Date2, ed_billno, EditObj, EditGoods, bt_find, BtAll, bt_ok,
                                                      bt_cancel})
        w->installEventFilter(this);
    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindSourceBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindSourceBill::SBtObjClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmFindSourceBill::SpeedButton1Click);
    ui::onEvent(BtAll, &QPushButton::clicked, this, &TFrmFindSourceBill::BtAllClick);
    ui::onEvent(bt_ok, &QPushButton::clicked, this, &TFrmFindSourceBill::bt_okClick);
    ui::onEvent(bt_cancel, &QPushButton::clicked, this, &TFrmFindSourceBill::bt_cancelClick);
    // A name typed over a picked one no longer stands for the picked code.
    connect(EditObj, &QLineEdit::textEdited, this, [this] { EditObj->setToolTip(QString()); });
    connect(EditGoods, &QLineEdit::textEdited, this, [this] { EditGoods->setToolTip(QString()); });
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { bt_okClick(); }); };
    // Setting key to 0 marks it as handled, so the grid does not act on it as well.
    auto listKeys = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            ui::runHandler([this] { Close(); });
        }
    };
    DBGrid2->OnKeyDown = listKeys;
    // Enter confirms in the bill list but not in the line grid, where it is left to the grid for
    // editing.
    DBGrid1->OnKeyDown = [this, listKeys](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ui::runHandler([this] { bt_okClick(); });
            return;
        }
        listKeys(sender, key, shift);
    };
    // Set last, when the grids and both data sets exist, since OpenLines uses the line data set
    // and a virtual method of the descendant.
    AdoqBills.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { OpenLines(); }); };
}

TFrmFindSourceBill::~TFrmFindSourceBill()
{
    // AdoqLines is destroyed before AdoqBills, and the descendant with its LoadLines is already
    // gone here, so a scroll during teardown must no longer reach OpenLines.
    AdoqBills.afterScroll = nullptr;
}

// The columns are built before the first list is opened, and the dates are set before it because a
// descendant's ListBills may read them. This first list is asked for without the typed conditions.
void TFrmFindSourceBill::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(findChild<QWidget*>(QStringLiteral("GroupBox1")), ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    DBGrid2->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("单据查询"));
    resetMonth(Date1, Date2);
    framework::BuildGridColumns(*DBGrid1, business(), m_billLayout, framework::LayoutFilter::VisibleAndShown);
    framework::BuildGridColumns(*DBGrid2, business(), m_lineLayout, framework::LayoutFilter::VisibleAndShown);
    for (int i = 0; i < DBGrid2->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid2->Columns()->GetColumn(i);
        // The tick column is found by field name, whatever its case or its place in the layout; a
        // layout without it simply gets no checkboxes.
        if (c->FieldName().compare(QLatin1String("IsSelect"), Qt::CaseInsensitive) == 0) c->SetCheckboxes(true);
    }
    ListBills(false);
}

void TFrmFindSourceBill::ShowBills(const QString& sql, const db::Params& params)
{
    // The marker differs from an empty number and from ordinary bill numbers, so OpenLines reloads
    // even when the new list begins with the bill shown before.
    m_shownBill = QStringLiteral("\x01"); // the lines follow whichever bill comes first
    AdoqBills.close();
    AdoqBills.setSql(sql, params);
    AdoqBills.open();
    // Called directly as well, so that an empty list also clears the lines. If opening the bills
    // has already loaded them through afterScroll, this call finds the same number and returns.
    OpenLines();
}

void TFrmFindSourceBill::bt_findClick()
{
    // Both dates must settle before the list is read; if either does not, the old list stays as it
    // is.
    if (!Date1->settle() || !Date2->settle()) return;
    ListBills(true);
}

void TFrmFindSourceBill::OpenLines()
{
    const QString bill = AdoqBills.isActive() && !AdoqBills.isEmpty()
                             ? AdoqBills.fieldByName(QStringLiteral("BillNo")).asString()
                             : QString();
    // Staying on the same bill keeps the ticks and edits. The isActive test lets a load that
    // failed be tried again, since the lines are closed before LoadLines and the number is already
    // noted.
    if (bill == m_shownBill && AdoqLines.isActive()) return;
    m_shownBill = bill;
    AdoqLines.close();
    LoadLines(bill);
}

void TFrmFindSourceBill::SpeedButton1Click()
{
    pickInto<framework::TFrmFindGoods>(this, EditGoods, [this](framework::TFrmFindGoods& p) {
        // setText does not emit textEdited, so the handler that clears the tool tip is not
        // triggered and the picked code stays until the clerk types.
        EditGoods->setText(p.SelectedName);
        EditGoods->setToolTip(p.SelectedId);
    });
}

void TFrmFindSourceBill::BtAllClick()
{
    if (!AdoqLines.isActive() || AdoqLines.isEmpty()) return;
    // A value still being typed is posted first, so that moving through the rows starts from a
    // finished edit.
    if (AdoqLines.isEditing()) AdoqLines.post();
    // The loop moves the cursor through every row, so the clerk's row is remembered and restored:
    // with three lines and the cursor on row 1, it visits 0, 1 and 2 and returns to 1. Lines
    // already ticked stay ticked.
    const int current = AdoqLines.currentRow();
    for (int row = 0; row < AdoqLines.rowCount(); ++row) {
        AdoqLines.moveToRow(row);
        AdoqLines.edit();
        AdoqLines.fieldByName(QStringLiteral("IsSelect")).setValue(1);
        AdoqLines.post();
    }
    AdoqLines.moveToRow(current);
}

void TFrmFindSourceBill::bt_okClick()
{
    // The last tick or quantity may still be in the edit buffer; posting it lets the caller find
    // it among the rows.
    if (AdoqLines.isActive() && AdoqLines.isEditing()) AdoqLines.post();
    const bool chosen = AdoqBills.isActive() && !AdoqBills.isEmpty();
    SelectedBillNo = chosen ? AdoqBills.fieldByName(QStringLiteral("BillNo")).asString() : QString();
    // The partner is taken while the bill list still stands on the chosen row, before the result
    // ends the dialog. An empty list passes false, which clears the partner. Ticks are not checked
    // here: a bill with none ticked is accepted too.
    TakePartner(chosen);
    SetModalResult(SelectedBillNo.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TFrmFindSourceBill::bt_cancelClick()
{
    SelectedBillNo.clear();
    SetModalResult(QDialog::Rejected);
}

// Esc in a condition edit or on a button clears the choice and closes the dialog. Returning true
// stops the key there; every other event goes on to the base class.
bool TFrmFindSourceBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        SelectedBillNo.clear();
        Close();
        return true;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

} // namespace bills
