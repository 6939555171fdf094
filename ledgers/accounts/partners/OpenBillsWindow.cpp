/*
 * Lists the bills of one partner side with their open amounts, under conditions entered on the
 * window itself. SetupForm sets the period and runs the first query; later BtFindClick turns the
 * edits into WhereText and captions, while RadioClick keeps WhereText and changes only the amount
 * test. All three end in runQuery, which builds the SQL and reopens ADOQueryBill, and BtLookClick
 * works on the current row of that result. Side is fixed at construction and decides the labels,
 * the queried source and the partner column.
 */
#include "ledgers/accounts/partners/OpenBillsWindow.h"

#include "bills/base/HeaderEdits.h"
#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "framework/pickers/uFindOperationer.h"
#include "ledgers/accounts/journals/MoneyJournal.h"
#include "ledgers/accounts/partners/PartnerEdits.h"
#include "ledgers/browsers/BillOpenings.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace ledgers {

// The base constructor has to run first, since Panel1, ToolBar1, LbCaption and DBGridEh1 used
// below come from it. m_opening is settled here from the side, so BtLookClick needs no side test
// of its own.
TOpenBillsWindow::TOpenBillsWindow(const framework::QueryDescription& description, DebtSide side, QWidget* parent)
    : TDescribedQuery(description, parent), Side(side),
      m_opening(OpeningOf(isClient(side) ? OpeningWindow::GetNot : OpeningWindow::PayNot))
{
    const bool client = isClient(side);
    auto* box = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    DateFrom = new ui::DateEdit(box);
    DateTo = new ui::DateEdit(box);
    EditPartner = framework::NewPickedEdit(box);
    SpeedButton1 = bills::PickerButton(box);
    EditSort = framework::NewPickedEdit(box);
    SpeedButton2 = bills::PickerButton(box);
    EditOperationer = framework::NewPickedEdit(box);
    SpeedButton3 = bills::PickerButton(box);
    Radio1 = new QRadioButton(QStringLiteral("全部"), box);
    Radio2 = new QRadioButton(client ? QStringLiteral("仅欠收") : QStringLiteral("仅欠付"), box);
    Radio3 = new QRadioButton(client ? QStringLiteral("仅已收") : QStringLiteral("仅已付"), box);
    // Radio2 stands for Choice::Open in chosen(). setChecked does not emit clicked, so setting it
    // runs no query.
    Radio2->setChecked(true);
    BitBtn1 = new QPushButton(QStringLiteral("查询"), box);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(client ? QStringLiteral("到限日期从:") : QStringLiteral("日期从:"), box), 0, 0);
    grid->addWidget(DateFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), box), 0, 2);
    grid->addWidget(DateTo, 0, 3);
    grid->addWidget(new QLabel(client ? QStringLiteral("客  户:") : QStringLiteral("供应商:"), box), 0, 4);
    grid->addLayout(bills::WithPickerButton(EditPartner, SpeedButton1), 0, 5);
    grid->addWidget(Radio1, 1, 0);
    grid->addWidget(Radio2, 1, 1);
    grid->addWidget(Radio3, 1, 2);
    grid->addWidget(new QLabel(client ? QStringLiteral("客户类别:") : QStringLiteral("供应商类别:"), box), 1, 4);
    grid->addLayout(bills::WithPickerButton(EditSort, SpeedButton2), 1, 5);
    grid->addWidget(new QLabel(client ? QStringLiteral("业务员：") : QStringLiteral("业务员:"), box), 0, 6);
    grid->addLayout(bills::WithPickerButton(EditOperationer, SpeedButton3), 0, 7);
    grid->addWidget(BitBtn1, 1, 7);
    // The cast is unchecked: Panel1 must carry a QHBoxLayout. Index 0 puts the conditions ahead of
    // whatever the base has laid out there.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, box);
    LbCaption->hide();
    // BitBtn1 in the box calls BtFindClick, so the base's own find control is hidden.
    BtFind->setVisible(false);
    BtLook = new QAction(QStringLiteral("查看单据"), ToolBar1);
    // Goes in before the third action. With fewer than three, value(2) gives null and insertAction
    // appends instead.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看单据"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLook, &QAction::triggered, this, &TOpenBillsWindow::BtLookClick);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    for (QRadioButton* r : {Radio1, Radio2, Radio3}) ui::onEvent(r, &QRadioButton::clicked, this, &TOpenBillsWindow::RadioClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TOpenBillsWindow::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TOpenBillsWindow::SpeedButton2Click);
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TOpenBillsWindow::SpeedButton3Click);
    // The salesman edit is left out on purpose of the rule: its condition can be combined with
    // either a partner or a category.
    MakeExclusive(EditPartner, EditSort);
    resize(900, 520);
}

QString TOpenBillsWindow::dateCaption() const
{
    return (isClient(Side) ? QStringLiteral("到限日期: 从") : QStringLiteral("日期: 从")) + sys::dateToStr(DateFrom->date()) +
           QStringLiteral(" 到 ") + sys::dateToStr(DateTo->date());
}

// The dates must be set before dateCaption and runQuery, which both read them from the edits.
// FirstQuery is passed although Radio2 is checked, because it omits the test on TotalSum: a row
// with amount 0 and 50 paid shows here as -50, but drops out once a choice from chosen() is used.
void TOpenBillsWindow::SetupForm()
{
    TDescribedQuery::SetupForm();
    DateFrom->setDate(core::Session().AcctSettings.StartDate);
    DateTo->setDate(core::Session().BusinessDate);
    DateCaption = dateCaption();
    runQuery(Choice::FirstQuery);
    EditPartner->setFocus();
}

// Rebuilds WhereText and CaptionText from nothing, so no condition of an earlier search survives.
// WhereText stays in place afterwards for RadioClick.
void TOpenBillsWindow::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    WhereText = db::WhereText();
    CaptionText.clear();
    const QString partnerColumn = isClient(Side) ? QStringLiteral("Client") : QStringLiteral("Supplier");
    const QString partnerText = EditPartner->text();
    const QString sortText = EditSort->text();
    const QString operatorText = EditOperationer->text();
    // The typed text is compared with both the partner column and Name, the picked Id with the
    // column alone, so a typed Id, a typed name and a picked partner can all match. The values
    // follow the order of the question marks. A category counts only when the partner edit is
    // empty.
    if (!partnerText.isEmpty())
        WhereText = db::Condition(QStringLiteral("(%1 = ? OR %1 = ? OR Name = ?)").arg(partnerColumn),
                                  {framework::PickedId(EditPartner), partnerText, partnerText});
    else if (!sortText.isEmpty())
        // A category typed without a pick matches every partner that has a category.
        WhereText = db::Condition::startsWith(QStringLiteral("SortCode"), framework::PickedId(EditSort));
    // Joined by AND, so it narrows the partner or category condition instead of replacing it.
    if (!operatorText.isEmpty())
        WhereText = WhereText && db::Condition(QStringLiteral("(Operationer = ? OR Operationer = ?)"),
                                               {framework::PickedId(EditOperationer), operatorText});
    DateCaption = dateCaption() + u' ';
    if (isClient(Side)) {
        if (!partnerText.isEmpty()) CaptionText = QStringLiteral("客户:") + partnerText + u' ';
        if (!sortText.isEmpty()) CaptionText += QStringLiteral(" 客户类别:") + sortText + u' ';
    } else {
        if (!partnerText.isEmpty()) CaptionText = QStringLiteral("供应商:") + partnerText + QStringLiteral("  ");
        if (!sortText.isEmpty()) CaptionText += QStringLiteral("供应商类别:") + sortText;
    }
    // The payables window names the salesman as the receivables window does.
    if (!operatorText.isEmpty()) CaptionText += QStringLiteral("业务员:") + operatorText;
    runQuery(chosen());
}

// Radio1 and Radio3 are tested by name; anything else, including Radio2, means Open.
TOpenBillsWindow::Choice TOpenBillsWindow::chosen() const
{
    return Radio1->isChecked() ? Choice::All : Radio3->isChecked() ? Choice::Settled : Choice::Open;
}

// WhereText still holds what the last BtFindClick built, so partner, category or salesman text
// entered since then has no effect yet. The dates are different: runQuery reads them from the
// edits each time.
void TOpenBillsWindow::RadioClick()
{
    runQuery(chosen());
}

// Builds and opens the statement for one choice. The rounded expression in open serves both as the
// NotPaySum column and as the test below, so the figure shown and the filter agree.
void TOpenBillsWindow::runQuery(Choice choice)
{
    // What is still open, to the amount decimals of the set.
    const QString open = QStringLiteral("RoundEven(TotalSum - DecSum - PaySum, %1)")
                             .arg(core::Session().AcctSettings.SumDeci);
    QString sql = QStringLiteral("SELECT BillNo, Dates, Name, TotalSum, DecSum, PaySum, %1 AS NotPaySum FROM %2 "
                                 "WHERE Dates >= :StartDate AND Dates < :AfterEnd")
                      .arg(open, isClient(Side) ? QStringLiteral("QueryGetNot") : QStringLiteral("QueryPayNot"));
    // With two decimals, an amount of 100, a discount of 5 and 95 paid leave 0: Settled lists the
    // bill, Open and FirstQuery leave it out. With 90 paid, 5 stays open and the lists swap. All
    // looks at TotalSum alone and takes both.
    switch (choice) {
    case Choice::FirstQuery: sql += QStringLiteral(" AND %1 <> 0").arg(open); break;
    case Choice::All: sql += QStringLiteral(" AND TotalSum <> 0"); break;
    case Choice::Open: sql += QStringLiteral(" AND TotalSum <> 0 AND %1 <> 0").arg(open); break;
    case Choice::Settled: sql += QStringLiteral(" AND TotalSum <> 0 AND %1 = 0").arg(open); break;
    }
    // The period values go into params first, as their placeholders come first in the SQL;
    // appendWhere then adds the text and values of WhereText to the WHERE already there. ORDER BY
    // has to be added after that, or the conditions would land behind it.
    db::Params params = JournalPeriodParams(DateFrom->date(), DateTo->date());
    db::Condition::appendWhere(&sql, &params, WhereText, true);
    sql += QStringLiteral(" ORDER BY Dates, BillNo, %1").arg(isClient(Side) ? QStringLiteral("Client") : QStringLiteral("Supplier"));
    // The old result is closed before its SQL is replaced, and SortField is emptied because the
    // new statement brings its own order.
    ADOQueryBill.close();
    SortField.clear();
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
}

// Reached from the toolbar action and from a double click on the grid, so it has to cope with a
// query that is closed or has no rows.
void TOpenBillsWindow::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const QString number = ADOQueryBill.fieldByName(QStringLiteral("BillNo")).asString();
    // The opening-debt row is no bill.
    if (number == QStringLiteral("期初欠收") || number == QStringLiteral("期初欠付")) return;
    framework::ViewBill(number, m_opening);
}

// Side decides whether PickPartner offers clients or suppliers, so one handler serves both kinds
// of window.
void TOpenBillsWindow::SpeedButton1Click()
{
    PickPartner(this, Side, EditPartner);
}

void TOpenBillsWindow::SpeedButton2Click()
{
    PickPartnerCategory(this, EditSort);
}

// Only the salesman edit is filled; the partner and category entries stay as they are.
void TOpenBillsWindow::SpeedButton3Click()
{
    framework::PickInto<framework::TFrmFindOperationer>(this, EditOperationer, framework::PickShows::Name);
}

} // namespace ledgers
