// Shows the main window with a query window over a throw-away account set, as a user sees it
// after login: the result grid with its sum footer. Run from the staging or installation folder.

#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/bases/uBaseQuery.h"
#include "tools/demosupport/DemoSession.h"


namespace {

class TFrmStockDemo : public framework::TMDIBaseQuery {
public:
    // The object name is the same text that `fill` writes as ModuleCode, and ModuleTable leads
    // from there to the column rows of 'QryStockDemo'.
    TFrmStockDemo() { setObjectName(QStringLiteral("FrmStockDemo")); }
};

void fill(db::Connection& c)
{
    c.execute(QStringLiteral("insert into SystemModule values ('FrmStockDemo', '实时库存明细(分仓)')"));
    c.execute(QStringLiteral("insert into ModuleTable (ModuleCode, TableCode) values ('FrmStockDemo', 'QryStockDemo')"));
    const char* cols[][3] = {{"GoodsId", "商品编码", "90"}, {"GoodsName", "商品名称", "160"}, {"StorageNo", "仓库", "70"},
                             {"Quantity", "数量", "80"},    {"CostPrice", "成本价", "80"},    {"Sums", "金额", "100"}};
    // Each entry gives the column's code, caption and width in that order. The width is kept as
    // text and turned into a number here, and TableOrder counts from 1.
    for (int i = 0; i < 6; ++i)
        c.execute(QStringLiteral("insert into TableStructure (TableCode, ColumnsCode, ColumnsName, ColumnsLength, "
                                 "TableOrder) values ('QryStockDemo', :c, :n, :w, :o)"),
                  {{QStringLiteral(":c"), QString::fromLatin1(cols[i][0])}, {QStringLiteral(":n"), QString::fromUtf8(cols[i][1])},
                   {QStringLiteral(":w"), QString::fromLatin1(cols[i][2]).toInt()}, {QStringLiteral(":o"), i + 1}});
    // Seven names serve twenty goods through `i % 7`, so 01001, 01008 and 01015 share the first
    // one.
    const char* names[] = {"红富士苹果", "库尔勒香梨", "海南香蕉", "赣南脐橙", "烟台大樱桃", "新疆哈密瓜", "阳光玫瑰葡萄"};
    // Forty rows cover twenty goods in two storages: the first twenty go to "门市", the rest to
    // "总仓", so no pair of goods and storage repeats. For i = 25 the code is 01006, the quantity 5
    // + 75 % 17 = 12 and the price 2.5, which makes a CostSum of 30.
    for (int i = 0; i < 40; ++i)
        c.execute(QStringLiteral("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
                                 "(:g, :s, :q, :p, :q * :p)"),
                  {{QStringLiteral(":g"), QStringLiteral("01%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))},
                   {QStringLiteral(":s"), i < 20 ? QStringLiteral("门市") : QStringLiteral("总仓")},
                   {QStringLiteral(":q"), 5 + i * 3 % 17},
                   {QStringLiteral(":p"), 2.5 + i % 5}});
    // One stock row per goods item and storage.
    for (int i = 0; i < 20; ++i)
        c.execute(QStringLiteral("insert into Goods (Id, Name) values (:g, :n)"),
                  {{QStringLiteral(":g"), QStringLiteral("01%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                   {QStringLiteral(":n"), QString::fromUtf8(names[i % 7])}});
}

void open(core::TFrmMain&, const QString&)
{
    auto* query = core::ShowMdiChild<TFrmStockDemo>();
    query->DateCaption = QStringLiteral("日期: 从2026-12-01 到 2026-12-17");
    // The period is only text for the label; the query below has no date condition.
    query->LbCaption->setText(query->DateCaption);
    // The aliases GoodsName and Sums match the column codes written by `fill`. The left join keeps
    // a stock row even when its goods item is missing.
    query->RunQuery(QStringLiteral("select s.GoodsId, g.Name as GoodsName, s.StorageNo, s.Quantity, s.CostPrice, "
                                   "s.CostSum as Sums from GoodsStock s left join Goods g on g.Id = s.GoodsId"),
                    QStringLiteral(" order by s.GoodsId, s.StorageNo"));
    query->resize(760, 470);
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .open = open});
}
