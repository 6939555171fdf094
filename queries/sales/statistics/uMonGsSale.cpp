/*
 * Lists goods with twelve monthly amounts and quantities and their totals, and charts the months
 * of the current item. The list runs as soon as the window is set up, since no dialog is
 * described. The chart does not use the list's wide rows: it runs a second query with one row per
 * month.
 */
#include "queries/sales/statistics/uMonGsSale.h"

#include "core/uDMData.h"
#include "framework/bases/uBaseCond.h"

#include <QAction>
#include <QLabel>

namespace queries {

namespace {

// "sum(<prefix>1) AS <prefix>1, ..., sum(<prefix>12) AS <prefix>12, sum(<prefix>1 + ... + <prefix>12)
// AS <prefix>hj".
QString MonthSums(const QString& prefix)
{
    // For the prefix OutQty this yields 13 columns, OutQty1 to OutQty12 and OutQtyhj, the last
    // summing the twelve added together.
    QStringList months, parts;
    for (int m = 1; m <= 12; ++m) {
        const QString column = prefix + QString::number(m);
        parts << QStringLiteral("sum(%1) AS %1").arg(column);
        months << column;
    }
    parts << QStringLiteral("sum(%1) AS %2hj").arg(months.join(QStringLiteral(" + ")), prefix);
    return parts.join(QStringLiteral(", "));
}

// Must give the same names as the aliases of MonthSums, because the footers find their columns by
// them.
QStringList MonthColumns(const QString& prefix)
{
    QStringList out;
    for (int m = 1; m <= 12; ++m) out << prefix + QString::number(m);
    return out << prefix + QStringLiteral("hj");
}

} // namespace

const framework::QueryDescription& TFrmMonGsSale::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription d;
        d.module = QStringLiteral("FrmMonGsSale");
        d.select = QStringLiteral("SELECT GoodsId, GoodsName, Model, Standard, Unit, ") + MonthSums(QStringLiteral("OutSum")) +
                   QStringLiteral(", ") + MonthSums(QStringLiteral("OutQty")) + QStringLiteral(" FROM QueryMonGsSale");
        d.groupBy = QStringLiteral("GoodsId, GoodsName, Model, Standard, Unit");
        d.orderBy = QStringLiteral("GoodsId");
        d.moreSums = MonthColumns(QStringLiteral("OutSum")) + MonthColumns(QStringLiteral("OutQty"));
        return d;
    }();
    return d;
}

// The label cMonth and the entries OutQty and OutSum are columns of ADOQuery1, not of the list, so
// the base class's chart handler would not fit here.
TFrmMonGsSale::TFrmMonGsSale(QWidget* parent)
    : TChartedStat(Description(), QStringLiteral("cMonth"),
                   {{QStringLiteral("数量"), QStringLiteral("OutQty")}, {QStringLiteral("金额"), QStringLiteral("OutSum")}},
                   parent),
      ADOQuery1(&core::DMData()->ADOConnection1)
{
    // With no conditions to choose, there is nothing for the query button to do.
    BtFind->setVisible(false);
    LbCaption->hide();
    resize(900, 520);
}

void TFrmMonGsSale::SetupForm()
{
    TChartedStat::SetupForm();
    RunFirstStatement();
}

void TFrmMonGsSale::BtChartClick()
{
    // The current row supplies the goods code, so an empty list has nothing to chart.
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const int year = QDate::currentDate().year();
    db::Condition where = db::Condition::equals(QStringLiteral("GoodsId"), ADOQueryBill.fieldByName(QStringLiteral("GoodsId")).value());
    where &= framework::TFrmBaseCond::PeriodCondition(QDate(year, 1, 1), QDate(year, 12, 31));
    QString sql = QStringLiteral("SELECT Month(Dates) AS cMonth, sum(Quantity) AS OutQty, sum(Sums) AS OutSum FROM QueryOutDlt");
    db::Params params;
    // The condition must be added before GROUP BY; its values go into params in the same step.
    db::Condition::appendWhere(&sql, &params, where);
    sql += QStringLiteral(" GROUP BY Month(Dates) ORDER BY Month(Dates)");
    // The query object is reused for each click, so the previous item's rows are closed before the
    // new statement is set.
    ADOQuery1.close();
    ADOQuery1.setSql(sql, params);
    ADOQuery1.open();
    ShowStatChart(this, ADOQuery1, m_chartLabel, m_chartEntries);
}

} // namespace queries
