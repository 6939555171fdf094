// The goods pickers' typed search over 50,000 goods stocked in 20 storages: for each search mode
// a clerk's typing (every prefix of a few words, a rare text and a text that matches nothing) is
// replayed in the filter edit of the shown picker, each change running the query, filling the
// list and painting it. Prints the milliseconds per search (the best of five runs of each), mean
// and worst, per mode and picker, and the worst time the GUI thread itself spent on a search (what
// a search costs when the machine has nothing else to do).

#include "bench/support/BenchInstallation.h"
#include "core/AccountSets.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindGoodsA.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <ctime>
#include <cstdio>

namespace
{

constexpr int Goods = 50000;
constexpr int Storages = 20;

const char* const Brands[] = {"康师傅", "统一", "农夫", "娃哈哈", "雀巢", "蒙牛", "伊利", "百事", "可口", "怡宝"};
const char* const BrandPy[] = {"KSF", "TY", "NF", "WHH", "QC", "MN", "YL", "BS", "KK", "YB"};
const char* const Items[] = {"红茶", "绿茶", "矿泉水", "方便面", "牛奶", "咖啡", "饼干", "薯片", "果汁", "酸奶"};
const char* const ItemPy[] = {"HC", "LC", "KQS", "FBM", "NN", "KF", "BG", "SP", "GZ", "SN"};
const char* const Cities[] = {"杭州", "上海", "广州", "成都", "武汉", "天津", "青岛", "厦门", "长沙", "昆明"};

void fill(db::Connection& db)
{
    db::Transaction tx(db);
    for (int s = 0; s < Storages; ++s)
        db.execute("INSERT INTO Storage (Id, Name) VALUES (:id, :name)",
                   {{":id", QStringLiteral("S%1").arg(s + 1, 2, 10, QLatin1Char('0'))},
                    {":name", QStringLiteral("仓库%1").arg(s + 1)}});
    for (int c = 0; c < 30; ++c)
        db.execute("INSERT INTO GoodsSort (sKey, SortName, ParentKey) VALUES (:k, :n, '00')",
                   {{":k", QStringLiteral("00%1").arg(c + 1, 2, 10, QLatin1Char('0'))},
                    {":n", QStringLiteral("类别%1").arg(c + 1)}});
    db::Statement goods(db, "INSERT INTO Goods (Id, Id1, Name, PY, WB, Barcode, Model, Standard, Brand, Factory, "
                            "Positions, Supplier, SupplierName, SortCode, GsProp, IsStop, Remarks, Unit) VALUES "
                            "(:id, :id1, :name, :py, :wb, :bar, :model, :std, :brand, :factory, :pos, :sup, :supname, "
                            ":sort, :prop, :stop, :remarks, '个')");
    db::Statement stock(db, "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity) VALUES (:g, :s, :q)");
    for (int i = 0; i < Goods; ++i) {
        const int b = i % 10, it = (i / 10) % 10;
        const QString id = QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'));
        goods.bind(":id", id);
        goods.bind(":id1", QStringLiteral("JM%1").arg(i % 5000, 4, 10, QLatin1Char('0')));
        goods.bind(":name", QString::fromUtf8(Brands[b]) + QString::fromUtf8(Items[it]) + QString::number(i % 997));
        goods.bind(":py", QString::fromLatin1(BrandPy[b]) + QString::fromLatin1(ItemPy[it]));
        goods.bind(":wb", QStringLiteral("W%1").arg(i % 3000));
        goods.bind(":bar", QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')));
        goods.bind(":model", QStringLiteral("M-%1").arg(i % 2000));
        goods.bind(":std", QStringLiteral("%1ml").arg((i % 40 + 1) * 50));
        goods.bind(":brand", QString::fromUtf8(Brands[b]));
        goods.bind(":factory", QString::fromUtf8(Cities[(i / 7) % 10]));
        goods.bind(":pos", QStringLiteral("%1-%2").arg(QChar(u'A' + i % 8)).arg(i % 60, 2, 10, QLatin1Char('0')));
        goods.bind(":sup", QStringLiteral("GYS%1").arg(i % 200, 3, 10, QLatin1Char('0')));
        goods.bind(":supname", QStringLiteral("供应商%1").arg(i % 200));
        goods.bind(":sort", QStringLiteral("00%1").arg(i % 30 + 1, 2, 10, QLatin1Char('0')));
        goods.bind(":prop", i % 20 == 0 ? QStringLiteral("服务/劳务") : QStringLiteral("库存商品"));
        goods.bind(":stop", i % 50 == 0 ? 1 : 0);
        goods.bind(":remarks", i % 9 == 0 ? QStringLiteral("促销品%1").arg(i % 100) : QString());
        goods.execute();
        for (int s = 0; s < Storages; ++s) {
            stock.bind(":g", id);
            stock.bind(":s", QStringLiteral("S%1").arg(s + 1, 2, 10, QLatin1Char('0')));
            stock.bind(":q", double((i + s) % 37));
            stock.execute();
        }
    }
    tx.commit();
}

// Every prefix of each word, as it is typed.
QStringList typing(std::initializer_list<const char*> words)
{
    QStringList out;
    for (const char* w : words) {
        const QString word = QString::fromUtf8(w);
        for (int n = 1; n <= word.size(); ++n) out << word.left(n);
    }
    return out;
}

struct Figures {
    double mean = 0;
    double worst = 0;
    double worstCpu = 0; // the GUI thread's own time: the search without waiting for the machine
    QString slowest;     // the text of the worst search
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Figures measure(framework::GoodsPicker& picker, int mode, const QStringList& texts)
{
    picker.Cbx1->setCurrentIndex(mode);
    picker.Cbx1Change();
    Figures f;
    double total = 0;
    for (const QString& text : texts) {
        // The best of five keeps the machine's other work out of the figure.
        double ms = 1e9, cpu = 1e9;
        for (int run = 0; run < 5; ++run) {
            picker.Edit1->clear();
            QElapsedTimer t;
            t.start();
            const double cpuStart = threadCpuMs();
            picker.Edit1->setText(text);
            picker.DBGrid1->viewport()->repaint();
            cpu = std::min(cpu, threadCpuMs() - cpuStart);
            ms = std::min(ms, t.nsecsElapsed() / 1e6);
        }
        total += ms;
        f.worstCpu = std::max(f.worstCpu, cpu);
        if (ms > f.worst) {
            f.worst = ms;
            f.slowest = text;
        }
        picker.Edit1->clear();
    }
    f.mean = total / texts.size();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();

    bench::BenchInstallation inst;
    {
        auto db = inst.openBusiness();
        QElapsedTimer t;
        t.start();
        fill(*db);
        std::printf("filled %d goods and %d stock rows in %.0f ms\n", Goods, Goods * Storages, t.nsecsElapsed() / 1e6);
    }
    core::ResetSession();
    core::TSession& s = core::Session();
    s.ProgramPath = s.ServerPath = inst.folder();
    s.DataPath = core::setDataFolder(inst.folder(), QStringLiteral("B01"));
    s.CurUserCode = s.CurUserName = QStringLiteral("Admin");
    s.BusinessDate = QDate(2024, 3, 15);
    core::TDMData dm;
    dm.OpenFolder(s.DataPath);
    core::LoadAcctSettings();

    // Per mode: the words a clerk types, a rare text and a text that matches nothing.
    const QStringList perMode[] = {
        typing({"hc", "红茶", "SP0421", "0499"}) << QStringLiteral("6900000049999") << QStringLiteral("zzzz"),
        typing({"M-12", "500ml"}) << QStringLiteral("M-1999") << QStringLiteral("zzzz"),
        typing({"JM012"}) << QStringLiteral("JM4999") << QStringLiteral("zzzz"),
        typing({"杭州", "昆明"}) << QStringLiteral("zzzz"),
        typing({"供应商17"}) << QStringLiteral("供应商199") << QStringLiteral("zzzz"),
        typing({"A-07", "H-59"}) << QStringLiteral("zzzz"),
        typing({"促销"}) << QStringLiteral("促销品99") << QStringLiteral("zzzz"),
    };

    struct Run {
        const char* name;
        framework::GoodsPicker* picker;
    };
    framework::TFrmFindGoodsA oneStorage;
    oneStorage.StorageNo = QStringLiteral("S07");
    oneStorage.CallerModule = QStringLiteral("FrmBillMove");
    framework::TFrmFindGoodsA allStorages;
    allStorages.CallerModule = QStringLiteral("FrmBillIn");
    framework::TFrmFindGoods plain;
    const Run runs[] = {{"storage", &oneStorage}, {"all_storages", &allStorages}, {"plain", &plain}};

    double worstOfAll = 0, worstCpuOfAll = 0;
    for (const Run& r : runs) {
        QElapsedTimer t;
        t.start();
        r.picker->show();
        QApplication::processEvents();
        bench::printFigure((std::string(r.name) + "_open_ms").c_str(), t.nsecsElapsed() / 1e6);
        // One search over every item first, as the clerk's first search reads the goods into the
        // database's cache.
        r.picker->Edit1->setText(QStringLiteral("zzzz"));
        r.picker->Edit1->clear();
        for (int mode = 0; mode < framework::GoodsSearchModeCount; ++mode) {
            const Figures f = measure(*r.picker, mode, perMode[mode]);
            const std::string key = std::string(r.name) + "_mode" + std::to_string(mode);
            std::printf("%s slowest: '%s'\n", key.c_str(), f.slowest.toUtf8().constData());
            bench::printFigure((key + "_mean_ms").c_str(), f.mean);
            bench::printFigure((key + "_worst_ms").c_str(), f.worst);
            bench::printFigure((key + "_worst_cpu_ms").c_str(), f.worstCpu);
            worstOfAll = std::max(worstOfAll, f.worst);
            worstCpuOfAll = std::max(worstCpuOfAll, f.worstCpu);
        }
        r.picker->hide();
    }
    bench::printFigure("goods", Goods);
    bench::printFigure("storages", Storages);
    bench::printFigure("worst_cpu_ms_per_search", worstCpuOfAll);
    bench::printFigure("worst_ms_per_search", worstOfAll);
    return 0;
}
