// The templates the installation ships: each loads, and prepares over data shaped as its window
// offers it, printing the firm title, the header fields, the lines, the totals and the operator.

#include "ReportTestData.h"

#include "platform/report/Report.h"
#include "platform/ui/Appearance.h"

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// Each case feeds one list template the same record twice. That gives known numbers to look for:
// the sample cell must appear exactly twice and the footer must count 2 records.
TEST(DefaultTemplates, ListsPrintTheirColumnsUnderTheFirmTitle)
{
    ui::initAppearance();
    const struct {
        const char* file;
        // Field names and types in column order; the values in row are matched to them by
        // position, so both lists must change together.
        QList<std::pair<QString, db::FieldType>> fields;
        QVariantList row;
        const char* title;
        // The expected text after formatting, not the raw value: the Float 3.5 is looked for as
        // "3.50" and 80.0 as "80.00". Pick a text that appears nowhere else on the page, since its
        // occurrences are counted.
        const char* cell;
    } lists[] = {
        {"GoodsData.rmf",
         {{QStringLiteral("商品编码"), db::FieldType::String}, {QStringLiteral("商品名称"), db::FieldType::String},
          {QStringLiteral("进货参考价"), db::FieldType::Float}},
         {QStringLiteral("0101"), QStringLiteral("红富士苹果"), 3.5}, "商品资料", "3.50"},
        {"ClientData.rmf",
         {{QStringLiteral("单位编码"), db::FieldType::String}, {QStringLiteral("单位名称"), db::FieldType::String}},
         {QStringLiteral("K01"), QStringLiteral("上海百货批发公司")}, "往来单位资料", "上海百货批发公司"},
        {"StorageData.rmf",
         {{QStringLiteral("仓库编码"), db::FieldType::String}, {QStringLiteral("仓库名称"), db::FieldType::String}},
         {QStringLiteral("01"), QStringLiteral("一号仓库")}, "仓库资料", "一号仓库"},
        {"DepartData.rmf", {{QStringLiteral("部门"), db::FieldType::String}}, {QStringLiteral("采购部")}, "部门资料", "采购部"},
        {"OperationerData.rmf",
         {{QStringLiteral("员工编码"), db::FieldType::String}, {QStringLiteral("姓名"), db::FieldType::String}},
         {QStringLiteral("001"), QStringLiteral("王五")}, "员工资料", "王五"},
        {"SendAddData.rmf",
         {{QStringLiteral("充值日期"), db::FieldType::DateTime}, {QStringLiteral("充值条数"), db::FieldType::Integer},
          {QStringLiteral("充值金额"), db::FieldType::Float}, {QStringLiteral("经办人"), db::FieldType::String}},
         {QDate(2024, 3, 1), 1000, 80.0, QStringLiteral("张三")}, "短信充值", "80.00"},
        {"FirstStock.rmf",
         {{QStringLiteral("商品编码"), db::FieldType::String}, {QStringLiteral("商品名称"), db::FieldType::String},
          {QStringLiteral("金额"), db::FieldType::Float}},
         {QStringLiteral("A1"), QStringLiteral("苹果"), 50.0}, "期初库存", "50.00"},
    };
    for (const auto& l : lists) {
        // Declared before the report, which is given a plain pointer to it. Locals are destroyed
        // in reverse order, so the data outlives the report.
        auto data = makeDataSet(QStringLiteral("AdoqPrint"), l.fields, {l.row, l.row});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(l.file));
        r.setDataSet(QStringLiteral("AdoqPrint"), data.get());
        // The lists take the firm title and the operator from variables. The bill tests below
        // supply the title through the RTitle data set and the operator through a master field
        // instead.
        r.setVariable(QStringLiteral("ReportTitle"), QStringLiteral("测试商贸有限公司"));
        r.setVariable(QStringLiteral("Operator"), QStringLiteral("张三"));
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        // An ASSERT leaves the whole test function, so one template that fails to prepare also
        // stops the cases after it; the EXPECT checks below let the loop go on.
        ASSERT_TRUE(r.prepareReport()) << l.file;
        const QStringList t = r.prepared().texts();
        // The first two texts are checked by position, so the firm title must come before the list
        // title. value() gives an empty string when the index is out of range, so a page with too
        // few texts fails the comparison and does not crash.
        EXPECT_EQ(t.value(0), QStringLiteral("测试商贸有限公司")) << l.file;
        EXPECT_EQ(t.value(1), QString::fromUtf8(l.title)) << l.file;
        EXPECT_EQ(t.count(QString::fromUtf8(l.cell)), 2) << l.file;
        // contains() compares whole entries, not parts of them. The label, the number and the
        // spacing must therefore form one text exactly as written here.
        EXPECT_TRUE(t.contains(QStringLiteral("共 2 条记录"))) << l.file;
        EXPECT_TRUE(t.contains(QStringLiteral("操作员：张三"))) << l.file;
        EXPECT_TRUE(t.contains(QStringLiteral("打印时间：2024-03-01 10:20:30"))) << l.file;
        EXPECT_TRUE(t.contains(QStringLiteral("第 1 页  共 1 页"))) << l.file;
    }
}

// The purchase bill and the purchase return share one set of data and one set of expected texts;
// just the title differs between them.
TEST(DefaultTemplates, BillsPrintHeaderLinesAndTotals)
{
    ui::initAppearance();
    for (const char* file : {"GoodsIn.rmf", "GoodsInT.rmf"}) {
        // The master record holds what is printed once per bill. Its discount of 5.0 equals the
        // quantity total of the lines, but the two stay distinct in the checks: one is expected
        // with its label, the other as a bare "5.00".
        auto master = makeDataSet(QStringLiteral("RPrintmst"),
                                  {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("供应商"), db::FieldType::String},
                                   {QStringLiteral("录单日期"), db::FieldType::DateTime}, {QStringLiteral("操作员"), db::FieldType::String},
                                   {QStringLiteral("优惠金额"), db::FieldType::Float}},
                                  {{QStringLiteral("JH-1"), QStringLiteral("上海百货"), QDate(2024, 3, 1), QStringLiteral("张三"), 5.0}});
        // The two lines add up to 2.0 + 3.0 = 5.00 in quantity and 7.0 + 9.5 = 16.50 in amount.
        // The totals are not supplied in any data set, so the report has to work them out.
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                                 {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("数量"), db::FieldType::Float},
                                  {QStringLiteral("金额"), db::FieldType::Float}},
                                 {{QStringLiteral("苹果"), 2.0, 7.0}, {QStringLiteral("香蕉"), 3.0, 9.5}});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(file));
        // RPrintmst and Rprintdlt differ in the case of their second letter. Copy each name as it
        // stands, both here and where the data set is made.
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        ASSERT_TRUE(r.prepareReport()) << file;
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(0), QStringLiteral("测试商贸有限公司")) << file;
        // The name is wrapped in std::string because comparing two char pointers with == would
        // compare addresses, not text.
        EXPECT_EQ(t.value(1), std::string(file) == "GoodsIn.rmf" ? QStringLiteral("采购进货单") : QStringLiteral("进货退货单"));
        // 合  计 is written with two spaces, and since whole entries are compared, the spacing
        // counts. The date is given as a QDate for a DateTime field and must print without a time.
        for (const QString& expected : {QStringLiteral("单号：JH-1"), QStringLiteral("日期：2024-03-01"), QStringLiteral("供应商：上海百货"),
                                        QStringLiteral("苹果"), QStringLiteral("香蕉"), QStringLiteral("合  计"), QStringLiteral("5.00"),
                                        QStringLiteral("16.50"), QStringLiteral("优惠金额：5.00"), QStringLiteral("制单：张三"),
                                        QStringLiteral("打印时间：2024-03-01 10:20:30"), QStringLiteral("第 1 页  共 1 页")})
            EXPECT_TRUE(t.contains(expected)) << file << ": " << expected.toStdString();
    }
}

// The sales bill adds the delivery address, the money received and the client's debt to the
// header. These come from the master record and are looked for together with their labels.
TEST(DefaultTemplates, TheSalesBillPrintsItsClientMoneyAndTotals)
{
    ui::initAppearance();
    // The money received (95.0) and the debt (12.5) differ from each other and from the line
    // amount of 100.0, so a value printed under the wrong label would be noticed.
    auto master = makeDataSet(QStringLiteral("RPrintmst"),
                              {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("客户"), db::FieldType::String},
                               {QStringLiteral("录单日期"), db::FieldType::DateTime}, {QStringLiteral("操作员"), db::FieldType::String},
                               {QStringLiteral("送货地址"), db::FieldType::String}, {QStringLiteral("收款金额"), db::FieldType::Float},
                               {QStringLiteral("客户欠款"), db::FieldType::Float}},
                              {{QStringLiteral("XS-1"), QStringLiteral("客户甲"), QDate(2024, 3, 1), QStringLiteral("张三"),
                                QStringLiteral("北京路1号"), 95.0, 12.5}});
    // With a single line, its amount and the column total are the same text, "100.00".
    auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                             {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("数量"), db::FieldType::Float},
                              {QStringLiteral("金额"), db::FieldType::Float}},
                             {{QStringLiteral("苹果"), 4.0, 100.0}});
    auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                             {{QStringLiteral("测试商贸有限公司")}});
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsOut.rmf"));
    r.setDataSet(QStringLiteral("RPrintmst"), master.get());
    r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
    r.setDataSet(QStringLiteral("RTitle"), title.get());
    r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
    ASSERT_TRUE(r.prepareReport());
    const QStringList t = r.prepared().texts();
    EXPECT_EQ(t.value(1), QStringLiteral("销售出仓单"));
    for (const QString& expected : {QStringLiteral("单号：XS-1"), QStringLiteral("客户：客户甲"), QStringLiteral("送货地址：北京路1号"),
                                    QStringLiteral("苹果"), QStringLiteral("100.00"), QStringLiteral("收款金额：95.00"),
                                    QStringLiteral("客户欠款：12.50"), QStringLiteral("制单：张三")})
        EXPECT_TRUE(t.contains(expected)) << expected.toStdString();
}

// Purchase and sales orders have the same layout but name the partner, the money and the account
// differently. The table holds those names, and each one serves both as the field name in the data
// and as the label expected on the page.
TEST(DefaultTemplates, TheOrdersPrintTheirPartnerDeliveryAndMoney)
{
    ui::initAppearance();
    const struct {
        const char* file;
        const char* title;
        // Becomes a master field and, followed by "：上海百货", an expected text. A template that read
        // the other order's field would not print this pair.
        const char* partner;
        const char* money;
        const char* account;
    } orders[] = {{"GoodsInOrder.rmf", "采购订单", "供应商", "付款额", "付款帐号"},
                  {"GoodsOutOrder.rmf", "销售订单", "客户", "收款额", "收款帐号"}};
    for (const auto& o : orders) {
        // The names are converted once as UTF-8, since they are Chinese text in plain char
        // literals; fromLatin1 would garble them. The file names are ASCII, so Latin-1 is enough
        // for those.
        const QString partner = QString::fromUtf8(o.partner), money = QString::fromUtf8(o.money),
                      account = QString::fromUtf8(o.account);
        // The entry date is 1 March and the delivery date 9 March, so the expected 到货日期：2024-03-09
        // cannot be met by printing the entry date. The order's money of 100.0 likewise differs
        // from the total of the lines.
        auto master = makeDataSet(QStringLiteral("RPrintmst"),
                                  {{QStringLiteral("单号"), db::FieldType::String}, {partner, db::FieldType::String},
                                   {QStringLiteral("录单日期"), db::FieldType::DateTime},
                                   {QStringLiteral("到货日期"), db::FieldType::DateTime},
                                   {QStringLiteral("到货地点"), db::FieldType::String}, {money, db::FieldType::Float},
                                   {account, db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String}},
                                  {{QStringLiteral("JD-1"), QStringLiteral("上海百货"), QDate(2024, 3, 1), QDate(2024, 3, 9),
                                    QStringLiteral("南京路8号"), 100.0, QStringLiteral("现金"), QStringLiteral("张三")}});
        // The amounts add up to 20.0 + 9.5 = 29.50, the total expected below.
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                                 {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("数量"), db::FieldType::Float},
                                  {QStringLiteral("金额"), db::FieldType::Float}},
                                 {{QStringLiteral("苹果"), 2.0, 20.0}, {QStringLiteral("香蕉"), 3.0, 9.5}});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(o.file));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        ASSERT_TRUE(r.prepareReport()) << o.file;
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(1), QString::fromUtf8(o.title)) << o.file;
        // The orders must not have a storage column, so its heading must be absent. The stock
        // bills below expect this same heading when they are not transfers.
        EXPECT_FALSE(t.contains(QStringLiteral("仓库名称"))) << o.file;
        for (const QString& expected :
             {QStringLiteral("单号：JD-1"), partner + QStringLiteral("：上海百货"), QStringLiteral("到货日期：2024-03-09"),
              QStringLiteral("到货地点：南京路8号"), money + QStringLiteral("：100.00"), account + QStringLiteral("：现金"),
              QStringLiteral("苹果"), QStringLiteral("29.50"), QStringLiteral("制单：张三")})
            EXPECT_TRUE(t.contains(expected)) << o.file << ": " << expected.toStdString();
    }
}

// Six stock bills run through one loop. The table describes how they differ, and the loop builds
// both the data and the expected texts from it, so a new bill of this kind needs just a new row.
TEST(DefaultTemplates, TheStockBillsPrintTheirStoragesStaffAndTotals)
{
    ui::initAppearance();
    const struct {
        const char* file;
        const char* title;
        // The transfer bill calls its date field 日期 and the others 录单日期, but each template is
        // expected to print it under the label 日期.
        const char* dateAlias;
        const char* typeAlias;   // the type of the other issue and receipt
        // A transfer has two storages on each line, one out and one in; the other bills have one.
        bool transfer;
    } bills[] = {
        {"GoodsMove.rmf", "调 拨 单", "日期", "", true},
        {"GoodsOtherOut.rmf", "其他出仓单", "录单日期", "出仓类型", false},
        {"GoodsOtherIn.rmf", "其他入仓单", "录单日期", "入仓类型", false},
        {"GoodsMatOut.rmf", "领料出仓单", "录单日期", "", false},
        {"GoodsMatIn.rmf", "退料入仓单", "录单日期", "", false},
        {"GoodsProdIn.rmf", "产品入仓单", "录单日期", "", false},
    };
    for (const auto& b : bills) {
        // Adds the template's name to any failure until the end of this pass, so the checks below
        // can leave it out of their messages.
        SCOPED_TRACE(b.file);
        // Kept as lists that can grow, because the type field exists for two of the six bills.
        // Fields and values are matched by position, so whatever is appended to one must be
        // appended to the other.
        QList<std::pair<QString, db::FieldType>> masterFields{
            {QStringLiteral("单号"), db::FieldType::String}, {QString::fromUtf8(b.dateAlias), db::FieldType::DateTime},
            {QStringLiteral("经办人"), db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String},
            {QStringLiteral("总数量"), db::FieldType::Float}};
        QList<QVariant> masterRow{QStringLiteral("DB-1"), QDate(2024, 3, 1), QStringLiteral("王五"), QStringLiteral("张三"), 5.0};
        // Tests the first character: an empty alias starts with the terminating zero and counts as
        // false, so no type field is added.
        if (*b.typeAlias) {
            masterFields.append({QString::fromUtf8(b.typeAlias), db::FieldType::String});
            masterRow.append(QStringLiteral("报损"));
        }
        auto master = makeDataSet(QStringLiteral("RPrintmst"), masterFields, {masterRow});
        // The fourth column changes its name with the kind of bill. The incoming storage is
        // supplied in either case, although its heading and value are expected just for transfers.
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                                 {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("数量"), db::FieldType::Float},
                                  {QStringLiteral("金额"), db::FieldType::Float},
                                  {b.transfer ? QStringLiteral("转出仓名称") : QStringLiteral("仓库名称"), db::FieldType::String},
                                  {QStringLiteral("转入仓名称"), db::FieldType::String}},
                                 {{QStringLiteral("苹果"), 2.0, 7.0, QStringLiteral("一号仓"), QStringLiteral("二号仓")},
                                  {QStringLiteral("香蕉"), 3.0, 9.5, QStringLiteral("一号仓"), QStringLiteral("二号仓")}});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(b.file));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        ASSERT_TRUE(r.prepareReport());
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(1), QString::fromUtf8(b.title));
        // 王五 is expected twice from the single field 经办人: in the header under that label and again
        // under 经手人. The 16.50 is the sum of the lines (7.0 + 9.5), while 总数量 comes from the
        // master record.
        QStringList expected{QStringLiteral("单号：DB-1"), QStringLiteral("日期：2024-03-01"), QStringLiteral("经办人：王五"),
                             QStringLiteral("苹果"), QStringLiteral("香蕉"), QStringLiteral("16.50"), QStringLiteral("总数量：5.00"),
                             QStringLiteral("制单：张三"), QStringLiteral("经手人：王五")};
        // For a transfer the value looked for is 二号仓, which stands in the incoming column alone,
        // so that column must print its data as well as its heading.
        if (b.transfer) expected << QStringLiteral("转出仓名称") << QStringLiteral("转入仓名称") << QStringLiteral("二号仓");
        else expected << QStringLiteral("仓库名称") << QStringLiteral("一号仓");
        // The alias doubles as the printed label, for example 出仓类型：报损.
        if (*b.typeAlias) expected << QString::fromUtf8(b.typeAlias) + QStringLiteral("：报损");
        for (const QString& e : expected) EXPECT_TRUE(t.contains(e)) << e.toStdString();
    }
}

// Two templates with different data needs. The recipe is a plain master with lines; the assembly
// bill has a second set of lines that hangs below the first.
TEST(DefaultTemplates, TheRecipePrintsItsProductAndTheAssemblyBillItsOutLinesUnderTheFirstInLine)
{
    ui::initAppearance();
    // Declared outside the block below because both reports use the same firm title.
    auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                             {{QStringLiteral("测试商贸有限公司")}});
    {
        // The recipe's data and report live in their own block, so the names master, lines, r and
        // t can be used again for the assembly bill.
        auto master = makeDataSet(QStringLiteral("RPrintmst"),
                                  {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("日期"), db::FieldType::DateTime},
                                   {QStringLiteral("成品编码"), db::FieldType::String}, {QStringLiteral("成品名称"), db::FieldType::String},
                                   {QStringLiteral("成品数量"), db::FieldType::Float}, {QStringLiteral("自编号"), db::FieldType::String},
                                   {QStringLiteral("总数量"), db::FieldType::Float}, {QStringLiteral("操作员"), db::FieldType::String}},
                                  {{QStringLiteral("PL-1"), QDate(2024, 3, 1), QStringLiteral("C1"), QStringLiteral("果篮"), 1.0,
                                    QStringLiteral("Z-7"), 2.5, QStringLiteral("张三")}});
        // The second line has no model, so the report must also cope with an empty cell. The
        // amounts add up to 10.0 + 1.5 = 11.50; the quantities add up to 2.5, the same figure the
        // master record carries as 总数量.
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                                 {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("型号"), db::FieldType::String},
                                  {QStringLiteral("数量"), db::FieldType::Float}, {QStringLiteral("金额"), db::FieldType::Float}},
                                 {{QStringLiteral("苹果"), QStringLiteral("大"), 2.0, 10.0}, {QStringLiteral("香蕉"), QString(), 0.5, 1.5}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsMix.rmf"));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        ASSERT_TRUE(r.prepareReport());
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(1), QStringLiteral("成品配料单"));
        for (const QString& e : {QStringLiteral("单号：PL-1"), QStringLiteral("成品编码：C1"), QStringLiteral("成品名称：果篮"),
                                 QStringLiteral("自编号：Z-7"), QStringLiteral("型号"), QStringLiteral("大"), QStringLiteral("香蕉"),
                                 QStringLiteral("11.50"), QStringLiteral("总数量：2.50"), QStringLiteral("制单：张三")})
            EXPECT_TRUE(t.contains(e)) << e.toStdString();
    }
    auto master = makeDataSet(QStringLiteral("RPrintmst"),
                              {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("录单日期"), db::FieldType::DateTime},
                               {QStringLiteral("经办人"), db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String}},
                              {{QStringLiteral("ZC-1"), QDate(2024, 3, 1), QStringLiteral("王五"), QStringLiteral("张三")}});
    // The in-lines are numbered 1 and 2, and the out-lines refer to these numbers. Two in-lines
    // are needed to see where the out-lines are printed and whether they are repeated. Their
    // amounts add up to 12.0 + 3.0 = 15.00.
    auto in = makeDataSet(QStringLiteral("Rprintdlt"),
                          {{QStringLiteral("序号"), db::FieldType::Integer}, {QStringLiteral("商品名称"), db::FieldType::String},
                           {QStringLiteral("数量"), db::FieldType::Float}, {QStringLiteral("金额"), db::FieldType::Float}},
                          {{1, QStringLiteral("果篮"), 1.0, 12.0}, {2, QStringLiteral("礼盒"), 1.0, 3.0}});
    // Both lines carry 入仓序号 1, so they belong to 果篮 and none belongs to 礼盒. Their amounts add up
    // to 10.0 + 8.25 = 18.25, which cannot be confused with the 15.00 of the in-lines.
    auto out = makeDataSet(QStringLiteral("Rprintdlt1"),
                           {{QStringLiteral("入仓序号"), db::FieldType::Integer}, {QStringLiteral("商品名称"), db::FieldType::String},
                            {QStringLiteral("数量"), db::FieldType::Float}, {QStringLiteral("金额"), db::FieldType::Float}},
                           {{1, QStringLiteral("苹果"), 2.0, 10.0}, {1, QStringLiteral("香蕉"), 4.0, 8.25}});
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsComb.rmf"));
    r.setDataSet(QStringLiteral("RPrintmst"), master.get());
    r.setDataSet(QStringLiteral("Rprintdlt"), in.get());
    r.setDataSet(QStringLiteral("Rprintdlt1"), out.get());
    r.setDataSet(QStringLiteral("RTitle"), title.get());
    r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
    ASSERT_TRUE(r.prepareReport());
    const QStringList t = r.prepared().texts();
    EXPECT_EQ(t.value(1), QStringLiteral("组 拆 单"));
    // The out-lines stand once, under the first in-line, with their own total; the in-lines' total
    // closes the bill.
    const int first = t.indexOf(QStringLiteral("果篮")), apple = t.indexOf(QStringLiteral("苹果")),
              second = t.indexOf(QStringLiteral("礼盒"));
    // indexOf gives -1 for a missing text. Checking just the first index against 0 is enough,
    // because the rising order then forces the other two to have been found as well.
    EXPECT_TRUE(first >= 0 && first < apple && apple < second);
    EXPECT_EQ(t.count(QStringLiteral("苹果")), 1);
    // Both totals are expected, 18.25 for the out-lines and 15.00 for the in-lines. The text
    // 组拆出仓明细 stands in none of the data sets, so it has to come from the template itself.
    for (const QString& e : {QStringLiteral("单号：ZC-1"), QStringLiteral("经办人：王五"), QStringLiteral("组拆出仓明细"),
                             QStringLiteral("18.25"), QStringLiteral("15.00"), QStringLiteral("制单：张三")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString();
}

// The stock count and the cost adjustment share one master record that carries the total fields of
// both. Each template is expected to print its own: 盈亏金额 for the count, 总金额 for the adjustment.
TEST(DefaultTemplates, TheStockCountAndTheCostAdjustmentPrintTheirLinesAndTotals)
{
    ui::initAppearance();
    const struct {
        const char* file;
        const char* title;
        // Number columns of the bill's lines, besides the goods name. The loop below turns each
        // one into a Float field.
        QStringList lineColumns;
        // Texts particular to this bill. The ones common to both are added just before the check.
        QStringList expected;
    } bills[] = {
        {"GoodsCheck.rmf", "盘  点  单", {"帐面数量", "盘点数量", "盈亏数量", "盈亏金额"},
         {"盘点人：王五", "帐面数量", "盈亏金额", "-3.00", "盈亏金额：-15.00"}},
        {"GoodsChgPrice.rmf", "调 价 单", {"数量", "单价", "金额"}, {"单价", "总金额：16.50"}},
    };
    for (const auto& b : bills) {
        SCOPED_TRACE(b.file);
        // The totals here differ on purpose from the sums of the lines: -15.0 against -3.0. The
        // expected 盈亏金额：-15.00 can therefore come just from the master record, and the bare
        // "-3.00" from adding up the lines. The field 业务员 is printed by the stock count under the
        // label 盘点人.
        auto master = makeDataSet(QStringLiteral("RPrintmst"),
                                  {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("录单日期"), db::FieldType::DateTime},
                                   {QStringLiteral("业务员"), db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String},
                                   {QStringLiteral("盈亏金额"), db::FieldType::Float}, {QStringLiteral("总金额"), db::FieldType::Float}},
                                  {{QStringLiteral("PD-1"), QDate(2024, 3, 1), QStringLiteral("王五"), QStringLiteral("张三"), -15.0, 16.5}});
        QList<std::pair<QString, db::FieldType>> lineFields{{QStringLiteral("商品名称"), db::FieldType::String}};
        QVariantList first{QStringLiteral("苹果")}, second{QStringLiteral("香蕉")};
        // Each column gets -1.0 in the first line and -2.0 in the second, so any column that is
        // summed gives -3.00. Negative values also show that the minus sign is printed, which a
        // stock count with losses needs.
        for (const QString& c : b.lineColumns) {
            lineFields.append({c, db::FieldType::Float});
            first.append(-1.0);
            second.append(-2.0);
        }
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"), lineFields, {first, second});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(b.file));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
        ASSERT_TRUE(r.prepareReport());
        const QStringList t = r.prepared().texts();
        // The spaces inside these titles, as in 盘  点  单, are part of the text and must match the
        // template.
        EXPECT_EQ(t.value(1), QString::fromUtf8(b.title));
        QStringList expected = b.expected;
        expected << QStringLiteral("单号：PD-1") << QStringLiteral("苹果") << QStringLiteral("香蕉") << QStringLiteral("制单：张三");
        for (const QString& e : expected) EXPECT_TRUE(t.contains(e)) << e.toStdString();
    }
}

// Receipts and payments mirror each other: the layout is the same, but the partner, the account
// and three of the line columns have other names. Those names come from the table and are used to
// build the data sets.
TEST(DefaultTemplates, ReceiptsAndPaymentsPrintTheirCounterpartAndTheSettledBills)
{
    ui::initAppearance();
    const struct {
        const char* file;
        const char* title;
        const char* partner;
        const char* account;
        // The amount settled by this receipt or payment. It is the column whose total is checked.
        const char* settled;
        // The amount settled earlier; together with the next column it makes up the bill's total,
        // as in 20.0 + 80.0 = 100.0 for XS-2.
        const char* before;
        const char* open;
    } cases[] = {
        {"GoodsGet.rmf", "收款单", "客户", "收款帐号", "本次收款", "已收金额", "未收金额"},
        {"GoodsPay.rmf", "付款单", "供应商", "付款帐号", "本次付款", "已付金额", "未付金额"},
    };
    for (const auto& c : cases) {
        const QString partner = QString::fromUtf8(c.partner);
        const QString account = QString::fromUtf8(c.account);
        // The header's total of 250.0 matches no sum of the lines, so it cannot stand in for the
        // total expected below.
        auto master = makeDataSet(
            QStringLiteral("RPrintmst"),
            {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("录单日期"), db::FieldType::DateTime},
             {QStringLiteral("总金额"), db::FieldType::Float}, {account, db::FieldType::String},
             {partner, db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String},
             {QStringLiteral("票号"), db::FieldType::String}, {QStringLiteral("经办人"), db::FieldType::String},
             {QStringLiteral("部门"), db::FieldType::String}, {QStringLiteral("备注"), db::FieldType::String}},
            {{QStringLiteral("SK-1"), QDate(2024, 3, 15), 250.0, QStringLiteral("现金"), QStringLiteral("客户甲"),
              QStringLiteral("张三"), QStringLiteral("T-7"), QStringLiteral("王五"), QStringLiteral("销售部"),
              QStringLiteral("三月货款")}});
        // The settled amounts add up to 100.0 + 80.5 = 180.50. The open amounts add up to 180.0,
        // so the extra half on XS-2 tells the two columns apart: a template that summed the wrong
        // one would not print 180.50.
        auto lines = makeDataSet(
            QStringLiteral("Rprintdlt"),
            {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("日期"), db::FieldType::DateTime},
             {QStringLiteral("总金额"), db::FieldType::Float}, {QString::fromUtf8(c.before), db::FieldType::Float},
             {QString::fromUtf8(c.open), db::FieldType::Float}, {QStringLiteral("优惠金额"), db::FieldType::Float},
             {QString::fromUtf8(c.settled), db::FieldType::Float}},
            {{QStringLiteral("XS-1"), QDate(2024, 3, 1), 100.0, 0.0, 100.0, 0.0, 100.0},
             {QStringLiteral("XS-2"), QDate(2024, 3, 5), 100.0, 20.0, 80.0, 0.0, 80.5}});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(c.file));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-15 10:20:30"));
        ASSERT_TRUE(r.prepareReport()) << c.file;
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(1), QString::fromUtf8(c.title)) << c.file;
        // XS-2 is the second settled bill, so finding it shows that the lines go on past the first
        // record. 王五 is expected both in the header and in the signature.
        for (const QString& expected :
             {QStringLiteral("单号：SK-1"), partner + QStringLiteral("：客户甲"), account + QStringLiteral("：现金"),
              QStringLiteral("经办人：王五"), QStringLiteral("XS-2"), QStringLiteral("合  计"), QStringLiteral("180.50"),
              QStringLiteral("备注：三月货款"), QStringLiteral("制单：张三"), QStringLiteral("经手人：王五")})
            EXPECT_TRUE(t.contains(expected)) << c.file << ": " << expected.toStdString();
    }
}

// Nine bills with one line per income or expense item share a loop. The bank bill is checked on
// its own at the end, because it has no lines.
TEST(DefaultTemplates, TheItemLineMoneyBillsAndTheBankBillPrintTheirHeaderItemsAndTotal)
{
    ui::initAppearance();
    const struct {
        const char* file;
        const char* title;
        const char* account; // empty: no account (receivable and payable adjustments)
        // False for the two bills that add or take out funds, which have no 往来单位 in their header.
        bool partner;
        // Field name of the item column. It is also expected on the page as the column heading.
        const char* item;
        // Field name of the amount column, which is named differently from bill to bill and has to
        // match what the template sums.
        const char* amount;
    } cases[] = {
        {"GoodsFare.rmf", "费用单", "付款帐号", true, "费用编号", "费用金额"},
        {"GoodsInCome.rmf", "其他收入单", "收入帐号", true, "收入编号", "收入金额"},
        {"GoodsOutCome.rmf", "其他支出单", "支出帐号", true, "支出编号", "支出金额"},
        {"GoodsAddys.rmf", "应收款增加单", "", true, "收入名称", "增加金额"},
        {"GoodsDecys.rmf", "应收款减少单", "", true, "支出名称", "减少金额"},
        {"GoodsAddyf.rmf", "应付款增加单", "", true, "支出名称", "增加金额"},
        {"GoodsDecyf.rmf", "应付款减少单", "", true, "收入名称", "减少金额"},
        {"GoodsAddzj.rmf", "资金增加单", "收入帐号", false, "收入编号", "金额"},
        {"GoodsDeczj.rmf", "资金减少单", "支出帐号", false, "支出编号", "金额"},
    };
    for (const auto& c : cases) {
        const QString account = QString::fromUtf8(c.account);
        QList<std::pair<QString, db::FieldType>> fields{
            {QStringLiteral("单号"), db::FieldType::String},   {QStringLiteral("录单日期"), db::FieldType::DateTime},
            {QStringLiteral("经办人"), db::FieldType::String}, {QStringLiteral("操作员"), db::FieldType::String},
            {QStringLiteral("票号"), db::FieldType::String},   {QStringLiteral("备注"), db::FieldType::String},
            {QStringLiteral("部门"), db::FieldType::String}};
        QVariantList row{QStringLiteral("FY-1"), QDate(2024, 3, 15), QStringLiteral("王五"), QStringLiteral("张三"),
                         QStringLiteral("T-7"), QStringLiteral("三月"), QStringLiteral("财务部")};
        // Optional fields are appended to the field list and to the row in the same step, which
        // keeps names and values aligned by position.
        if (c.partner) {
            fields.append({QStringLiteral("往来单位"), db::FieldType::String});
            row.append(QStringLiteral("客户K"));
        }
        // The header total goes in together with the account. For the receivable and payable
        // adjustments neither field exists, so their templates have to prepare without them.
        if (!account.isEmpty()) {
            fields.append({QStringLiteral("总金额"), db::FieldType::Float});
            fields.append({account, db::FieldType::String});
            // Total first, then account, in the order the two fields were appended above.
            row << 150.0 << QStringLiteral("现金");
        }
        auto master = makeDataSet(QStringLiteral("RPrintmst"), fields, {row});
        // The items add up to 100.0 + 50.5 = 150.50. The header total is 150.0, so the expected
        // text can come just from the sum of the lines. The second item has no remark, which
        // covers an empty cell.
        auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                                 {{QString::fromUtf8(c.item), db::FieldType::String},
                                  {QString::fromUtf8(c.amount), db::FieldType::Float},
                                  {QStringLiteral("摘要"), db::FieldType::String}},
                                 {{QStringLiteral("办公费"), 100.0, QStringLiteral("纸")},
                                  {QStringLiteral("差旅费"), 50.5, QString()}});
        auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                                 {{QStringLiteral("测试商贸有限公司")}});
        Report r;
        r.loadFromFile(QStringLiteral(VELMO_REPORTS "/") + QString::fromLatin1(c.file));
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-15 10:20:30"));
        ASSERT_TRUE(r.prepareReport()) << c.file;
        const QStringList t = r.prepared().texts();
        EXPECT_EQ(t.value(1), QString::fromUtf8(c.title)) << c.file;
        // These hold for each of the nine bills; the partner and the account are added below under
        // the same conditions that put them into the data.
        QStringList expected{QStringLiteral("单号：FY-1"), QStringLiteral("经办人：王五"), QStringLiteral("办公费"),
                             QStringLiteral("纸"), QStringLiteral("150.50"), QStringLiteral("备注：三月"),
                             QStringLiteral("制单：张三"), QString::fromUtf8(c.item)};
        if (c.partner) expected << QStringLiteral("往来单位：客户K");
        if (!account.isEmpty()) expected << account + QStringLiteral("：现金");
        for (const QString& e : expected) EXPECT_TRUE(t.contains(e)) << c.file << ": " << e.toStdString();
    }

    // The bank bill moves one amount between two accounts, so the master record holds everything
    // it prints apart from the firm title and the print time.
    auto master = makeDataSet(
        QStringLiteral("RPrintmst"),
        {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("录单日期"), db::FieldType::DateTime},
         {QStringLiteral("总金额"), db::FieldType::Float}, {QStringLiteral("转出帐户"), db::FieldType::String},
         {QStringLiteral("转入帐户"), db::FieldType::String}, {QStringLiteral("经办人"), db::FieldType::String},
         {QStringLiteral("操作员"), db::FieldType::String}, {QStringLiteral("票号"), db::FieldType::String},
         {QStringLiteral("备注"), db::FieldType::String}},
        {{QStringLiteral("YH-1"), QDate(2024, 3, 15), 500.0, QStringLiteral("现金"), QStringLiteral("银行"),
          QStringLiteral("王五"), QStringLiteral("张三"), QStringLiteral("T-9"), QStringLiteral("存现")}});
    auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                             {{QStringLiteral("测试商贸有限公司")}});
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsBank.rmf"));
    // No Rprintdlt is set here, so this template must prepare without any line data.
    r.setDataSet(QStringLiteral("RPrintmst"), master.get());
    r.setDataSet(QStringLiteral("RTitle"), title.get());
    r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-15 10:20:30"));
    ASSERT_TRUE(r.prepareReport());
    const QStringList t = r.prepared().texts();
    // Some labels differ from the field names: 总金额 is printed as 金额, 备注 as 摘要 and 经办人 as 经手人. The
    // title is looked for anywhere among the texts, not at a fixed position as in the other tests.
    for (const QString& e : {QStringLiteral("银行存取款单"), QStringLiteral("单号：YH-1"), QStringLiteral("转出帐户：现金"),
                             QStringLiteral("转入帐户：银行"), QStringLiteral("金额：500.00"), QStringLiteral("摘要：存现"),
                             QStringLiteral("经手人：王五")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString();
}

// The sales return refers to two bills, itself and the sale it reverses, and names the account the
// refund is paid from.
TEST(DefaultTemplates, TheSalesReturnPrintsItsSourceBillRefundAccountAndTotals)
{
    ui::initAppearance();
    // The return is XT-1 and its source sale XS-1. The different numbers make sure that 单号 and
    // 销售单号 each print their own field.
    auto master = makeDataSet(
        QStringLiteral("RPrintmst"),
        {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("客户"), db::FieldType::String},
         {QStringLiteral("录单日期"), db::FieldType::DateTime}, {QStringLiteral("操作员"), db::FieldType::String},
         {QStringLiteral("销售单号"), db::FieldType::String}, {QStringLiteral("退货帐号"), db::FieldType::String},
         {QStringLiteral("总数量"), db::FieldType::Float}, {QStringLiteral("总金额"), db::FieldType::Float},
         {QStringLiteral("优惠金额"), db::FieldType::Float}, {QStringLiteral("备注"), db::FieldType::String}},
        {{QStringLiteral("XT-1"), QStringLiteral("客户甲"), QDate(2024, 3, 2), QStringLiteral("张三"), QStringLiteral("XS-1"),
          QStringLiteral("现金"), 4.0, 100.0, 20.0, QStringLiteral("破损")}});
    // The single line has the same quantity and amount as the master totals, 4.0 and 100.0, so the
    // bill is consistent in itself. The discount of 20.0 is kept apart and is expected with its
    // label.
    auto lines = makeDataSet(QStringLiteral("Rprintdlt"),
                             {{QStringLiteral("商品名称"), db::FieldType::String}, {QStringLiteral("数量"), db::FieldType::Float},
                              {QStringLiteral("金额"), db::FieldType::Float}},
                             {{QStringLiteral("苹果"), 4.0, 100.0}});
    auto title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                             {{QStringLiteral("测试商贸有限公司")}});
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsOutT.rmf"));
    r.setDataSet(QStringLiteral("RPrintmst"), master.get());
    r.setDataSet(QStringLiteral("Rprintdlt"), lines.get());
    r.setDataSet(QStringLiteral("RTitle"), title.get());
    r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-02 10:20:30"));
    ASSERT_TRUE(r.prepareReport());
    const QStringList t = r.prepared().texts();
    EXPECT_EQ(t.value(1), QStringLiteral("销售退货单"));
    // The bill's own number and the source number are separate entries. Because whole texts are
    // compared, 单号：XT-1 is not satisfied by a text that merely contains it.
    for (const QString& expected :
         {QStringLiteral("单号：XT-1"), QStringLiteral("日期：2024-03-02"), QStringLiteral("客户：客户甲"),
          QStringLiteral("销售单号：XS-1"), QStringLiteral("苹果"), QStringLiteral("100.00"), QStringLiteral("优惠金额：20.00"),
          QStringLiteral("退货帐号：现金"), QStringLiteral("备注：破损"), QStringLiteral("制单：张三")})
        EXPECT_TRUE(t.contains(expected)) << expected.toStdString();
}

} // namespace
