// Shows the data grid's title facilities as a user meets them, over a throw-away account set: a
// window with a goods ledger whose titles group the purchase and sales columns under two-level
// bands. With the argument "menu" the title menu opens over the bands (as a right click on a
// title opens it); when the user then picks "数据图表", the chart dialog comes up with the goods
// as labels and the two amounts ticked, and after five seconds its bars are drawn. With "export"
// the export dialog opens instead. Run from the staging or installation folder.

#include "core/uDMData.h"
#include "core/uMain.h"
#include "library/controls/ImageList.h"
#include "library/controls/QvListBox.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/TitledColumns.h"
#include "library/grids/dialogs/FrmdbGridChart.h"
#include "library/print/export/FrmTranOut.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

void fill(db::Connection& c)
{
    const char* goods[] = {"红富士苹果", "库尔勒香梨", "海南香蕉", "赣南脐橙", "阳光玫瑰葡萄", "四川丑橘"};
    db::Transaction tx(c);
    db::Statement st(c, "INSERT INTO GsInOutDlt (Dates, BillNo, GoodsId, StorageNo, InQty, InSum, OutQty, OutSum) "
                        "VALUES (:d, :b, :g, '总仓', :q, :m, :oq, :om)");
    for (int i = 0; i < 6; ++i) {
        const double qty = (i * 7) % 23 + 10;
        const double price = 4.5 + i * 3.5;
        st.bind(":d", QStringLiteral("2024-03-%1").arg(i * 4 + 2, 2, 10, QLatin1Char('0')));
        st.bind(":b", QStringLiteral("JH24030%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        st.bind(":g", QString::fromUtf8(goods[i]));
        st.bind(":q", qty);
        st.bind(":m", qty * price);
        st.bind(":oq", qty - 3 - i);
        st.bind(":om", (qty - 3 - i) * price * 1.3);
        st.execute();
    }
    tx.commit();
}

struct LedgerWindow {
    QWidget widget;
    db::Query query;
    db::DataSource source{&query};
    qv::TQvDBGrid* grid = nullptr;

    explicit LedgerWindow(db::Connection* c) : query(c)
    {
        widget.setWindowTitle(QStringLiteral("进销明细"));
        query.setSql("SELECT BillNo, Dates, GoodsId, InQty, InSum, OutQty, OutSum FROM GsInOutDlt ORDER BY Id");
        query.open();
        for (const char* money : {"InSum", "OutSum"})
            query.fieldByName(QString::fromLatin1(money)).setDisplayFormat(QStringLiteral("0.00"));
        grid = new qv::TQvDBGrid(&widget);
        qv::AddTitledColumns(grid, {{"BillNo", "单据编号", 110},
                                    {"Dates", "日期", 84},
                                    {"GoodsId", "商品名称", 110},
                                    {"InQty", "进货_数量", 70},
                                    {"InSum", "进货_金额", 90},
                                    {"OutQty", "销售_数量", 70},
                                    {"OutSum", "销售_金额", 90}});
        for (const char* number : {"InQty", "InSum", "OutQty", "OutSum"})
            qv::FindGridColumn(grid, QString::fromLatin1(number))->SetAlignment(Qt::AlignRight);
        grid->SetFixedColor(QColor(242, 228, 185));
        grid->SetDataSource(&source);
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(grid);
    }
};

// The chart dialog, once it is up: the goods as labels, both amounts ticked, then drawn.
void fillChartWhenShown()
{
    QTimer::singleShot(500, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* chart = qobject_cast<qv::TFrmdbGridChart*>(w);
            if (!chart || !chart->isVisible()) continue;
            chart->lbx1X->setCurrentRow(2);
            for (int i = 0; i < chart->lbx1Y->count(); ++i)
                chart->lbx1Y->SetChecked(i, chart->lbx1Y->item(i)->text().endsWith(QStringLiteral("金额")));
            QTimer::singleShot(5000, chart, [chart] { chart->BtnOK1->click(); });
            return;
        }
        fillChartWhenShown();
    });
}

} // namespace

int main(int argc, char** argv)
{
    static std::unique_ptr<LedgerWindow> window;
    return demo::RunDemo(argc, argv, {.fill = fill, .open = [](core::TFrmMain& main, const QString& screen) {
        qv::RegisterGridExportDialog();
        window = std::make_unique<LedgerWindow>(&core::DMData()->ADOConnection1);
        QMdiSubWindow* sub = main.MdiArea->addSubWindow(&window->widget);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->resize(700, 360);
        sub->move(10, 10);
        sub->show();
        window->grid->setFocus();
        QTimer::singleShot(800, &window->widget, [screen] {
            qv::TQvDBGrid* grid = window->grid;
            if (screen == u"menu") {
                fillChartWhenShown();
                const QRect title = grid->CellRect(5, 0);
                grid->PopupTitleMenu(grid->viewport()->mapToGlobal(title.center()));
            } else if (screen == u"export") {
                qv::ShowExportDialog(grid);
            }
        });
    }});
}
