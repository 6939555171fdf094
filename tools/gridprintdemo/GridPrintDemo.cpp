// Shows the grid printing as a user meets it, over a throw-away account set: a window with the
// goods ledger in the library's data grid, wider than a landscape page, and its print preview,
// whose columns run over three span pages with the page numbers counted per span. With the
// argument "print" the preview's print dialog opens as well. Run from the staging or
// installation folder.

#include "core/uDMData.h"
#include "core/uMain.h"
#include "library/grids/QvDBGrid.h"
#include "library/print/preview/FrmNetScapePreview.h"
#include "library/print/engine/QvPrintGrid.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Appearance.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// Writes 70 ledger rows in one transaction, three to a day, so the dates end on 24 March. Every
// fourth row is a sale, the others are receipts.
void fill(db::Connection& c)
{
    const char* storages[] = {"总仓", "门市", "二仓"};
    const char* goods[] = {"红富士苹果", "库尔勒香梨", "海南香蕉", "赣南脐橙", "阳光玫瑰葡萄", "四川丑橘"};
    db::Transaction tx(c);
    db::Statement st(c, "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InSum, "
                        "OutQty, OutPrice, OutSum, ItemIndex, Brief) VALUES (:d, :b, :o, :g, :s, :q, :p, :m, :oq, "
                        ":op, :om, :i, :r)");
    for (int i = 0; i < 70; ++i) {
        const double qty = (i * 7) % 23 + 1;
        const double price = 4.5 + (i % 9) * 3.5;
        // A row fills either the in or the out columns and puts zeros in the others, so the two
        // sets of totals stay apart. Row 3 is a sale: quantity 21 % 23 + 1 = 22, cost 4.5 + 3 *
        // 3.5 = 15, sale price 15 * 1.3 = 19.5, amount 429.
        const bool out = i % 4 == 3;
        st.bind(":d", QStringLiteral("2024-03-%1").arg(i / 3 + 1, 2, 10, QLatin1Char('0')));
        // The number counts on through both kinds, so each row is a bill of its own: JH2403010003
        // is followed by XS2403010004.
        st.bind(":b", (out ? QStringLiteral("XS240301") : QStringLiteral("JH240301")) +
                          QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        st.bind(":o", out ? QStringLiteral("销售出仓") : QStringLiteral("进货入仓"));
        st.bind(":g", QString::fromUtf8(goods[i % 6]));
        st.bind(":s", QString::fromUtf8(storages[i % 3]));
        st.bind(":q", out ? 0.0 : qty);
        st.bind(":p", out ? 0.0 : price);
        st.bind(":m", out ? 0.0 : qty * price);
        st.bind(":oq", out ? qty : 0.0);
        st.bind(":op", out ? price * 1.3 : 0.0);
        st.bind(":om", out ? qty * price * 1.3 : 0.0);
        st.bind(":i", i % 4 + 1);
        st.bind(":r", i % 6 == 0 ? QStringLiteral("含运费") : QString());
        st.execute();
    }
    tx.commit();
}

// The ledger window: the grid and what prints it.
struct LedgerWindow {
    // The order of the members matters: source takes the address of query and printer that of
    // widget, so each must come after what it points to. They are destroyed in reverse, the
    // printer before the widget.
    QWidget widget;
    db::Query query;
    db::DataSource source{&query};
    // Owned by widget as its Qt parent; this pointer does not delete it.
    qv::TQvDBGrid* grid = nullptr;
    qv::TQvPrintGrid printer;

    explicit LedgerWindow(db::Connection* c) : query(c), printer(&widget)
    {
        widget.setWindowTitle(QStringLiteral("商品明细帐"));
        query.setSql("SELECT Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InSum, OutQty, OutPrice, "
                     "OutSum, ItemIndex, Brief FROM GsInOutDlt ORDER BY Id");
        query.open();
        // Set after the query is open, on the fields of its result. Prices and amounts get two
        // decimals; quantities keep their default format.
        for (const char* money : {"Inprice", "InSum", "OutPrice", "OutSum"})
            query.fieldByName(QString::fromLatin1(money)).setDisplayFormat(QStringLiteral("0.00"));
        grid = new qv::TQvDBGrid(&widget);
        // The widths add up to 1288, which is what makes the print run over several pages across.
        // Narrower columns may no longer show the span pages.
        const struct {
            const char* field;
            const char* title;
            int width;
            Qt::Alignment alignment;
        } columns[] = {
            {"BillNo", "单据编号", 120, Qt::AlignLeft},   {"Dates", "日期", 84, Qt::AlignHCenter},
            {"OpType", "业务类型", 80, Qt::AlignLeft},    {"GoodsId", "商品名称", 120, Qt::AlignLeft},
            {"StorageNo", "仓库", 64, Qt::AlignLeft},     {"InQty", "入库数量", 80, Qt::AlignRight},
            {"Inprice", "入库单价", 80, Qt::AlignRight},  {"InSum", "入库金额", 100, Qt::AlignRight},
            {"OutQty", "出库数量", 80, Qt::AlignRight},   {"OutPrice", "出库单价", 80, Qt::AlignRight},
            {"OutSum", "出库金额", 100, Qt::AlignRight},  {"ItemIndex", "行号", 60, Qt::AlignHCenter},
            {"Brief", "摘要", 240, Qt::AlignLeft},
        };
        for (const auto& c : columns) {
            qv::TQvColumn* col = grid->Columns()->Add();
            col->SetFieldName(QString::fromLatin1(c.field));
            col->Title()->SetCaption(QString::fromUtf8(c.title));
            col->Title()->SetAlignment(Qt::AlignHCenter);
            col->SetWidth(c.width);
            col->SetAlignment(c.alignment);
        }
        grid->SetFixedColor(QColor(242, 228, 185));
        grid->SetDataSource(&source);
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(grid);

        printer.SetDBGrid(grid);
        printer.FixedCols = 1;
        printer.FixedColor = QColor(242, 228, 185);
        printer.AutoPageVertToHorz = false;
        // The 70 rows of fill need three pages down at this setting: 25, 25 and 20.
        printer.RowsPerPage = 25;
        printer.PageTitle1 = QStringLiteral("演示商贸有限公司");
        printer.PageTitle2 = QStringLiteral("商品明细帐");
        printer.PageHeadExpr = QStringList{QStringLiteral("'打印日期: 2024-03-31' >> '共 '+SPANPAGECOUNT+' 拼页'")};
        // Each entry pairs a field with the heading it stands under. The three fields of a group
        // are neighbours in the grid, as a shared heading needs.
        printer.TitleGroup = QStringList{QStringLiteral("InQty,入库"), QStringLiteral("Inprice,入库"),
                                         QStringLiteral("InSum,入库"), QStringLiteral("OutQty,出库"),
                                         QStringLiteral("OutPrice,出库"), QStringLiteral("OutSum,出库")};
        // Each entry pairs a field with the expression printed in its total. Quoted text stands
        // for itself, so the bill number column carries the label; amounts are formatted to the
        // two decimals the grid shows. Prices have no entry, since their sum would mean nothing.
        printer.SumTotalColumn = QStringList{QStringLiteral("BillNo,'合计'"), QStringLiteral("InQty,SUM(InQty)"),
                                             QStringLiteral("InSum,FORMATFLOAT('0.00',SUM(InSum))"),
                                             QStringLiteral("OutQty,SUM(OutQty)"),
                                             QStringLiteral("OutSum,FORMATFLOAT('0.00',SUM(OutSum))")};
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Kept outside the callback because that returns before the event loop starts, while the
    // timers and the user still need the window.
    static std::unique_ptr<LedgerWindow> window;
    return demo::RunDemo(argc, argv, {.fill = fill, .open = [](core::TFrmMain& main, const QString& screen) {
        window = std::make_unique<LedgerWindow>(&core::DMData()->ADOConnection1);
        QMdiSubWindow* sub = main.MdiArea->addSubWindow(&window->widget);
        // The widget is a member of LedgerWindow, not a heap object of its own. If closing deleted
        // the subwindow, it would delete its child widget too, which LedgerWindow destroys itself.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->resize(1000, 520);
        sub->move(10, 10);
        sub->show();
        // The delay lets the event loop show the ledger before the preview comes up over it.
        QTimer::singleShot(800, &window->widget, [screen] {
            if (screen == u"print")
                QTimer::singleShot(9000, [] {
                    // The preview window is not handed out here, so it is looked up by class among
                    // the top-level widgets; without one nothing is clicked.
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* preview = qobject_cast<qv::TfrmNetScapePreview*>(w)) preview->btnPrint->click();
                });
            window->printer.PreviewOrPrint(true);
        });
    }});
}
