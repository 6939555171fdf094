// Opens the preview (or, with --design, the designer) of the purchase-bill template over sample
// data, so the report windows can be looked at; --pdf FILE writes the prepared report instead.

#include "platform/db/DataSet.h"
#include "platform/report/DesignerDialog.h"
#include "platform/report/Report.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QDate>

namespace {

// Fields are defined before open() and each row's values follow the order of the field list, since
// records are appended by position. The size 50 is passed for every field, whatever its type. The
// set is left on its first record. The caller owns it and must keep it alive while a report holds
// the raw pointer.
std::unique_ptr<db::DataSet> dataSet(const QList<std::pair<QString, db::FieldType>>& fields,
                                     const QList<QVariantList>& rows)
{
    auto ds = std::make_unique<db::DataSet>();
    for (const auto& [name, type] : fields) ds->addFieldDef(name, type, 50);
    ds->open();
    for (const QVariantList& r : rows) ds->appendRecord(r);
    ds->first();
    return ds;
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    const QStringList args = app.arguments();
    // The word after the first --file is the template path. If --file comes last, value() runs
    // past the end and yields an empty string instead of failing.
    const QString file = args.contains(QStringLiteral("--file")) ? args.value(args.indexOf(QStringLiteral("--file")) + 1)
                                                                 : QStringLiteral(VELMO_REPORTS "/GoodsIn.rmf");

    using T = db::FieldType;
    // One record for the bill header: its 16 values stand in the same order as the 16 fields, so a
    // field added or moved here needs the same change in the row.
    auto master = dataSet({{QStringLiteral("单号"), T::String}, {QStringLiteral("录单日期"), T::DateTime},
                           {QStringLiteral("供应商"), T::String}, {QStringLiteral("业务员"), T::String},
                           {QStringLiteral("票号"), T::String}, {QStringLiteral("付款额"), T::Float},
                           {QStringLiteral("付款帐号"), T::String}, {QStringLiteral("操作员"), T::String},
                           {QStringLiteral("电话"), T::String}, {QStringLiteral("地址"), T::String},
                           {QStringLiteral("优惠金额"), T::Float}, {QStringLiteral("部门"), T::String},
                           {QStringLiteral("备注"), T::String}, {QStringLiteral("联系人"), T::String},
                           {QStringLiteral("传真"), T::String}, {QStringLiteral("供应商欠付"), T::Float}},
                          {{QStringLiteral("JH20240301-0001"), QDate(2024, 3, 1), QStringLiteral("上海百货批发有限公司"),
                            QStringLiteral("李四"), QStringLiteral("No.00123"), 5000.0, QStringLiteral("现金"),
                            QStringLiteral("张三"), QStringLiteral("021-55556666"),
                            QStringLiteral("上海市黄浦区南京东路100号"), 20.0, QStringLiteral("采购部"),
                            QStringLiteral("月底前结清余款"), QStringLiteral("王经理"), QStringLiteral("021-55556667"),
                            1280.5}});
    // The ten names match the loop bound of 10 below. The seventh is deliberately much longer than
    // the rest, which shows how a long name is laid out.
    const char* goods[] = {"红富士苹果", "库尔勒香梨", "海南香蕉", "赣南脐橙", "烟台大樱桃", "新疆哈密瓜",
                           "云南蓝莓（进口品种，冷链运输，每箱12盒）", "泰国榴莲", "阳光玫瑰葡萄", "四川丑橘"};
    QList<QVariantList> rows;
    // Amount is computed as quantity times price, so the columns agree. For i = 6 the code is
    // 0101007, quantity 40, price 66 and amount 2640, with the remark set on this row alone; every
    // third row, from i = 2, names the second warehouse.
    for (int i = 0; i < 10; ++i)
        rows.append({QStringLiteral("0101%1").arg(i + 1, 3, 10, QLatin1Char('0')), QString::fromUtf8(goods[i]),
                     QStringLiteral("5kg/箱"), QStringLiteral("箱"), i % 3 == 2 ? QStringLiteral("二号仓库") : QStringLiteral("一号仓库"),
                     double(10 + i * 5), 45.0 + i * 3.5, (10 + i * 5) * (45.0 + i * 3.5), i == 6 ? QStringLiteral("急") : QString()});
    auto lines = dataSet({{QStringLiteral("商品编码"), T::String}, {QStringLiteral("商品名称"), T::String},
                          {QStringLiteral("规格"), T::String}, {QStringLiteral("单位"), T::String},
                          {QStringLiteral("仓库名称"), T::String}, {QStringLiteral("数量"), T::Float},
                          {QStringLiteral("单价"), T::Float}, {QStringLiteral("金额"), T::Float},
                          {QStringLiteral("备注"), T::String}},
                         rows);
    auto title = dataSet({{QStringLiteral("ReportTitle"), T::String}}, {{QStringLiteral("上海维尔摩商贸有限公司")}});

    // Declared after the three data sets, so it is destroyed before them and its pointers don't
    // outlive what they point to.
    report::Report r;
    int result = 0;
    ui::runHandler([&] {
        r.loadFromFile(file);
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        // --pdf is tested first and wins if --design is given too; with neither, the preview
        // opens.
        if (args.contains(QStringLiteral("--pdf"))) {
            r.prepareReport();
            // The report must be prepared before this call. A missing file name arrives as an
            // empty string.
            r.exportPdf(args.value(args.indexOf(QStringLiteral("--pdf")) + 1));
        } else if (args.contains(QStringLiteral("--design"))) {
            // The dialog works from the template of r, and its block ends before r goes out of
            // scope.
            report::DesignerDialog d(r.reportTemplate(), r.fileName());
            d.showMaximized();
            result = d.exec();
        } else {
            r.showPreparedReport();
        }
    });
    return result == 0 ? 0 : 0;
}
