// The preview window, the print dialog and the page files behind them: merging and cutting
// page files with copies, ranged and copied prints into a PDF read back by pdftotext, the
// status line and buttons while pages are made and when the making is stopped, opening and
// saving page files, and the print dialog's range checks.

#include "library/print/preview/FrmNetScapePreview.h"
#include "library/print/preview/QRPrinter.h"
#include "library/print/preview/QvRptPrev.h"
#include "library/print/preview/RptPrintForm.h"
#include "library/print/reports/SQRAsciiExportFilter.h"
#include "platform/db/DataSet.h"
#include "platform/report/PageFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/sys/Errors.h"
#include "tests/support/DialogScript.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A report of `count` pages, page k showing "P" and k.
report::PreparedReport pagesOf(int count, const QString& prefix = QStringLiteral("P"))
{
    report::PreparedReport r;
    r.title = QStringLiteral("测试报表");
    for (int k = 1; k <= count; ++k) {
        report::PreparedPage page;
        // Each prepared page carries its own size; here it is that of the report's default page
        // settings.
        page.size = r.page.size();
        report::PreparedItem text;
        text.rect = QRectF(20, 20, 80, 10);
        text.text = prefix + QString::number(k);
        // The item holds its text twice, whole and broken into lines. These items never pass
        // through a label's line breaking, so the single line is filled in by hand.
        text.lines = {text.text};
        text.lineHeight = 5;
        text.fontSize = 14;
        page.items.append(text);
        r.pages.append(page);
    }
    return r;
}

QString write(const QTemporaryDir& dir, const QString& name, const report::PreparedReport& r)
{
    const QString path = dir.filePath(name);
    report::PageFile::write(r, path);
    return path;
}

QStringList firstTexts(const QString& path)
{
    QStringList out;
    // The loop keeps the object returned by read() alive because pages is a data member of it.
    // value(0) gives an empty string for a page without texts, where an index would be out of
    // range.
    for (const report::PreparedPage& p : report::PageFile::read(path).pages) out << p.texts().value(0);
    return out;
}

// The text of each page of a PDF, by pdftotext.
QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    // The dash sends the text to standard output, where a form feed ends each page. Two pages
    // arrive as "P1", form feed, "P2", form feed, and the empty piece after the last one is
    // dropped. So is a page without text, which means the list can be shorter than the PDF. If the
    // program cannot be started, the list is empty and the comparisons fail.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList pages;
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(u'\f'))
        if (!page.trimmed().isEmpty()) pages << page.trimmed();
    return pages;
}

TEST(PageFiles, MergingRefusesAMissingTargetOrListAndJoinsThePagesInOrder)
{
    QTemporaryDir dir;
    const QString a = write(dir, QStringLiteral("a.QRP"), pagesOf(2, QStringLiteral("A")));
    const QString b = write(dir, QStringLiteral("b.QRP"), pagesOf(3, QStringLiteral("B")));
    const QString target = dir.filePath(QStringLiteral("all.QRP"));
    const QStringList empty;
    const QStringList both{a, b};
    // Each refusal has its own negative code: no target name, no list, an empty list. Zero means
    // the file was written.
    EXPECT_EQ(qv::MergeReportFiles(QString(), &both), -1);
    EXPECT_EQ(qv::MergeReportFiles(target, nullptr), -2);
    EXPECT_EQ(qv::MergeReportFiles(target, &empty), -3);
    // This check must stand before the successful merge: it shows that the refusals did not leave
    // an empty target behind.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(qv::MergeReportFiles(target, &both), 0);
    EXPECT_EQ(report::PageFile::pageCount(target), 5);
    EXPECT_EQ(firstTexts(target), QStringList({"A1", "A2", "B1", "B2", "B3"}));
}

TEST(PageFiles, ExtractingCutsARangeWithCopiesCollatedOrNot)
{
    QTemporaryDir dir;
    const QString source = write(dir, QStringLiteral("source.QRP"), pagesOf(5));
    const QString cut = dir.filePath(QStringLiteral("cut.QRP"));
    // With collate set the copies do not change the cut: pages 2 to 4 with 3 copies still give
    // three pages. Without it each page is repeated in place, 3 times 3 making nine. A last page
    // beyond the end is cut back, so 5 to 9 gives page 5 alone, and with a first page of 0 the
    // last page is ignored as well.
    const struct {
        int from, to, copies;
        bool collate;
        QStringList pages;
    } cases[] = {
        {2, 4, 3, true, {"P2", "P3", "P4"}},
        {2, 4, 3, false, {"P2", "P2", "P2", "P3", "P3", "P3", "P4", "P4", "P4"}},
        {0, 2, 1, true, {"P1", "P2", "P3", "P4", "P5"}}, // FromPage 0: every page
        {5, 9, 1, true, {"P5"}},
    };
    for (const auto& c : cases) {
        // The last page is the final argument, after collate and copies. Numbers and bools convert
        // into each other silently, so two arguments in the wrong order would still compile.
        EXPECT_TRUE(qv::ExtractReportPages(source, cut, c.from, c.collate, c.copies, c.to));
        // All cases write to the same path, so each cut has to replace the one before: the five
        // pages of the third case follow nine of the second.
        EXPECT_EQ(firstTexts(cut), c.pages) << c.from << "-" << c.to << " " << c.collate;
        EXPECT_EQ(report::PageFile::pageCount(cut), c.pages.size());
    }
    // Collated copies: the cut file merged once per copy.
    ASSERT_TRUE(qv::ExtractReportPages(source, cut, 2, true, 2, 4));
    // The same path may stand in the list more than once; its pages are then joined once for each
    // entry.
    const QStringList twice{cut, cut};
    const QString merged = dir.filePath(QStringLiteral("merged.QRP"));
    ASSERT_EQ(qv::MergeReportFiles(merged, &twice), 0);
    EXPECT_EQ(firstTexts(merged), QStringList({"P2", "P3", "P4", "P2", "P3", "P4"}));
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        // Prints go into a PDF in the test's own directory, so no real printer is needed and the
        // result can be read back.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(pdf);
        printer.Title = QStringLiteral("测试报表");
    }

    // A report the printer makes itself: `rows` rows, five rows a page.
    void makeReport(int rows) { makeReport(rows, printer); }
    void makeReport(int rows, qv::TQRPrinter& target)
    {
        // The fixture owns the data set because the generator reads it when pages are made, long
        // after this method has returned.
        data = std::make_unique<db::DataSet>();
        data->addFieldDef(QStringLiteral("No"), db::FieldType::Integer);
        data->open();
        for (int i = 1; i <= rows; ++i) data->appendRecord({i});
        report::ReportTemplate t;
        t.title = printer.Title;
        // Twelve rows therefore make three pages, the last one holding rows 11 and 12, and 200
        // rows make 40.
        t.page.height = 60; // 40 mm for the rows: five rows of 8 mm
        report::ReportBand rowsBand;
        rowsBand.type = report::BandType::MasterData;
        rowsBand.name = QStringLiteral("Rows");
        // This name must equal the key under which the generator passes the data set to the
        // engine.
        rowsBand.dataSet = QStringLiteral("Data");
        rowsBand.height = 8;
        report::ReportItem text;
        text.text = QStringLiteral("行[No]");
        text.rect = QRectF(0, 0, 60, 8);
        text.fontSize = 14;
        rowsBand.items.append(text);
        t.bands = {rowsBand};
        // The template is copied into the closure, but the data set is looked up through the
        // fixture at each run. A second call of makeReport replaces it for generators set earlier
        // too, so those must not run again expecting their old rows.
        target.SetGenerator([this, t](const report::ReportHooks& hooks) {
            return report::ReportEngine::prepare(t, {{QStringLiteral("Data"), data.get()}}, {}, hooks);
        });
    }

    void print(qv::TfrmNetScapePreview& preview, const std::function<void(qv::TRptPrintForm&)>& choose)
    {
        // The script has to be ready before the click that opens the dialog. The choice may
        // confirm the dialog itself; only if it has not is the print button pressed here.
        test::DialogScript script;
        script.dialog<qv::TRptPrintForm>([&](qv::TRptPrintForm& d) {
            choose(d);
            if (d.result() != QDialog::Accepted) d.Button1Click();
        });
        preview.btnPrintClick();
    }

    // Members are destroyed in reverse order, so the directory goes last, after the printer whose
    // page files and output lie in it.
    QTemporaryDir dir;
    QString pdf;
    qv::TQRPrinter printer;
    std::unique_ptr<db::DataSet> data;
};

TEST_F(PreviewTest, PrintsRangesCopiesAndTheShownPageIntoAPdf)
{
    const QString pages = write(dir, QStringLiteral("pages.QRP"), pagesOf(5));
    const struct {
        const char* name;
        int range; // 1 all pages, 2 the page shown (page 3), 3 from..to
        const char* from;
        const char* to;
        int copies;
        bool collate;
        QStringList printed;
    } cases[] = {
        {"all", 1, "1", "5", 1, false, {"P1", "P2", "P3", "P4", "P5"}},
        {"range collated", 3, "2", "4", 2, true, {"P2", "P3", "P4", "P2", "P3", "P4"}},
        {"range uncollated", 3, "2", "4", 3, false, {"P2", "P2", "P2", "P3", "P3", "P3", "P4", "P4", "P4"}},
        {"page shown", 2, "", "", 1, false, {"P3"}},
        {"all uncollated", 1, "", "", 2, false, {"P1", "P1", "P2", "P2", "P3", "P3", "P4", "P4", "P5", "P5"}},
    };
    for (const auto& c : cases) {
        // Without this a print that wrote nothing would be judged by the PDF of the case before.
        QFile::remove(pdf);
        printer.Load(pages);
        qv::TfrmNetScapePreview preview(printer);
        preview.StartGeneration();
        // Two steps forward from page 1, so that the page shown is neither the first nor the last
        // and cannot be mistaken for a default.
        preview.btnNextPageClick();
        preview.btnNextPageClick();
        ASSERT_EQ(preview.PageNumber(), 3);
        print(preview, [&](qv::TRptPrintForm& d) {
            (c.range == 1 ? d.RB1 : c.range == 2 ? d.RB2 : d.RB3)->setChecked(true);
            // Setting the texts from code leaves the radio choice alone, while typed keys switch
            // it to RB3. Empty bounds are therefore accepted in the cases with RB1 and RB2, where
            // they are not used.
            d.FromEdt->setText(QString::fromLatin1(c.from));
            d.ToEdt->setText(QString::fromLatin1(c.to));
            d.E1->setValue(c.copies);
            d.chkCollate->setChecked(c.collate);
        });
        EXPECT_EQ(pdfPages(pdf), c.printed) << c.name;
    }
}

TEST_F(PreviewTest, OneCopyOfTheWholeReportPrintsTheReportItself)
{
    makeReport(12);
    qv::TfrmNetScapePreview preview(printer);
    preview.StartGeneration();
    ASSERT_EQ(printer.PageCount(), 3);
    // Nothing is chosen in the dialog, so its defaults apply: all pages, one copy. The last page
    // is preset from the page count, here 3.
    print(preview, [](qv::TRptPrintForm& d) {
        EXPECT_EQ(d.ToEdt->text(), QStringLiteral("3"));
        EXPECT_EQ(d.lblStatus->text(), QStringLiteral("就绪"));
        EXPECT_EQ(d.lblCommon->text(), QStringLiteral("连接正常"));
    });
    const QStringList printed = pdfPages(pdf);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("行1"))) << printed[0].toStdString();
    // The last page has only two rows, 11 and 12, so its text ending in row 12 shows that the
    // report was printed to its end.
    EXPECT_TRUE(printed[2].endsWith(QStringLiteral("行12"))) << printed[2].toStdString();
}

TEST_F(PreviewTest, ARangeThatIsNoNumberIsRefusedAndNothingPrinted)
{
    printer.Load(write(dir, QStringLiteral("pages.QRP"), pagesOf(5)));
    qv::TfrmNetScapePreview preview(printer);
    for (const char* from : {"", "x"}) {
        test::DialogScript script;
        script.dialog<qv::TRptPrintForm>([&](qv::TRptPrintForm& d) {
            d.RB3->setChecked(true);
            d.FromEdt->setText(QString::fromLatin1(from));
            // The button is pressed inside the script to see that a bad range leaves the dialog
            // unaccepted; the answer queued below is for the message this brings up.
            d.Button1Click();
            EXPECT_NE(d.result(), QDialog::Accepted);
        });
        script.answer(QMessageBox::Ok);
        preview.btnPrintClick();
        EXPECT_TRUE(script.texts().contains(QStringLiteral("打印范围不正确!"))) << from;
        // Every test gets a new temporary directory, so a PDF found here could only come from this
        // print.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(PreviewTest, ThePrintDialogFiltersTheRangeAndSwitchesItsPictures)
{
    printer.Load(write(dir, QStringLiteral("pages.QRP"), pagesOf(2)));
    // The dialog is built without being run, so its preset values and its reactions to keys can be
    // read directly.
    qv::TRptPrintForm d(printer);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("打印..."));
    EXPECT_TRUE(d.RB1->isChecked());
    EXPECT_EQ(d.FromEdt->text(), QStringLiteral("1"));
    EXPECT_EQ(d.ToEdt->text(), QStringLiteral("2"));
    // The field is preset to 1 and is emptied first. The digit then goes in and the letter wipes
    // it out again; typing also moves the choice to RB3.
    d.FromEdt->clear();
    QTest::keyClicks(d.FromEdt, QStringLiteral("1a"));
    EXPECT_TRUE(d.FromEdt->text().isEmpty()); // a character other than a digit clears it
    EXPECT_TRUE(d.RB3->isChecked());
    // A pixmap's cache key changes when another picture is set, so comparing keys shows the switch
    // without looking at pixels.
    const qint64 before = d.imgCollate->pixmap().cacheKey();
    d.chkCollate->click();
    EXPECT_NE(d.imgCollate->pixmap().cacheKey(), before);
    EXPECT_EQ(qv::TRptPrintForm::PrinterPicture().size(), QSize(18, 16));
}

TEST_F(PreviewTest, TheStatusLineAndButtonsFollowTheMakingAndItsStop)
{
    makeReport(200); // 40 pages
    struct Seen {
        QString status, close, caption;
        bool printEnabled = true;
    };
    // The list is declared outside the block because the slot fills it while the preview lives,
    // and it is read there after the making has ended.
    QList<Seen> seen;
    {
        qv::TfrmNetScapePreview preview(printer);
        EXPECT_EQ(preview.StatusText->text(), QStringLiteral(" 正在准备..."));
        EXPECT_EQ(preview.btnClose->text(), QStringLiteral("停止"));
        EXPECT_FALSE(preview.btnPrint->isEnabled());
        // Qt calls slots in the order they were connected, and this one is connected after the
        // window was built. The first snapshot already has the caption for one page. Naming the
        // preview as context ends the connection when the window is destroyed at the end of the
        // block.
        QObject::connect(&printer, &qv::TQRPrinter::PageAvailable, &preview, [&](int page) {
            seen.append({preview.StatusText->text(), preview.btnClose->text(), preview.windowTitle(),
                         preview.btnPrint->isEnabled()});
            // The window does not close while pages are being made: closing stops the making.
            if (page == 3) EXPECT_FALSE(preview.close());
        });
        // The call returns once the making has finished or been stopped, so the checks after it
        // see the final state.
        preview.StartGeneration();
        ASSERT_GE(seen.size(), 3);
        EXPECT_EQ(seen[0].status, QStringLiteral(" 正在生成..."));
        EXPECT_EQ(seen[0].close, QStringLiteral("停止"));
        EXPECT_FALSE(seen[0].printEnabled);
        EXPECT_EQ(seen[0].caption, QStringLiteral("测试报表 - 共 1 页"));
        // The stop is asked for at page 3, but the limit is left loose: a few more pages may be
        // made before it takes hold. Anything near 40 would mean it was ignored.
        EXPECT_LT(printer.PageCount(), 10);
        EXPECT_EQ(preview.StatusText->text(), QStringLiteral(" 用户终止"));
        EXPECT_EQ(preview.btnClose->text(), QStringLiteral("退出"));
        EXPECT_EQ(preview.btnClose->toolTip(), QStringLiteral("关闭预览窗口"));
        // The pages made before the stop remain and can be printed.
        EXPECT_TRUE(preview.btnPrint->isEnabled());
        EXPECT_TRUE(preview.close());
    }

    // A second printer is used for the full run, since the first one holds a report that was
    // stopped. Its data set takes the place of the first, whose generator is not run again.
    qv::TQRPrinter full;
    full.Title = printer.Title;
    makeReport(200, full);
    qv::TfrmNetScapePreview preview(full);
    preview.StartGeneration();
    EXPECT_EQ(full.PageCount(), 40);
    EXPECT_EQ(preview.StatusText->text(), QStringLiteral(" 预览处理完成"));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("测试报表 - 共 40 页"));
    EXPECT_EQ(preview.PageText->text(), QStringLiteral("    第 1 页 / 共 40 页"));
    EXPECT_TRUE(preview.btnPageWidth->isChecked()); // the first page shows at the page's width
    EXPECT_FALSE(preview.btnPrevPage->isEnabled());
    EXPECT_TRUE(preview.btnNextPage->isEnabled());
    // The keys move through the pages as the buttons do: End to page 40, where there is no further
    // page to go to, Page Up to 39, Home back to 1.
    QTest::keyClick(&preview, Qt::Key_End);
    EXPECT_EQ(preview.PageText->text(), QStringLiteral("    第 40 页 / 共 40 页"));
    EXPECT_FALSE(preview.btnLast->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.PageNumber(), 39);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.PageNumber(), 1);
    // A plain percentage that matches none of the three zoom buttons leaves them all unchecked.
    preview.ZoomMenuClick(50);
    EXPECT_EQ(preview.Zoom(), 50);
    EXPECT_FALSE(preview.btn100->isChecked() || preview.btnPageWidth->isChecked() || preview.btnOnePage->isChecked());
    // Here 2 is not a percentage but the choice that fits the whole page into the window.
    preview.ZoomMenuClick(2);
    EXPECT_EQ(preview.FitMode(), qv::TfrmNetScapePreview::Fit::Page);
    EXPECT_TRUE(preview.btnOnePage->isChecked());
    preview.btn100Click();
    // At full size the page is drawn at 96 dots an inch: 210 mm / 25.4 * 96 = 793.7, rounded to
    // 794 pixels.
    EXPECT_EQ(preview.PageImage().width(), int(std::lround(210 / 25.4 * 96)));
}

TEST_F(PreviewTest, PageFilesAreOpenedAndSavedAndTextIsExported)
{
    // The text filter must be registered before the first save, because the save dialog's list of
    // file types, checked below, includes it.
    report::ExportFilterLibrary::add(qv::TsQRAsciiExportFilter::Entry());
    const QString saved = write(dir, QStringLiteral("saved.QRP"), pagesOf(2));
    makeReport(12);
    qv::TfrmNetScapePreview preview(printer);
    preview.StartGeneration();
    test::DialogScript script;
    // The answers are queued in the order the windows come up: first the name for the file dialog,
    // then OK for the message.
    script.file(dir.filePath(QStringLiteral("none.QRP"))).answer(QMessageBox::Ok);
    preview.ToolButton1Click();
    EXPECT_EQ(script.texts().last(), QStringLiteral("文件不存在！"));
    // A failed opening leaves the report already shown as it was, with its three pages.
    EXPECT_EQ(printer.PageCount(), 3);

    script.file(saved);
    preview.ToolButton1Click();
    // Opening a page file replaces the report made by the generator: from here on the printer has
    // two loaded pages and no report of its own.
    EXPECT_FALSE(printer.HasReport());
    EXPECT_EQ(printer.PageCount(), 2);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("查看已保存文件 - %1 - 共 2 页").arg(QDir::toNativeSeparators(saved)));
    EXPECT_EQ(preview.PageNumber(), 1);

    // The name has no extension on purpose; saving adds .QRP to it.
    const QString copy = dir.filePath(QStringLiteral("copy"));
    script.file(copy);
    preview.btnSaveClick();
    EXPECT_EQ(report::PageFile::pageCount(copy + QStringLiteral(".QRP")), 2);
    ASSERT_GE(script.shown().size(), 3);
    EXPECT_TRUE(script.shown().last().text.startsWith(QStringLiteral("报表文件 (*.QRP);;文本文件 (*.TXT)")))
        << script.shown().last().text.toStdString();

    const QString text = dir.filePath(QStringLiteral("pages.TXT"));
    script.file(text);
    preview.btnSaveClick();
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page asked for is the second, so the export covers more than the page shown. The text is
    // plain ASCII and can be looked for in the raw bytes.
    EXPECT_TRUE(f.readAll().contains("P2"));
}

} // namespace
