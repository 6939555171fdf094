// The report's windows driven as a user would: the preview pages, prints and saves a PDF whose
// Chinese text pdftotext reads back; the designer moves an item by mouse and saves it.

#include "ReportTestData.h"

#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignerDialog.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"
#include "platform/ui/Appearance.h"

#include "tests/support/DialogScript.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// Needs the pdftotext program on the path. The last argument "-" sends the text to standard
// output, and -layout keeps words of one row together.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives -1 when no page count can be read, so a missing file or program fails the comparison
// instead of passing for a number of pages.
int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ReportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::initAppearance();
        master = makeDataSet(QStringLiteral("RPrintmst"),
                             {{QStringLiteral("单号"), db::FieldType::String}, {QStringLiteral("供应商"), db::FieldType::String},
                              {QStringLiteral("录单日期"), db::FieldType::DateTime}, {QStringLiteral("操作员"), db::FieldType::String},
                              {QStringLiteral("业务员"), db::FieldType::String}},
                             {{QStringLiteral("JH20240301-001"), QStringLiteral("上海百货批发公司"), QDate(2024, 3, 1),
                               QStringLiteral("张三"), QStringLiteral("李四")}});
        QList<QVariantList> rows;
        // Quantities run from 1 to 45 at a price of 12.5. They add up to 1035, the amounts to 1035
        // * 12.5 = 12937.50, and the last line alone comes to 562.5; the tests look for these
        // numbers.
        for (int i = 1; i <= 45; ++i)
            rows.append({QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("红富士苹果%1号").arg(i),
                         QStringLiteral("箱"), QStringLiteral("一号仓库"), double(i), 12.5, i * 12.5});
        detail = makeDataSet(QStringLiteral("Rprintdlt"),
                             {{QStringLiteral("商品编码"), db::FieldType::String}, {QStringLiteral("商品名称"), db::FieldType::String},
                              {QStringLiteral("单位"), db::FieldType::String}, {QStringLiteral("仓库名称"), db::FieldType::String},
                              {QStringLiteral("数量"), db::FieldType::Float}, {QStringLiteral("单价"), db::FieldType::Float},
                              {QStringLiteral("金额"), db::FieldType::Float}},
                             rows);
        title = makeDataSet(QStringLiteral("RTitle"), {{QStringLiteral("ReportTitle"), db::FieldType::String}},
                            {{QStringLiteral("测试商贸有限公司")}});
    }

    // The report gets plain pointers while the fixture keeps the data sets. Each test declares its
    // Report locally, so it is gone before they are.
    void offer(Report& r)
    {
        r.setDataSet(QStringLiteral("RPrintmst"), master.get());
        r.setDataSet(QStringLiteral("Rprintdlt"), detail.get());
        r.setDataSet(QStringLiteral("RTitle"), title.get());
        r.setVariable(QStringLiteral("PrintTime"), QStringLiteral("2024-03-01 10:20:30"));
    }

    std::unique_ptr<db::DataSet> master, detail, title;
    // Removed with all its files when the test ends, so each test starts with an empty directory.
    QTemporaryDir dir;
};

TEST_F(ReportWindows, PreviewPagesAndSavesAPdfWithTheChineseTexts)
{
    Report r;
    // VELMO_REPORTS is a string literal set by the build and joined to the file name at compile
    // time, so the test runs on a template of the program itself.
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsIn.rmf"));
    offer(r);
    ASSERT_TRUE(r.prepareReport());
    ASSERT_EQ(r.prepared().pageCount(), 2) << "45 lines do not fit one page";
    EXPECT_TRUE(r.prepared().unresolved.isEmpty() || !r.prepared().unresolved.contains(QStringLiteral("RPrintmst.单号")));

    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    test::DialogScript script;
    // The steps are queued before showPreparedReport, which opens the preview and does not return
    // until it is closed. The lambda runs while the dialog is up, so what it captures by reference
    // is still alive.
    script.dialog<PreviewDialog>([&](PreviewDialog& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("打印预览"));
        EXPECT_EQ(preview.currentPage(), 0);
        preview.NextPageClick();
        EXPECT_EQ(preview.currentPage(), 1);
        preview.NextPageClick();
        EXPECT_EQ(preview.currentPage(), 1) << "stays on the last page";
        preview.setZoom(1.0);
        // At zoom 1 the page is drawn at 96 dots per inch: 210 mm * 96 / 25.4 is about 794 pixels,
        // with 2 to spare for rounding.
        EXPECT_NEAR(preview.pageImage().width(), 210 * 96 / 25.4, 2);
        preview.FirstPageClick();
        preview.SavePdfClick();
    });
    // Answers the file dialog that SavePdfClick brings up, so it has to be queued before the
    // preview is shown.
    script.file(pdf);
    r.showPreparedReport();

    EXPECT_EQ(pdfPages(pdf), 2);
    // pdftotext lays words out by position, so spacing is not compared.
    const QString text = pdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
    // The page numbers are expected with spaces, but all white space was removed from the text, so
    // it is removed from the expected strings too.
    for (const char* expected : {"测试商贸有限公司", "采购进货单", "JH20240301-001", "上海百货批发公司", "红富士苹果1号",
                                 "红富士苹果45号", "第 1 页 共 2 页", "第 2 页 共 2 页", "12937.50", "制单：张三", "日期：2024-03-01", "一号仓库", "金额"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).remove(u' '))) << expected << "\n" << text.toStdString();
    // 1 + 2 + ... + 45 = 1035; the template may print it with or without a thousands separator.
    EXPECT_TRUE(text.contains(QStringLiteral("1035.00")) || text.contains(QStringLiteral("1,035.00"))) << "sum of quantities";
}

TEST_F(ReportWindows, PrintGoesThroughThePrintDialogToTheChosenPrinter)
{
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsIn.rmf"));
    offer(r);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    test::DialogScript script;
    // No real printer is used: the dialog's own printer is turned to a PDF file and limited to
    // page 2 before the dialog counts as accepted. So the test also shows that the printing code
    // takes up the settings made in the dialog.
    script.dialog<QPrintDialog>([&](QPrintDialog& d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(pdf);
        d.printer()->setPrintRange(QPrinter::PageRange);
        d.printer()->setFromTo(2, 2);
        d.setResult(QDialog::Accepted);
    });
    EXPECT_TRUE(r.printPreparedReport());
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("红富士苹果45号")));

    // This step leaves the dialog alone, so its result is not Accepted and nothing may be printed.
    script.dialog<QPrintDialog>([](QPrintDialog&) {});
    EXPECT_FALSE(r.printPreparedReport()) << "cancelled";
}

TEST_F(ReportWindows, PreviewExportsTheReportToExcel)
{
    Report r;
    r.loadFromFile(QStringLiteral(VELMO_REPORTS "/GoodsIn.rmf"));
    offer(r);
    const QString xlsx = dir.filePath(QStringLiteral("bill.xlsx"));
    test::DialogScript script;
    // The export asks for a file name, so the answer for that dialog is queued right behind the
    // preview's step.
    script.dialog<PreviewDialog>([](PreviewDialog& p) { p.ExportExcelClick(); }).file(xlsx);
    r.showPreparedReport();
    QProcess p;
    // Needs the xlsx2csv program; it writes the sheet to standard output, which avoids reading the
    // workbook format here.
    p.start(QStringLiteral("xlsx2csv"), {xlsx});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString csv = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(csv.contains(QStringLiteral("红富士苹果45号"))) << csv.toStdString();
    // 562.5 is the amount of the last line, 45 * 12.5.
    EXPECT_TRUE(csv.contains(QStringLiteral("562.5"))) << "amounts as numbers";
}

TEST_F(ReportWindows, DesignerMovesAnItemByMouseAndSavesIt)
{
    // The designer saves over the file it opened, so the test works on a copy and the program's
    // own template stays as it is.
    const QString path = dir.filePath(QStringLiteral("GoodsIn.rmf"));
    QFile::copy(QStringLiteral(VELMO_REPORTS "/GoodsIn.rmf"), path);
    // QFile::copy takes over the permissions of the source, which may be read-only; without this
    // the save could fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Report r;
    r.loadFromFile(path);
    offer(r);
    ASSERT_TRUE(r.prepareReport());
    // Finds a text on the first page by its exact content and gives an empty rectangle when it is
    // not there. The check on before keeps that from being taken for a position.
    auto find = [](const PreparedReport& p, const QString& text) {
        for (const PreparedItem& i : p.pages[0].items)
            if (i.text == text) return i.rect;
        return QRectF();
    };
    const QRectF before = find(r.prepared(), QStringLiteral("采购进货单"));
    ASSERT_FALSE(before.isNull());

    test::DialogScript script;
    script.dialog<DesignerDialog>([&](DesignerDialog& d) {
        DesignCanvas* canvas = d.canvas();
        int band = -1, item = -1;
        for (int b = 0; b < d.reportTemplate().bands.size(); ++b)
            for (int i = 0; i < d.reportTemplate().bands[b].items.size(); ++i)
                if (d.reportTemplate().bands[b].items[i].name == u"BillTitle") band = b, item = i;
        // A failed ASSERT leaves only this lambda, not the test; it keeps an item that was not
        // found from being used as an index.
        ASSERT_GE(item, 0);
        // The mouse works in canvas pixels, so the item's rectangle is asked from the canvas and
        // the distance in millimetres goes through its scale.
        const QPoint start = canvas->itemRect(band, item).center().toPoint();
        // 20 mm right and 1 mm down, in the canvas's pixels.
        const QPoint end = start + QPoint(qRound(20 * canvas->scale()), qRound(1 * canvas->scale()));
        // Pressing inside the item selects it as well, which the properties read and set below
        // depend on.
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(canvas, start + QPoint(5, 0));
        QTest::mouseMove(canvas, end);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, end);
        EXPECT_EQ(canvas->selectedItem(), item);
        EXPECT_TRUE(d.modified());
        // The item starts at 0 and 10 mm, so the drag takes it to 20 and 11. The mouse distance
        // was rounded to whole pixels, yet the properties must show whole millimetres.
        EXPECT_EQ(d.property(QStringLiteral("左")), QStringLiteral("20"));
        EXPECT_EQ(d.property(QStringLiteral("上")), QStringLiteral("11"));
        d.setProperty(QStringLiteral("字号"), QStringLiteral("16"));
        // Saving clears the modified state, so CloseClick has nothing to ask; no answer to a
        // question is queued here.
        d.SaveClick();
        EXPECT_FALSE(d.modified());
        d.CloseClick();
    });
    EXPECT_TRUE(r.designReport());

    // A second report reads the file again, so the change is seen from what was written and not
    // from the template still held by the first.
    Report again;
    again.loadFromFile(path);
    offer(again);
    ASSERT_TRUE(again.prepareReport());
    const QRectF after = find(again.prepared(), QStringLiteral("采购进货单"));
    EXPECT_NEAR(after.left() - before.left(), 20, 1e-6);
    EXPECT_NEAR(after.top() - before.top(), 1, 1e-6);
    EXPECT_DOUBLE_EQ(again.reportTemplate().bandNamed(QStringLiteral("ReportTitle1"))->items[1].fontSize, 16);
}

TEST_F(ReportWindows, DesignerAsksBeforeDroppingChangesAndRefusesBadInput)
{
    ReportTemplate t = ReportFile::load(QStringLiteral(VELMO_REPORTS "/StorageData.rmf"));
    test::DialogScript script;
    // The template is passed in already loaded, and the path names a file that does not exist yet,
    // so any save would show as a new file.
    DesignerDialog d(t, dir.filePath(QStringLiteral("s.rmf")));
    // setProperty works on the selected item, so one has to be chosen first.
    d.canvas()->select(0, 0);
    EXPECT_THROW(d.setProperty(QStringLiteral("左"), QStringLiteral("abc")), sys::Error);
    // The expression is refused on entry, by the same rule that stops a template with it from
    // loading, so the designer cannot save a file that would not open again.
    EXPECT_THROW(d.setProperty(QStringLiteral("文本"), QStringLiteral("[1+]")), sys::Error) << "checked when set";
    d.AddTextClick();
    EXPECT_TRUE(d.modified());
    // The answer is queued before CloseClick because the question box holds the call until it is
    // answered.
    script.answer(QMessageBox::Cancel);
    d.CloseClick();
    EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Rejected || d.modified());
    // Cancel left the changes pending, so closing again asks again; this time No drops them, and
    // no file may appear.
    script.answer(QMessageBox::No);
    d.CloseClick();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("s.rmf"))));
    // One question for each CloseClick and no other message: the refused inputs above were
    // reported by exceptions alone.
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("报表格式已修改，是否保存？"), QStringLiteral("报表格式已修改，是否保存？")}));
}

} // namespace
