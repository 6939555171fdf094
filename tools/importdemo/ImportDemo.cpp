// Shows the goods list "商品资料" and its "从Excel导入" wizard over a throw-away account set: the
// wizard opens on its source page with a small workbook chosen, then moves on to the preview
// (after 4 seconds) and to the mapping (after 8), so each page can be pictured. Run from the
// staging or installation folder: tools/screenshot.sh -s tools/screenshot-import.steps --
// build/stage/importdemo
#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/imports/uImportData.h"
#include "platform/office/Workbook.h"
#include "tools/demosupport/DemoSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void fill(db::Connection& c)
{
    c.execute(QStringLiteral("insert into Goods (Id, Name, Unit, InPrice) values "
                             "('01001', '红富士苹果', '斤', 3.5), ('01002', '库尔勒香梨', '斤', 4.2)"));
}

QString writeBook(const QString& folder)
{
    const QString path = folder + QStringLiteral("/新商品.xlsx");
    office::Workbook b(path);
    b.addSheet(QStringLiteral("商品"));
    const char* head[] = {"编码", "名称", "规格", "单位", "进价", "零售价"};
    for (int c = 0; c < 6; ++c) b.writeText(0, c, QString::fromUtf8(head[c]));
    const char* rows[][4] = {{"02001", "海南香蕉", "一级", "把"},     {"02002", "赣南脐橙", "特级", "斤"},
                             {"02003", "烟台大樱桃", "JJ级", "盒"},   {"02004", "新疆哈密瓜", "8斤装", "个"},
                             {"02005", "阳光玫瑰葡萄", "精品", "串"}, {"02006", "云南蓝莓", "125g", "盒"}};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 4; ++c) b.writeText(r + 1, c, QString::fromUtf8(rows[r][c]));
        b.writeNumber(r + 1, 4, 3 + r * 1.5);
        b.writeNumber(r + 1, 5, 5 + r * 2);
    }
    b.close();
    return path;
}

void open(core::TFrmMain&, const QString&)
{
    // Made once the application exists: the folder is named after the program, and the wizard
    // shows its path.
    static QTemporaryDir files;
    const QString book = writeBook(files.path());
    auto* list = core::ShowMdiChild<framework::TFrmGoodsData>();
    QTimer::singleShot(1500, list, [list] { list->BtExcel->click(); });
    QTimer::singleShot(2500, [book] {
        if (auto* w = qobject_cast<framework::TFrmImportData*>(QApplication::activeModalWidget())) w->EditFile->setText(book);
    });
    for (int at : {6000, 10000})
        QTimer::singleShot(at, [] {
            if (auto* w = qobject_cast<framework::TFrmImportData*>(QApplication::activeModalWidget())) w->BtNext->click();
        });
}

} // namespace

int main(int argc, char** argv)
{
    return demo::RunDemo(argc, argv, {.fill = fill, .open = open});
}
