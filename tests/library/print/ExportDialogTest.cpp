// The export dialog as the user reaches it, through "数据输出" of a data grid's title menu over
// ledger rows of an account set: its format rule, the refusal of an empty file name, each format
// written and read back by an independent reader (unrtf for Word, xlsx2csv and the workbook's
// XML for Excel, the dBASE reader), no format and a cancelled save dialog, a failing export, and
// the framed workbook with a title and a footer; then the grid printed through PrintDBGrid.

#include "library/grids/QvDBGrid.h"
#include "library/print/export/FrmTranOut.h"
#include "library/print/export/GridWordExport.h"
#include "library/print/export/QvExcelExport.h"
#include "library/print/preview/FrmNetScapePreview.h"
#include "library/print/preview/QRPrinter.h"
#include "library/dialogs/QvMsgdlg.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/dbase/DbfTable.h"
#include "platform/office/ExcelGridExport.h"
#include "platform/sys/Gbk.h"
#include "tests/library/grids/GridTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestInstallation.h"

#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

using namespace qv;

namespace
{

// A file that cannot be opened gives an empty array, so the failure shows up in the caller's check
// of the content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits up to 30 seconds and returns the standard output as lines without the blank ones. A
// non-zero exit code marks the test as failed but does not stop it, so callers still get whatever
// was printed.
QStringList run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Each cell of the workbook's first sheet as "A1 framed 12" (the border and the font size of
// its style), read from the workbook's XML by Python's own zip and XML readers.
QStringList cellStyles(const QString& path)
{
    // A cell's s attribute is an index into cellXfs, and that entry's fontId and borderId lead to
    // the size and the border; a missing attribute counts as 0. A cell is called framed by its
    // left border alone, which may carry a style or child elements. Merged ranges follow the cells
    // as lines such as "merge A1:D1".
    const char* script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
styles = ET.fromstring(z.read('xl/styles.xml'))
fonts = [f.find('m:sz', ns) for f in styles.find('m:fonts', ns)]
borders = [len(list(b.find('m:left', ns))) > 0 or b.find('m:left', ns).get('style') is not None
           for b in styles.find('m:borders', ns)]
xfs = list(styles.find('m:cellXfs', ns))
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
for c in sheet.iter('{%s}c' % ns['m']):
    xf = xfs[int(c.get('s', '0'))]
    size = fonts[int(xf.get('fontId', '0'))]
    print(c.get('r'), 'framed' if borders[int(xf.get('borderId', '0'))] else 'plain',
          size.get('val') if size is not None else '-')
for m in sheet.iter('{%s}mergeCell' % ns['m']):
    print('merge', m.get('ref'))
)";
    return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
}

// Holds a shown grid over three ledger rows, with four visible columns and a hidden one. Most
// tests go through exportDialog, whose callback works the dialog's controls, and then inspect the
// files written or the boxes the script recorded. Answers to nested dialogs have to be given to
// the script before the click that opens them.
class ExportDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGridExportDialog();
        // Exports that are given no file name land here, apart from the named files in dir, so
        // tests can check each folder for being empty.
        office::ExcelGridExport::setExportFolder(exports.path());
        // The second goods name carries markup characters: the HTML export has to escape them,
        // while the dBASE table has to hold them unchanged.
        const struct {
            const char* bill;
            const char* goods;
            double qty, sum;
        } rows[] = {{"JH0001", "钢笔", 2, 1.5}, {"JH0002", "a<b>&\"c", 4, 2.25}, {"JH0003", "橡皮", 1, 0.3}};
        for (const auto& r : rows)
            fx.db->execute("INSERT INTO GsInOutDlt (Dates, BillNo, GoodsId, InQty, InSum) VALUES ('2024-03-01', :b, :g, :q, :s)",
                           {{":b", QString::fromLatin1(r.bill)}, {":g", QString::fromUtf8(r.goods)}, {":q", r.qty}, {":s", r.sum}});
        // Brief comes last and gets no value from the inserts. Being the fifth field, it is found
        // at index 4 of the dBASE table.
        query.setSql("SELECT BillNo, GoodsId, InQty, InSum, Brief FROM GsInOutDlt ORDER BY Id");
        query.open();
        window.setWindowTitle(QStringLiteral("进货明细"));
        window.resize(600, 300);
        (new QVBoxLayout(&window))->addWidget(grid);
        const struct {
            const char* field;
            const char* title;
        } columns[] = {{"BillNo", "单号"}, {"GoodsId", "商品"}, {"InQty", "数量"}, {"InSum", "金额"}};
        for (const auto& c : columns) {
            TQvColumn* column = grid->Columns()->Add();
            column->SetFieldName(QString::fromLatin1(c.field));
            column->Title()->SetCaption(QString::fromUtf8(c.title));
            column->SetWidth(90);
        }
        // The hidden column tells exports of the visible columns from the dBASE export, which
        // takes the fields of the data set.
        TQvColumn* hidden = grid->Columns()->Add();
        hidden->SetFieldName(QStringLiteral("Brief"));
        hidden->SetVisible(false);
        grid->SetDataSource(&source);
        gridtest::showActive(window, grid);
    }

    // Both settings are static and would otherwise carry over into later tests, the folder even
    // after its temporary directory is deleted.
    void TearDown() override
    {
        TQvDBGrid::SetExportDialog(nullptr);
        office::ExcelGridExport::setExportFolder(QString());
    }

    // "数据输出" of the title menu, the dialog filled by the test.
    void exportDialog(const std::function<void(TFrmTranOut&)>& fill)
    {
        // The callback is registered before the menu item is picked, because it runs while the
        // dialog is open. Variables it sets by reference can be read once exportDialog returns.
        script.dialog<TFrmTranOut>(fill);
        gridtest::pickTitleMenuItem(*grid, "数据输出");
    }

    static void choose(TFrmTranOut& d, int format)
    {
        // A click, unlike setChecked, also emits the clicked signal, as a user's choice would. The
        // format must be the id of an existing button, since button() returns null for an unknown
        // one; -1 must not be passed.
        static_cast<QRadioButton*>(d.Formats->button(format))->click();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The account set comes first because the query is built on its database. The window is
    // declared after query and source, so it is destroyed before them.
    test::AccountSetFixture fx;
    test::DialogScript script;
    QTemporaryDir dir, exports;
    db::Query query{fx.db.get()};
    db::DataSource source{&query};
    QWidget window;
    // Owned by the window as its Qt child, so nothing here deletes it.
    TQvDBGrid* grid = new TQvDBGrid(&window);
};

} // namespace

TEST_F(ExportDialogTest, TheDialogOpensWithoutAFormatAndFollowsTheFormatRule)
{
    exportDialog([](TFrmTranOut& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("数据导出窗口"));
        // -1 means that no format is chosen yet.
        EXPECT_EQ(d.SelectedFormat(), -1);
        QStringList entries;
        for (QAbstractButton* b : d.Formats->buttons())
            entries << b->text();
        EXPECT_EQ(entries, (QStringList{QStringLiteral("Word     OFFICE的Word格式"), QStringLiteral("Excel    OFFICE的Excel格式"),
                                        QStringLiteral("Txt      本文格式"), QStringLiteral("Html     网页格式"),
                                        QStringLiteral("DBF      文件数据库格式")}));
        EXPECT_EQ(d.EdtFileNameButton->toolTip(), QStringLiteral("请点击此按钮选定或设定数据..."));
        // The choices are made one after another in the same dialog, so the name edit has to go
        // off, on, off and on again, and then stay on from Html to DBF. Word and Excel turn it off
        // because they take no name from it.
        const struct {
            int format;
            bool enabled;
        } rule[] = {{TFrmTranOut::fmWord, false}, {TFrmTranOut::fmTxt, true},    {TFrmTranOut::fmExcel, false},
                    {TFrmTranOut::fmHtml, true},  {TFrmTranOut::fmDbf, true}};
        for (const auto& r : rule) {
            choose(d, r.format);
            EXPECT_EQ(d.EdtFileName->isEnabled(), r.enabled) << r.format;
        }
        d.BtnCancel->click();
    });
    // Choosing formats and then cancelling must leave no file behind.
    EXPECT_TRUE(QDir(exports.path()).isEmpty());
}

TEST_F(ExportDialogTest, AFileFormatWithoutAFileNameIsRefusedAndTheDialogStaysOpen)
{
    for (int format : {TFrmTranOut::fmTxt, TFrmTranOut::fmHtml, TFrmTranOut::fmDbf}) {
        // Fresh for each format, so a message box that never appears leaves it empty and fails the
        // comparison below.
        QString shown;
        exportDialog([&](TFrmTranOut& d) {
            // Registered from inside the outer callback, because the message box opens during the
            // click on OK further down.
            script.dialog<TQvMsgdlgForm>([&](TQvMsgdlgForm& box) {
                shown = box.MessageText();
                box.Press(0);
            });
            choose(d, format);
            // Blanks alone count as an empty name.
            d.EdtFileName->setText(QStringLiteral("   "));
            d.BtnOK->click();
            EXPECT_TRUE(d.isVisible()) << format;
            // The refusal leaves the dialog open, so it has to be cancelled for exportDialog to
            // return.
            d.BtnCancel->click();
        });
        EXPECT_EQ(shown, QStringLiteral("文件名不能为空")) << format;
    }
}

TEST_F(ExportDialogTest, EachFileFormatWritesTheGridsRows)
{
    // A name without an extension gets the one of its format, so "rows" becomes rows.txt or
    // rows.dbf, while "rows.html" is kept and not given a second one.
    const struct {
        int format;
        const char* name;
        const char* written;
    } cases[] = {{TFrmTranOut::fmTxt, "rows", "rows.txt"}, {TFrmTranOut::fmHtml, "rows.html", "rows.html"},
                 {TFrmTranOut::fmDbf, "rows", "rows.dbf"}};
    for (const auto& c : cases) {
        bool closed = false;
        exportDialog([&](TFrmTranOut& d) {
            choose(d, c.format);
            d.EdtFileName->setText(path(QString::fromLatin1(c.name)));
            d.BtnOK->click();
            // Read inside the callback, while the dialog object is certain to exist.
            closed = !d.isVisible();
        });
        EXPECT_TRUE(closed) << c.written;
        ASSERT_TRUE(QFile::exists(path(QString::fromLatin1(c.written)))) << c.written;
    }
    // The text and HTML files are written in GBK, so they are decoded before being compared with
    // Unicode literals.
    const QString text = gbk::decode(readFile(path(QStringLiteral("rows.txt"))));
    // The file starts directly with the first record, without a header line: quoted values, tabs
    // between them and CRLF at the end.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"JH0001\"\t\"钢笔\"\t\"2\"\t\"1.5\"\r\n"))) << text.toStdString();
    const QString html = gbk::decode(readFile(path(QStringLiteral("rows.html"))));
    EXPECT_TRUE(html.contains(QStringLiteral("<td nowrap  >a&lt;b&gt;&amp;&quot;c </td>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    // The dBASE table holds every field of the data set, shown or not.
    const dbase::DbfTable table = dbase::DbfTable::read(path(QStringLiteral("rows.dbf")));
    // Four visible columns and the hidden Brief make five fields. The assertion protects the
    // access to index 4.
    ASSERT_EQ(table.fields.size(), 5);
    EXPECT_EQ(table.fields[4].name, QStringLiteral("Brief"));
    EXPECT_EQ(table.records.size(), 3);
    EXPECT_EQ(table.records[1][1].toString(), QStringLiteral("a<b>&\"c"));
}

TEST_F(ExportDialogTest, TheEditsButtonTakesTheNameFromTheSaveDialog)
{
    exportDialog([&](TFrmTranOut& d) {
        choose(d, TFrmTranOut::fmTxt);
        // The script gives this path as the save dialog's answer, so it has to be set before the
        // trigger that opens the dialog; an empty string stands for cancelling.
        script.file(path(QStringLiteral("chosen.txt")));
        d.EdtFileNameButton->trigger();
        EXPECT_EQ(d.EdtFileName->text(), path(QStringLiteral("chosen.txt")));
        script.file(QString()); // cancelled: the name stays
        d.EdtFileNameButton->trigger();
        EXPECT_EQ(d.EdtFileName->text(), path(QStringLiteral("chosen.txt")));
        d.BtnCancel->click();
    });
}

TEST_F(ExportDialogTest, WordGetsATableOfTheHeaderAndARowPerRecordWithYesAndNo)
{
    // Three visible columns over two records, one of them Boolean.
    fx.db->execute("INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName, ColumnsLength, TableOrder, IsVisible) "
                   "VALUES ('WordTest', 'C1', '列{一}', 80, 1, 1), ('WordTest', 'C2', '列\\二', 80, 2, 0)");
    db::Query words(fx.db.get());
    words.setSql("SELECT ColumnsCode, ColumnsName, IsVisible, ColumnsLength FROM TableStructure "
                 "WHERE TableCode = 'WordTest' ORDER BY TableOrder");
    words.open();
    db::DataSource wordSource(&words);
    // The ledger columns are replaced by ones without captions, so the header cells are expected
    // to show the field names.
    grid->Columns()->Clear();
    for (const char* f : {"ColumnsCode", "ColumnsName", "IsVisible", "ColumnsLength"})
        grid->Columns()->Add()->SetFieldName(QString::fromLatin1(f));
    grid->Columns()->GetColumn(3)->SetVisible(false);
    grid->SetDataSource(&wordSource);

    exportDialog([&](TFrmTranOut& d) {
        choose(d, TFrmTranOut::fmWord);
        script.external(true);
        d.BtnOK->click();
    });
    // The last recorded entry is the file URL handed to the external program, which reveals the
    // name chosen for the document.
    const QString document = QUrl(script.shown().last().text).toLocalFile();
    ASSERT_TRUE(document.endsWith(QStringLiteral(".rtf"))) << document.toStdString();
    EXPECT_TRUE(document.startsWith(exports.path()));
    EXPECT_TRUE(words.eof()) << "the data set is left at its end";
    const QString html = run(QStringLiteral("unrtf"), {QStringLiteral("--html"), document}).join(u'\n');
    // One header row and two records make 3 rows, and 3 visible columns in each make 9 cells. A
    // hidden column let through would give 12.
    EXPECT_EQ(html.count(QStringLiteral("<tr")), 3) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<td")), 9);
    // Cell texts with their entities resolved.
    QString text = html;
    static const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
    // One entity is replaced per pass and the search starts again, since each replacement shifts
    // the positions behind it. For example, &#21015; becomes 列. The char16_t cast covers codes up
    // to 65535, enough for the texts used here.
    for (auto m = entity.match(text); m.hasMatch(); m = entity.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toInt())));
    // Removing the tags also joins text that the converter split over several elements, so a whole
    // cell can be searched for.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // The braces and the backslash are control characters in RTF and come through only if the
    // export escapes them. The values 1 and 0 of IsVisible have to appear as 是 and 否.
    for (const QString& cell : {QStringLiteral("ColumnsCode"), QStringLiteral("列{一}"), QStringLiteral("列\\二"),
                                QStringLiteral("是"), QStringLiteral("否")})
        EXPECT_TRUE(text.contains(cell)) << cell.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ColumnsLength"))) << "hidden columns stay out";
}

TEST_F(ExportDialogTest, WithoutAWordProcessorTheUserHearsSoAndTheAnswerIsFalse)
{
    // Makes the attempt to open the document fail. The export is called directly here, because its
    // return value is what matters.
    script.external(false);
    QString shown;
    script.answer(QMessageBox::Ok);
    EXPECT_FALSE(ExportToWord(QStringLiteral("标题"), QStringLiteral("页脚"), grid));
    shown = script.shown().last().text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("WORD没有正确安装！"))) << shown.toStdString();
    // The message also has to name the export folder, written with the platform's own separators.
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(exports.path())));
}

TEST_F(ExportDialogTest, ExcelSavesAFramedWorkbookUnderTheNameOfTheSaveDialog)
{
    exportDialog([&](TFrmTranOut& d) {
        choose(d, TFrmTranOut::fmExcel);
        // Both answers are given before OK, since the save dialog and the opening of the workbook
        // happen within that one click. The name has no extension, and the file is expected as
        // book.xlsx.
        script.file(path(QStringLiteral("book")));
        script.external(true);
        d.BtnOK->click();
    });
    const QString book = path(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(QFile::exists(book));
    EXPECT_EQ(QUrl(script.shown().last().text).toLocalFile(), book);
    const QStringList rows = run(QStringLiteral("xlsx2csv"), {book});
    // The header and three records take four lines, which are also rows 1 to 4 of the frame
    // checked below.
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("单号,商品,数量,金额"));
    EXPECT_EQ(rows[1], QStringLiteral("JH0001,钢笔,2,1.5"));
    // Every cell of A1:D4 framed in 12 points; nothing beyond.
    const QStringList cells = cellStyles(book);
    for (const char* col : {"A", "B", "C", "D"})
        for (int row = 1; row <= 4; ++row)
            EXPECT_TRUE(cells.contains(QStringLiteral("%1%2 framed 12").arg(QString::fromLatin1(col)).arg(row)))
                << col << row << " " << cells.join(u'|').toStdString();
    // A leading E catches a cell in the column after the last visible one, and A5 one in the row
    // below the last record.
    for (const QString& c : cells)
        EXPECT_FALSE(c.startsWith(u'E') || c.startsWith(QStringLiteral("A5"))) << c.toStdString();
}

TEST_F(ExportDialogTest, NoFormatOrACancelledSaveDialogJustCloses)
{
    // -1 stands for pressing OK with no format chosen; it skips choose(), which needs a real
    // button. The Excel case cancels the save dialog with an empty name.
    for (int format : {-1, int(TFrmTranOut::fmExcel)}) {
        bool closed = false;
        exportDialog([&](TFrmTranOut& d) {
            if (format >= 0) {
                choose(d, format);
                script.file(QString());
            }
            d.BtnOK->click();
            closed = !d.isVisible();
        });
        EXPECT_TRUE(closed) << format;
    }
    // Neither the default export folder nor the folder for named files may have received anything.
    EXPECT_TRUE(QDir(exports.path()).isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportDialogTest, AFailingExportShowsItsErrorAndKeepsTheDialogOpen)
{
    bool open = false;
    exportDialog([&](TFrmTranOut& d) {
        script.answer(QMessageBox::Ok); // the default error box
        choose(d, TFrmTranOut::fmTxt);
        // The parent folders do not exist, so the file cannot be created and the export fails.
        d.EdtFileName->setText(path(QStringLiteral("no/such/folder/rows.txt")));
        d.BtnOK->click();
        // Taken before the cancel click, which closes the dialog and would hide the difference.
        open = d.isVisible();
        d.BtnCancel->click();
    });
    EXPECT_TRUE(open);
    bool reported = false;
    // All recorded boxes are searched, so the check does not depend on the error being the last
    // one. It has to mention the file's name.
    for (const ui::ShownBox& b : script.shown())
        reported = reported || b.text.contains(QStringLiteral("rows.txt"));
    EXPECT_TRUE(reported);
}

TEST_F(ExportDialogTest, TheFramedWorkbookPutsATitleAboveAndAFooterBelow)
{
    const QString book = path(QStringLiteral("titled.xlsx"));
    script.external(true);
    ASSERT_TRUE(ExportGridToExcel(QStringLiteral("进货明细表"), QStringLiteral("制表：张三"), *grid, book));
    const QStringList rows = run(QStringLiteral("xlsx2csv"), {book});
    // Title, header, three records and footer make 6 rows, so the framed table takes rows 2 to 5
    // and the footer row 6.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("进货明细表")));
    EXPECT_EQ(rows[1], QStringLiteral("单号,商品,数量,金额"));
    EXPECT_TRUE(rows[5].startsWith(QStringLiteral("制表：张三")));
    const QStringList cells = cellStyles(book);
    for (const char* col : {"A", "B", "C", "D"}) {
        for (int row = 2; row <= 5; ++row)
            EXPECT_TRUE(cells.contains(QStringLiteral("%1%2 framed 12").arg(QString::fromLatin1(col)).arg(row)))
                << col << row << " " << cells.join(u'|').toStdString();
        EXPECT_FALSE(cells.contains(QStringLiteral("%11 framed 12").arg(QString::fromLatin1(col)))) << col;
    }
    // The title and the footer are each merged across A to D, the four visible columns.
    EXPECT_TRUE(cells.contains(QStringLiteral("merge A1:D1")));
    EXPECT_TRUE(cells.contains(QStringLiteral("merge A6:D6")));
}

TEST_F(ExportDialogTest, PrintDBGridPreviewsTheGridWithItsTitlesAndFootLines)
{
    QStringList texts;
    script.dialog<TfrmNetScapePreview>([&](TfrmNetScapePreview& preview) {
        // The pages are read only after generation has been started, and their texts are copied
        // out while the preview is still open.
        preview.StartGeneration();
        for (const report::PreparedPage& p : preview.Printer().Pages().pages)
            texts += p.texts();
        // Closing the preview from the callback lets the PrintDBGrid call below return, after
        // which the collected texts are checked.
        preview.btnCloseClick();
    });
    // Foot lines are report expressions, here a quoted text centred.
    PrintDBGrid(grid, QStringLiteral("进货明细"), QStringLiteral("三月"), true, {QStringLiteral("||'制表：张三'")});
    EXPECT_TRUE(texts.contains(QStringLiteral("进货明细"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("三月")));
    EXPECT_TRUE(texts.contains(QStringLiteral("制表：张三")));
    // A bill number from the second record shows that the grid's data was printed along with the
    // titles and the foot line.
    EXPECT_TRUE(texts.contains(QStringLiteral("JH0002")));
}
