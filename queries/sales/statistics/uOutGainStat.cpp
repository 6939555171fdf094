/*
 * Sums income, costs and expenses from QuerySaletj per client or per clerk and works out the gain
 * and its rate in SQL. The radio buttons choose between two descriptions that differ in their
 * grouping columns, and a switch changes the grid layout before it queries again. Opening the
 * window, the query button and the switch all end in QueryPanel, which turns the panel into
 * WhereText and captions and runs the statement. A double click or the detail action passes the
 * current row's code to the movements window.
 */
#include "queries/sales/statistics/uOutGainStat.h"

#include "core/uFunction.h"
#include "framework/bases/QueryConditions.h"
#include "framework/bases/uBaseCond.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"
#include "queries/sales/statistics/uOutGainStatDlt.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace queries {

namespace cond = framework::conditions;

namespace {

// The eight columns after the grouping, in the layout's order.
QString ProfitSums()
{
    // One expression serves both GainSum and GainRate, so the two cannot drift apart. Net sales
    // 1000, cost 700, other income 50, expenses 100, other payments 20 and an adjustment of 10
    // give 1000 - 700 + 50 - 100 - 20 + 10 = 240, a rate of 24.
    const QString gain = QStringLiteral("sum(OutSum1 - OutTsum1 - CostSum1 + OtherGetSum1 - FareSum1 - OtherPaySum1 + tzGetSum1)");
    // NULLIF turns net sales that round to 0 at four places into NULL, so nothing is divided by
    // zero, and COALESCE then shows a rate of 0. Net sales of 0.00004 count as zero here.
    return QStringLiteral("sum(OutSum1 - OutTsum1) AS OutSum, sum(CostSum1) AS CostSum, sum(FareSum1) AS FareSum, "
                          "sum(OtherGetSum1) AS OtherGetSum, sum(OtherPaySum1) AS OtherPaysum, sum(tzGetSum1) AS tzGetSum, ") +
           gain + QStringLiteral(" AS GainSum, COALESCE(RoundEven(") + gain +
           QStringLiteral(" / NULLIF(RoundEven(sum(OutSum1 - OutTsum1), 4), 0) * 100, 2), 0) AS GainRate");
}

framework::QueryDescription Grouped(const char* code, const char* name)
{
    framework::QueryDescription d;
    d.module = QStringLiteral("FrmOutGainStat");
    // One string feeds SELECT, GROUP BY and ORDER BY, which keeps the plain columns and the
    // grouping equal, as grouped SQL requires. "Client, ClientName" groups by both, so a code that
    // occurs under two names gives two rows.
    const QString group = QString::fromLatin1(code) + QStringLiteral(", ") + QString::fromLatin1(name);
    d.select = QStringLiteral("SELECT ") + group + QStringLiteral(", ") + ProfitSums() + QStringLiteral(" FROM QuerySaletj");
    d.groupBy = group;
    d.orderBy = group;
    // GainRate stays out of this list, because the rates of separate rows do not add up to a rate.
    d.moreSums = {QStringLiteral("CostSum"), QStringLiteral("FareSum"), QStringLiteral("OtherGetSum"),
                  QStringLiteral("OtherPaysum"), QStringLiteral("tzGetSum"), QStringLiteral("GainSum")};
    return d;
}

QString PeriodCaption(const QDate& from, const QDate& to)
{
    return QStringLiteral("日期: 从") + sys::dateToStr(from) + QStringLiteral(" 到 ") + sys::dateToStr(to);
}

} // namespace

const framework::QueryDescription& TFrmOutGainStat::Description()
{
    static const framework::QueryDescription d = Grouped("Client", "ClientName");
    return d;
}

const framework::QueryDescription& TFrmOutGainStat::StaffDescription()
{
    static const framework::QueryDescription d = Grouped("Clerk", "ClerkName");
    return d;
}

TFrmOutGainStat::TFrmOutGainStat(QWidget* parent) : TDescribedQuery(Description(), parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    auto* grid = new QGridLayout(GroupBox1);
    DateFrom = new ui::DateEdit(GroupBox1);
    DateTo = new ui::DateEdit(GroupBox1);
    EditClient = new QLineEdit(GroupBox1);
    EditOperationer = new QLineEdit(GroupBox1);
    BtFind1 = new QPushButton(QStringLiteral("查询"), GroupBox1);
    Rb1 = new QRadioButton(QStringLiteral("按客户统计"), GroupBox1);
    Rb2 = new QRadioButton(QStringLiteral("按员工统计"), GroupBox1);
    // Checked before the toggled handlers are connected below, so building the window starts no
    // query.
    Rb1->setChecked(true);
    grid->addWidget(new QLabel(QStringLiteral("到限日期从:"), GroupBox1), 0, 0);
    grid->addWidget(DateFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), GroupBox1), 0, 2);
    grid->addWidget(DateTo, 0, 3);
    grid->addWidget(Rb1, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("客  户:"), GroupBox1), 1, 0);
    grid->addWidget(EditClient, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务员："), GroupBox1), 1, 2);
    grid->addWidget(EditOperationer, 1, 3);
    grid->addWidget(Rb2, 1, 4);
    grid->addWidget(BtFind1, 0, 5, 2, 1);
    // The cast relies on Panel1 having a QHBoxLayout; with another layout type this line would be
    // undefined behaviour.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, GroupBox1);

    BtFind->setVisible(false);
    BtLook = new QAction(QStringLiteral("查看明细"), ToolBar1);
    // The new action goes before the third one. With fewer than three actions value(2) is null,
    // and insertAction then appends.
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细"));
    ui::onEvent(BtLook, &QAction::triggered, this, &TFrmOutGainStat::DBGridEh1DblClick);
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { DBGridEh1DblClick(); }); };
    ui::onEvent(BtFind1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    // A switch makes both buttons emit toggled, one going off and one going on. Acting on the one
    // going on runs the query once instead of twice.
    for (QRadioButton* r : {Rb1, Rb2})
        ui::onEvent(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on) Rb1Click();
        });
    resize(900, 520);
}

const framework::QueryDescription& TFrmOutGainStat::StatementDescription() const
{
    // The base constructor was given the client description; this override follows the switch as
    // it stands at the call.
    return Rb2->isChecked() ? StaffDescription() : Description();
}

void TFrmOutGainStat::SetupForm()
{
    TDescribedQuery::SetupForm();
    // Both dates must be set before QueryPanel reads them. QueryPanel is called directly, so the
    // base BtFindClick takes no part in the opening query.
    DateFrom->setDate(core::Session().AcctSettings.StartDate);
    DateTo->setDate(core::Session().BusinessDate);
    QueryPanel();
}

void TFrmOutGainStat::BtFindClick()
{
    // Comes first so that an exception thrown here keeps QueryPanel from running.
    TMDIBaseQuery::BtFindClick();
    QueryPanel();
}

void TFrmOutGainStat::QueryPanel()
{
    const QDate from = DateFrom->date(), to = DateTo->date();
    db::Condition where = framework::TFrmBaseCond::PeriodCondition(from, to);
    // No picker fills these edits: the typed text alone, against the code and the name.
    where &= cond::PickedOrTyped(QStringLiteral("Client"), QString(), EditClient->text(), QStringLiteral("ClientName"));
    where &= cond::PickedOrTyped(QStringLiteral("Clerk"), QString(), EditOperationer->text(), QStringLiteral("ClerkName"));
    // RunFirstStatement takes no arguments, so the condition and captions reach it through members
    // and must be set before the call.
    WhereText = where;
    DateCaption = PeriodCaption(from, to);
    CaptionText.clear();
    cond::AddCaption(CaptionText, QStringLiteral("客户:"), EditClient->text(), QString());
    cond::AddCaption(CaptionText, QStringLiteral("业务员:"), EditOperationer->text(), QString());
    // The label shows the period; the client and salesman texts are kept apart in CaptionText.
    LbCaption->setText(DateCaption);
    RunFirstStatement();
}

void TFrmOutGainStat::Rb1Click()
{
    // The layout code and the summed columns must both match the new grouping before BuildColumns
    // runs, and the columns must stand before the query fills them.
    TableCode = Rb2->isChecked() ? QStringLiteral("QryOutGainStat2") : QStringLiteral("QryOutGainStat");
    MoreSummedColumns = StatementDescription().moreSums;
    BuildColumns();
    BtFindClick();
}

void TFrmOutGainStat::DBGridEh1DblClick()
{
    // The column serves twice, as the field read from the current row and as the filter of the
    // detail. A switch queries again at once, so the rows on show carry the field the checked
    // button implies.
    const bool byClient = !Rb2->isChecked();
    const QString column = byClient ? QStringLiteral("Client") : QStringLiteral("Clerk");
    // An empty result still opens the detail, over an empty code.
    QString code;
    if (ADOQueryBill.isActive() && !ADOQueryBill.isEmpty()) code = ADOQueryBill.fieldByName(column).asString();
    QString caption = PeriodCaption(DateFrom->date(), DateTo->date());
    // The caption names one typed filter at most, the client before the salesman. This is text for
    // display; the detail is filtered by the dates and the row's code.
    if (!EditClient->text().isEmpty()) caption += QStringLiteral("   客户:") + EditClient->text();
    else if (!EditOperationer->text().isEmpty()) caption += QStringLiteral("   员工:") + EditOperationer->text();
    auto* detail = core::ShowMdiChild<TFrmOutGainStatDlt>();
    detail->ShowMovements(DateFrom->date(), DateTo->date(), column, code, caption);
}

} // namespace queries
