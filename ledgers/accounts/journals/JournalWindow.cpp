/*
 * Common window for reports built into a journal table: it lays out the period, the party box and
 * the buttons, and shows the table in the grid. A derived report passes its computation to Build,
 * which closes the grid's query, runs it and opens the query again. Clearing and opening a bill
 * from a row are handled here too, with m_opening passed on to the bill view.
 */
#include "ledgers/accounts/journals/JournalWindow.h"

#include "bills/base/HeaderEdits.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace ledgers {

TJournalWindow::TJournalWindow(const framework::QueryDescription& description, const QString& dateLabel,
                               const QString& partyLabel, const QString& lookCaption, framework::BillOpening opening,
                               QWidget* parent)
    : TDescribedQuery(description, parent), Journal(core::DMData()->ADOConnection1), m_opening(std::move(opening))
{
    auto* box = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    DateFrom = new ui::DateEdit(box);
    DateTo = new ui::DateEdit(box);
    PartyEdit = framework::NewPickedEdit(box);
    PickerButton = bills::PickerButton(box);
    BitBtn1 = new QPushButton(QStringLiteral("查询确定"), box);
    BtClear = new QPushButton(QStringLiteral("清理数据"), box);
    Caculate = new QPushButton(QStringLiteral("计算器"), box);
    Caculate->setToolTip(QStringLiteral("计算器"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(dateLabel, box), 0, 0);
    grid->addWidget(DateFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), box), 0, 2);
    grid->addWidget(DateTo, 0, 3);
    grid->addWidget(new QLabel(partyLabel, box), 0, 4);
    grid->addLayout(bills::WithPickerButton(PartyEdit, PickerButton), 0, 5);
    grid->addWidget(BitBtn1, 0, 6);
    grid->addWidget(BtClear, 0, 7);
    grid->addWidget(Caculate, 0, 8);
    // Relies on the base window having given Panel1 a horizontal layout; the box goes in front of
    // what is already there.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, box);
    LbCaption->hide();
    BtFind->setVisible(false);
    BtLook = new QAction(lookCaption, ToolBar1);
    // Goes before the third toolbar action; with fewer actions the lookup gives null and the new
    // one is added at the end.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看单据"));
    // The report reads in the order built: a title click does not sort it.
    DBGridEh1->OnTitleClick = nullptr;
    // A double click on a row does the same as the toolbar action.
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLook, &QAction::triggered, this, &TJournalWindow::BtLookClick);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtClear, &QPushButton::clicked, this, &TJournalWindow::BtClearClick);
    ui::onEvent(Caculate, &QPushButton::clicked, this, [this] { CaculateClick(); });
    ResetPeriod();
    resize(900, 520);
}

// Runs from the first of the month to the session's business date, not the computer's date: for 15
// March it gives 1 to 15 March.
void TJournalWindow::ResetPeriod()
{
    const QDate today = core::Session().BusinessDate;
    DateFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTo->setDate(today);
}

QString TJournalWindow::PeriodCaption() const
{
    return QStringLiteral("日期: 从") + sys::dateToStr(DateFrom->date()) + QStringLiteral(" 到 ") +
           sys::dateToStr(DateTo->date());
}

// Closes before setting the SQL, so the call works whether or not the query was open, and the grid
// gets freshly read rows.
void TJournalWindow::openGrid()
{
    ADOQueryBill.close();
    ADOQueryBill.setSql(Journal.SelectSql(), Journal.SelectParams());
    ADOQueryBill.open();
}

// The grid's query stays closed while its table is refilled. When the computation throws, the grid
// is opened again before the message, so the window stays usable, and the exception goes no
// further.
void TJournalWindow::Build(const std::function<void()>& build)
{
    ADOQueryBill.close();
    try {
        build();
    } catch (const std::exception&) {
        openGrid();
        core::ShowInfo(QStringLiteral("统计失败,请重新统计！"));
        return;
    }
    openGrid();
}

// The journal is emptied before the grid is reopened, so that the old rows do not come back.
void TJournalWindow::BtClearClick()
{
    TMDIBaseQuery::BtClearClick();
    ResetPeriod();
    Journal.Clear();
    framework::ClearPicked(PartyEdit);
    openGrid();
}

void TJournalWindow::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // The opening and closing rows have no bill.
    const QString number = ADOQueryBill.fieldByName(QStringLiteral("FundBillNo")).asString();
    // RowOpensBill can also rule out a row that does carry a number.
    if (number.isEmpty() || !RowOpensBill()) return;
    framework::ViewBill(number, m_opening);
}

} // namespace ledgers
