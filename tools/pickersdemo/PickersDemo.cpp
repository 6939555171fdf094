// Shows the pickers as a clerk meets them, over a throw-away account set with goods, suppliers,
// storages and stock. Run from the staging or installation folder:
//   pickersdemo supplier   the goods list with the goods dialog of its first item open; its
//                          supplier button (or F5 in the supplier box) opens the supplier picker
//   pickersdemo goods      the bill-line goods picker as a purchase bill opens it, storage 01
// See tools/screenshot-pickers.steps.

#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/FrameworkMenu.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/categories/CategoryTree.h"
#include "framework/pickers/uFindGoodsA.h"
#include "platform/ui/DialogService.h"
#include "tools/demosupport/DemoSession.h"

#include <QTimer>

namespace
{

// Builds the data in dependency order: category keys first, then suppliers and goods that store
// those keys, then stock rows that name goods and storages. The result of each CategoryTree::add
// supplies the SortCode values, so the inserts cannot run before the trees are filled.
void fill(db::Connection& c)
{
    framework::CategoryTree tree(c, framework::CategoryKind::Goods);
    const QString drinks = tree.add(QStringLiteral("00"), QStringLiteral("饮料")).key;
    // Tea hangs under drinks, not under the root "00", so the key of drinks has to be in hand
    // first. It gives the goods tree a second level.
    const QString tea = tree.add(drinks, QStringLiteral("茶饮")).key;
    const QString snacks = tree.add(QStringLiteral("00"), QStringLiteral("休闲食品")).key;
    // Suppliers are sorted by a separate tree of kind Client; its keys must not be mixed with the
    // goods keys above.
    framework::CategoryTree partners(c, framework::CategoryKind::Client);
    const QString east = partners.add(QStringLiteral("00"), QStringLiteral("华东供应商")).key;
    const QString south = partners.add(QStringLiteral("00"), QStringLiteral("华南供应商")).key;
    const QString north = partners.add(QStringLiteral("00"), QStringLiteral("华北供应商")).key;
    const struct {
        const char *id, *name, *py, *contact, *tel, *addr;
        int region; // 0 east, 1 south, 2 north
    } suppliers[] = {
        {"GYS001", "杭州西湖茶业有限公司", "HZXHCYYXGS", "王建国", "0571-87651234", "杭州市西湖区龙井路18号", 0},
        {"GYS002", "福建安溪铁观音合作社", "FJAXTGYHZS", "林美玲", "0595-23456789", "泉州市安溪县城厢镇", 1},
        {"GYS003", "上海百联食品批发部", "SHBLSPPFB", "陈志强", "021-63218888", "上海市黄浦区南京东路100号", 0},
        {"GYS004", "广州珠江饮料厂", "GZZJYLC", "黄丽华", "020-83337777", "广州市海珠区新港中路", 1},
        {"GYS005", "云南普洱茶厂", "YNPECC", "李春生", "0879-2123456", "普洱市思茅区茶城大道", 1},
        {"GYS006", "北京稻香村食品", "BJDXCSP", "张秀英", "010-64015566", "北京市东城区东四北大街", 2},
    };
    // Indexed by the region number of a supplier row, so the order must stay east, south, north.
    // Region 1 of GYS002, for example, picks the key of 华南供应商.
    const QString regions[] = {east, south, north};
    // Runs parallel to the keys above. The name is written to SortName beside the key, so a
    // category renamed in the tree must be renamed here too.
    const QString regionNames[] = {QStringLiteral("华东供应商"), QStringLiteral("华南供应商"), QStringLiteral("华北供应商")};
    for (const auto& s : suppliers)
        c.execute(QStringLiteral("INSERT INTO Client (Id, Name, PY, Contact, Tel, Addr, IsSupplier, SortCode, SortName) "
                                 "VALUES (:id, :n, :py, :c, :t, :a, 1, :sort, :sortn)"),
                  {{QStringLiteral(":id"), QString::fromLatin1(s.id)}, {QStringLiteral(":n"), QString::fromUtf8(s.name)},
                   {QStringLiteral(":py"), QString::fromLatin1(s.py)}, {QStringLiteral(":c"), QString::fromUtf8(s.contact)},
                   {QStringLiteral(":t"), QString::fromLatin1(s.tel)}, {QStringLiteral(":a"), QString::fromUtf8(s.addr)},
                   {QStringLiteral(":sort"), regions[s.region]}, {QStringLiteral(":sortn"), regionNames[s.region]}});
    // The stock loop below builds its storage numbers as 01 to 03, so these three ids must match
    // them.
    c.execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('01', '总仓'), ('02', '门市'), ('03', '城东仓')"));
    // Supplier id and name are both written out per goods row and nothing here looks them up, so a
    // change in the supplier table has to be repeated in these rows.
    const struct {
        const char *id, *name, *py, *model, *standard, *unit, *factory, *sup, *supName, *pos;
        int sort; // 0 tea, 1 drinks, 2 snacks
    } goods[] = {
        {"SP0001", "西湖龙井茶", "XHLJC", "特级", "250g", "盒", "杭州", "GYS001", "杭州西湖茶业有限公司", "A-01", 0},
        {"SP0002", "黄山毛峰茶", "HSMFC", "一级", "250g", "盒", "黄山", "GYS001", "杭州西湖茶业有限公司", "A-02", 0},
        {"SP0003", "安溪铁观音", "AXTGY", "浓香型", "500g", "罐", "安溪", "GYS002", "福建安溪铁观音合作社", "A-03", 0},
        {"SP0004", "红茶(祁门红茶)", "HCQMHC", "特级", "200g", "盒", "祁门", "GYS001", "杭州西湖茶业有限公司", "A-04", 0},
        {"SP0005", "云南普洱熟茶饼", "YNPESCB", "七子饼", "357g", "饼", "普洱", "GYS005", "云南普洱茶厂", "A-05", 0},
        {"SP0006", "正山小种红茶", "ZSXZHC", "一级", "250g", "盒", "武夷山", "GYS002", "福建安溪铁观音合作社", "A-06", 0},
        {"SP0007", "茉莉花茶", "MLHC", "特级", "100g", "袋", "福州", "GYS002", "福建安溪铁观音合作社", "A-07", 0},
        {"SP0008", "冰红茶", "BHC", "PET瓶", "500ml", "瓶", "广州", "GYS004", "广州珠江饮料厂", "B-01", 1},
        {"SP0009", "绿茶饮料", "LCYL", "PET瓶", "500ml", "瓶", "广州", "GYS004", "广州珠江饮料厂", "B-02", 1},
        {"SP0010", "矿泉水", "KQS", "PET瓶", "550ml", "瓶", "广州", "GYS004", "广州珠江饮料厂", "B-03", 1},
        {"SP0011", "橙汁", "CZ", "利乐包", "1L", "盒", "上海", "GYS003", "上海百联食品批发部", "B-04", 1},
        {"SP0012", "奶茶(原味)", "NCYW", "杯装", "80g", "杯", "上海", "GYS003", "上海百联食品批发部", "B-05", 1},
        {"SP0013", "红茶味饼干", "HCWBG", "袋装", "200g", "袋", "北京", "GYS006", "北京稻香村食品", "C-01", 2},
        {"SP0014", "牛舌饼", "NSB", "盒装", "400g", "盒", "北京", "GYS006", "北京稻香村食品", "C-02", 2},
        {"SP0015", "核桃酥", "HTS", "盒装", "300g", "盒", "北京", "GYS006", "北京稻香村食品", "C-03", 2},
    };
    // Indexed by the sort number of a goods row. Sort 0 is the nested tea category and sort 1 its
    // parent, so SP0001 is filed under 茶饮 and SP0008 directly under 饮料.
    const QString sorts[] = {tea, drinks, snacks};
    const QString sortNames[] = {QStringLiteral("茶饮"), QStringLiteral("饮料"), QStringLiteral("休闲食品")};
    // Zero-based row number; price and stock both derive from it, so reordering the goods changes
    // their figures.
    int i = 0;
    for (const auto& g : goods) {
        // The purchase price climbs by 7 per row from 10: SP0001 costs 10, SP0002 17 and SP0015,
        // with i = 14, 108.
        c.execute(QStringLiteral("INSERT INTO Goods (Id, Name, PY, Model, Standard, Unit, Factory, Supplier, "
                                 "SupplierName, Positions, SortCode, SortName, InPrice) VALUES "
                                 "(:id, :n, :py, :m, :s, :u, :f, :sup, :supn, :pos, :sort, :sortn, :p)"),
                  {{QStringLiteral(":id"), QString::fromLatin1(g.id)}, {QStringLiteral(":n"), QString::fromUtf8(g.name)},
                   {QStringLiteral(":py"), QString::fromLatin1(g.py)}, {QStringLiteral(":m"), QString::fromUtf8(g.model)},
                   {QStringLiteral(":s"), QString::fromLatin1(g.standard)}, {QStringLiteral(":u"), QString::fromUtf8(g.unit)},
                   {QStringLiteral(":f"), QString::fromUtf8(g.factory)}, {QStringLiteral(":sup"), QString::fromLatin1(g.sup)},
                   {QStringLiteral(":supn"), QString::fromUtf8(g.supName)}, {QStringLiteral(":pos"), QString::fromLatin1(g.pos)},
                   {QStringLiteral(":sort"), sorts[g.sort]}, {QStringLiteral(":sortn"), sortNames[g.sort]},
                   {QStringLiteral(":p"), 10.0 + 7 * i}});
        // Each goods gets a stock row in two of the three storages. With i = 0 storage 03 is
        // skipped, with i = 1 storage 02, with i = 2 storage 01, so SP0003 has no row in the
        // storage the goods picker opens on. Quantities stay within 5 to 64: SP0001 has 5 in 01
        // and 18 in 02, and SP0010 wraps round in 01, 63 % 60 + 5 = 8.
        for (int s = 0; s < 3; ++s)
            if ((i + s) % 3 != 2)
                c.execute(QStringLiteral("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES (:g, :s, :q)"),
                          {{QStringLiteral(":g"), QString::fromLatin1(g.id)},
                           {QStringLiteral(":s"), QStringLiteral("0%1").arg(s + 1)},
                           {QStringLiteral(":q"), double((i * 7 + s * 13) % 60 + 5)}});
        ++i;
    }
}

// Both branches put their dialog off by half a second through a timer, so that this function
// returns before a dialog comes up. Whatever word is given other than "supplier", or none, leads
// to the goods picker.
void open(core::TFrmMain& main, const QString& what)
{
    if (what == u"supplier") {
        auto* list = core::ShowMdiChild<framework::TFrmGoodsData>();
        // The list is the timer's context object, so if it is destroyed within the half second the
        // click is dropped instead of reaching a dead pointer.
        QTimer::singleShot(500, list, [list] { list->BtEditClick(); });
        return;
    }
    // The picker lives on the lambda's stack although main is its parent, so it is gone when the
    // lambda ends. Mode, caller and storage are set before exec, since they describe the bill line
    // it is opened for.
    QTimer::singleShot(500, &main, [&main] {
        framework::TFrmFindGoodsA picker(&main);
        picker.PickMode = 0;
        picker.CallerModule = QStringLiteral("FrmBillIn");
        picker.StorageNo = QStringLiteral("01");
        ui::DialogService::exec(&picker);
    });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv,
                         {.fill = fill, .wire = framework::WireMainWindow, .open = open});
}
