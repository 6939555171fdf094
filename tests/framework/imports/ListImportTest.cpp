// The list import wizard through the lists' "从Excel导入": workbooks (.xlsx, .xls) and dBASE
// tables made here, skipping versus "覆盖", defaults, prefixes, templates, day numbers, and the
// one transaction that leaves the table as it was when any row fails.

#include "framework/basedata/uClientData.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/basedata/uOperationerData.h"
#include "framework/imports/ListImport.h"
#include "framework/imports/uImportData.h"
#include "library/data/QvMemTable.h"
#include "library/grids/QvDBGrid.h"
#include "library/pads/QvEdit.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/framework/imports/ImportFiles.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Rows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

// Decides which radio button answerWizard checks and whether it also queues an answer for opening
// a workbook.
enum class Source { Excel, Dbf };

// One row of the wizard's mapping: the table column to fill, the source column it is read from, a
// text put in front of the value and a fallback value. The defaults let a plain mapping name just
// the first two.
struct Map {
    const char* field;
    QString source;
    QString prefix = QString();
    QString defaultValue = QString();
};

// SessionFixture supplies the session and `db()`. A test opens one of the lists, queues the
// wizard's answers and then clicks the list's import button; the wizard runs inside that click, so
// the table can be checked on the next line.
class ListImportTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void TearDown() override
    {
        // Faults are cleared first, so nothing the list does while closing can run into one. A
        // test that fails before open() has no list to close.
        db::faults::reset();
        if (list) list->Close();
    }
    template <typename List>
    List& open()
    {
        auto* w = new List;
        // The fixture owns the list. Opening a second one destroys the first, so a reference
        // returned earlier must not be used after that.
        list.reset(w);
        w->show();
        return *w;
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // The goods workbook: a header and three goods, the second with a Chinese unit.
    QString goodsBook(const QString& name = QStringLiteral("goods.xlsx"))
    {
        // " 002 " carries spaces to show that codes are trimmed, and the null in the last row
        // leaves an empty cell.
        const test::SheetRows rows = {
            {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("进价")},
            {QStringLiteral("001"), QStringLiteral("苹果"), QStringLiteral("斤"), 3.5},
            {QStringLiteral(" 002 "), QStringLiteral("香蕉"), QStringLiteral("把"), 7.0},
            {QStringLiteral("003"), QStringLiteral("梨"), QVariant(), 2.25},
        };
        // The extension picks the writer; "goods.xlsx" does not end in ".xls", so the one test is
        // enough.
        name.endsWith(QLatin1String(".xls")) ? test::WriteXls(file(name), rows) : test::WriteXlsx(file(name), rows);
        return file(name);
    }

    // Answers the wizard: source, preview, mapping, then "下一步>>" to import.
    void answerWizard(const QString& path, Source kind, const QList<Map>& maps, bool cover,
                      const std::function<void(TFrmImportData&)>& check = {})
    {
        // The callback is queued here and runs later, when the import button opens the wizard and
        // answerWizard has already returned. It therefore copies the path, the mapping and the
        // check; references to temporaries such as a braced mapping would dangle by then.
        script.dialog<TFrmImportData>([=, this](TFrmImportData& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("数据导入"));
            EXPECT_EQ(w.Notebook1->currentWidget(), w.ImportType);
            (kind == Source::Dbf ? w.RbDbf : w.RbExcel)->setChecked(true);
            w.EditFile->setText(path);
            // The same button leads through all pages, so the current page is asserted after each
            // click; otherwise a page that refused to advance would show up as a confusing failure
            // further on.
            w.BtNext->click();
            ASSERT_EQ(w.Notebook1->currentWidget(), w.PreData);
            w.BtNext->click();
            ASSERT_EQ(w.Notebook1->currentWidget(), w.SetField);
            for (const Map& m : maps) {
                // Moves the mapping table to the row of this column, which the edit below then
                // changes. The row has to exist already: fields are adjusted here, not added.
                ASSERT_TRUE(w.tblSetFields.locate(QStringLiteral("FieldName"), QString::fromLatin1(m.field),
                                                  db::LocateOption::CaseInsensitive))
                    << m.field;
                w.tblSetFields.edit();
                w.tblSetFields.fieldByName(QStringLiteral("SFieldName")).setAsString(m.source);
                // Prefix and default are written even when empty, which overwrites whatever the
                // row held. Columns not listed keep their mapping.
                w.tblSetFields.fieldByName(QStringLiteral("PreValue")).setAsString(m.prefix);
                w.tblSetFields.fieldByName(QStringLiteral("DefaultValue")).setAsString(m.defaultValue);
                w.tblSetFields.post();
            }
            w.ChkCover->setChecked(cover);
            // Runs after the mapping is entered and before the import starts, so a test can
            // inspect both tables in their final state.
            if (check) check(w);
            w.BtNext->click();
        });
        // An Excel source needs a second answer, for the workbook being opened. A dBASE table is
        // read without one, and a test that cancels the wizard queues none either.
        if (kind == Source::Excel) script.external();
    }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    QStringList goods()
    {
        QStringList out;
        // A missing unit is read as an empty text, so "003|梨||2.25" stands for a null or an empty
        // Unit.
        db::Statement st(db(), QStringLiteral("select Id, Name, ifnull(Unit,''), InPrice from Goods order by Id"));
        while (st.step())
            out << QStringLiteral("%1|%2|%3|%4").arg(st.value(0).toString(), st.value(1).toString(),
                                                     st.value(2).toString(), st.value(3).toString());
        return out;
    }
    // Codes as the grid's data set holds them, which shows whether the list was refreshed after
    // the import; goods() would see the rows either way.
    QStringList listed()
    {
        QStringList codes;
        db::DataSet* q = list->DBGrid1->DataSet();
        for (int r = 0; r < q->rowCount(); ++r) codes << q->rowValue(r, q->fieldByName("Id").index()).toString();
        return codes;
    }

    const QList<Map> goodsMap = {{"Id", QStringLiteral("编码")},
                                 {"Name", QStringLiteral("名称")},
                                 {"Unit", QStringLiteral("单位")},
                                 {"InPrice", QStringLiteral("进价")}};
    // Members are destroyed in reverse order, so the list goes before the script and before the
    // folder that holds its source file.
    QTemporaryDir dir;
    test::DialogScript script;
    std::unique_ptr<CodedDataList> list;
};

} // namespace

TEST_F(ListImportTest, AnExistingCodeIsSkippedUnlessOverwriteRewritesEveryMappedColumn)
{
    // Each value differs from the workbook's row 001, and Remarks has no source column. That makes
    // it visible which columns an import touched.
    db().execute("insert into Goods (Id, Name, Unit, InPrice, Remarks) values ('001', '旧苹果', '箱', 9, '留着')");
    auto& goodsList = open<TFrmGoodsData>();
    const QString book = goodsBook();

    answerWizard(book, Source::Excel, goodsMap, false, [](TFrmImportData& w) {
        // The generated mapping: the list grid's columns with their titles, in field order.
        ASSERT_TRUE(w.tblSetFields.locate(QStringLiteral("FieldName"), QStringLiteral("Id")));
        EXPECT_EQ(w.tblSetFields.fieldByName(QStringLiteral("CFieldName")).asString(), QStringLiteral("商品编码"));
        EXPECT_FALSE(w.tblSetFields.locate(QStringLiteral("FieldName"), QStringLiteral("ItemIndex")));
        EXPECT_EQ(w.tblImportData.fieldNames(),
                  QStringList({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("进价")}));
    });
    // Without overwriting, 001 keeps its name, unit and price while 002 and 003 are added.
    goodsList.BtExcel->click();
    EXPECT_EQ(goods(), QStringList({QStringLiteral("001|旧苹果|箱|9"), QStringLiteral("002|香蕉|把|7"),
                                    QStringLiteral("003|梨||2.25")}));
    EXPECT_EQ(listed(), QStringList({"001", "002", "003"})) << "the list shows the imported rows";

    answerWizard(book, Source::Excel, goodsMap, true);
    // By now all three codes exist, so this run updates three rows and adds none.
    goodsList.Excel2->trigger(); // the print menu's item does the same
    EXPECT_EQ(goods(), QStringList({QStringLiteral("001|苹果|斤|3.5"), QStringLiteral("002|香蕉|把|7"),
                                    QStringLiteral("003|梨||2.25")}));
    EXPECT_EQ(value("select Remarks from Goods where Id='001'"), QStringLiteral("留着")) << "an unmapped column stays";
}

TEST_F(ListImportTest, ADefaultOnlyColumnAndAPrefixedCodeFoundAgainOnTheSecondImport)
{
    auto& goodsList = open<TFrmGoodsData>();
    const QString book = goodsBook(QStringLiteral("goods.xls"));
    // The prefix is applied after trimming, so " 002 " becomes "SP-002". Unit has a default and no
    // source, so every row gets it, and InPrice is left out of the list and stays 0.
    QList<Map> maps = {{"Id", QStringLiteral("编码"), QStringLiteral("SP-")},
                       {"Name", QStringLiteral("名称")},
                       {"Unit", QString(), QString(), QStringLiteral("个")}};
    answerWizard(book, Source::Excel, maps, false);
    goodsList.BtExcel->click();
    EXPECT_EQ(goods(), QStringList({QStringLiteral("SP-001|苹果|个|0"), QStringLiteral("SP-002|香蕉|个|0"),
                                    QStringLiteral("SP-003|梨|个|0")}));

    // Again with "覆盖" and a new name column: the prefixed codes are found, nothing is added.
    db().execute("update Goods set Name = 'x'");
    answerWizard(book, Source::Excel, maps, true);
    goodsList.BtExcel->click();
    EXPECT_EQ(count("select count(*) from Goods"), 3);
    EXPECT_EQ(test::listed(db(), "select Name from Goods order by Id"),
              QStringLiteral("苹果,香蕉,梨"));
}

TEST_F(ListImportTest, TheSourceFileComesFromTheFileBoxsButtonAndTheCountsTakeDigitsOnly)
{
    auto& goodsList = open<TFrmGoodsData>();
    const QString book = goodsBook();
    script.dialog<TFrmImportData>([&](TFrmImportData& w) {
        EXPECT_EQ(w.EditFile->Button()->Hint, QStringLiteral("请点击此按钮选定或设定数据..."));
        // The click below goes to the centre of this rectangle, which has to be a real area inside
        // the edit.
        ASSERT_FALSE(w.EditFile->ButtonRect().isEmpty());
        QTest::mouseClick(w.EditFile, Qt::LeftButton, {}, w.EditFile->ButtonRect().center());
        EXPECT_EQ(w.EditFile->text(), book);
        for (qv::TQvEdit* count : {w.EditStartRow, w.EditRowCount, w.EditStartCol, w.EditColCount}) {
            count->setFocus();
            // Typing then replaces the old content. Of "x2-+5" the digits 2 and 5 remain, so signs
            // are dropped just like letters.
            count->selectAll();
            QTest::keyClicks(count, QStringLiteral("x2-+5"));
            EXPECT_EQ(count->text(), QStringLiteral("25"));
        }
        w.BtCancel->click();
    });
    // Queued after the wizard's callback because the file dialog opens from inside it, at the
    // click on the button. The callback may hold references here, as it runs while this test is
    // still on the stack.
    script.file(book);
    goodsList.BtExcel->click();
    EXPECT_EQ(count("select count(*) from Goods"), 0);
}

TEST_F(ListImportTest, WithoutACodeMappingTheWizardClosesAndNothingIsImported)
{
    auto& goodsList = open<TFrmGoodsData>();
    // The Id column is what rows are matched by, so a mapping without it cannot import anything.
    // No message box answer is queued: the wizard has to close silently.
    answerWizard(goodsBook(), Source::Excel, {{"Name", QStringLiteral("名称")}}, false);
    goodsList.BtExcel->click();
    EXPECT_EQ(count("select count(*) from Goods"), 0);
    EXPECT_EQ(script.shown().size(), 2) << "the wizard and the workbook, no message";
}

TEST_F(ListImportTest, ATemplateFileReplacesTheGeneratedMapping)
{
    auto& goodsList = open<TFrmGoodsData>();
    // Written with the memory table's own text format, as a template is kept in the "Bmp" folder.
    {
        qv::TQvMemTable t;
        // A template is a table with these five columns, one row for each field to import.
        for (const char* f : {"FieldName", "CFieldName", "PreValue", "SFieldName", "DefaultValue"})
            t.addFieldDef(QString::fromLatin1(f), qv::TFieldType::ftString, 30);
        t.open();
        // The prefix "T" turns code 001 into T001, which shows in the result that the template was
        // used and not the generated mapping.
        t.appendRecord({"Id", QStringLiteral("货号"), "T", QStringLiteral("编码"), QVariant()});
        t.appendRecord({"Name", QStringLiteral("品名"), QVariant(), QStringLiteral("名称"), QVariant()});
        QDir().mkpath(core::Session().ProgramPath + "Bmp");
        // Field definitions are saved along with the rows, and the file is named after the form
        // and its grid.
        t.SaveToFile(core::Session().ProgramPath + "Bmp/FrmGoodsData-DBGrid1",
                     qv::TQvMemTableSaveFlag::mtfSaveData | qv::TQvMemTableSaveFlag::mtfSaveDef);
    }
    // The mapping list is empty, so answerWizard changes nothing and the template reaches the
    // import as it was loaded.
    answerWizard(goodsBook(), Source::Excel, {}, false, [](TFrmImportData& w) {
        EXPECT_TRUE(w.TemplateFile.endsWith(QLatin1String("/Bmp/FrmGoodsData-DBGrid1")));
        // Two rows mean that the template replaces the generated list; merging would also have
        // kept the other columns.
        EXPECT_EQ(w.tblSetFields.recordCount(), 2);
        w.tblSetFields.first();
        EXPECT_EQ(w.tblSetFields.fieldByName(QStringLiteral("CFieldName")).asString(), QStringLiteral("货号"));
    });
    goodsList.BtExcel->click();
    EXPECT_EQ(goods(), QStringList({QStringLiteral("T001|苹果||0"), QStringLiteral("T002|香蕉||0"),
                                    QStringLiteral("T003|梨||0")}));
    // The file lies in the program's folder and not in the temporary one, so a later import of
    // goods there would pick it up.
    QFile::remove(core::Session().ProgramPath + "Bmp/FrmGoodsData-DBGrid1");
}

TEST_F(ListImportTest, StaffDatesComeFromDayNumbersAndPartnersTakeTheStartDate)
{
    auto& staff = open<TFrmOperationerData>();
    const QString book = file("staff.xls");
    // The first date is a day number, as a date cell would hold it, and the second is empty. 45352
    // has to become 2024-03-01, and the empty cell has to become null rather than some day near
    // 1900.
    test::WriteXls(book, {{QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("入职")},
                          {QStringLiteral("Y1"), QStringLiteral("张三"), 45352.0},
                          {QStringLiteral("Y2"), QStringLiteral("李四"), QVariant()}});
    answerWizard(book, Source::Excel,
                 {{"Id", QStringLiteral("工号")}, {"Name", QStringLiteral("姓名")}, {"InDate", QStringLiteral("入职")}},
                 false);
    staff.BtExcel->click();
    EXPECT_EQ(value("select InDate from Operationer where Id='Y1'"), "2024-03-01");
    EXPECT_TRUE(db().scalar("select InDate from Operationer where Id='Y2'").isNull());
    // Closed before open() replaces it; `staff` is not valid after that call.
    staff.Close();

    // Partners from a dBASE table; afterwards every partner has the set's start date.
    db().execute("insert into Client (Id, Name, Firstdate) values ('K0', '老客户', '2020-01-01')");
    auto& partners = open<TFrmClientData>();
    const QString table = file("partners.dbf");
    // PRICE has no mapping and is there to show that a column may be ignored.
    test::WriteDbf(table, {{"CODE", 'C', 10}, {"NAME", 'C', 20}, {"PRICE", 'N', 8, 2}},
                   {{"K1", QStringLiteral("华东商行"), "1.50"}, {"K2", QStringLiteral("南方公司"), ""}});
    answerWizard(table, Source::Dbf, {{"Id", QStringLiteral("CODE")}, {"Name", QStringLiteral("NAME")}}, false);
    partners.BtExcel->click();
    EXPECT_EQ(test::joined(db(), "select Id, Name from Client order by Id", {}, QStringLiteral(":"), QStringLiteral(",")),
              QStringLiteral("K0:老客户,K1:华东商行,K2:南方公司"));
    const QString start = db::dateToSql(core::Session().AcctSettings.StartDate);
    EXPECT_EQ(count("select count(*) from Client where Firstdate = '" + start + "'"), 3);
}

TEST_F(ListImportTest, AFailingRowLeavesTheTableAsItWasAndIsNamed)
{
    db().execute("insert into Goods (Id, Name) values ('001', '旧苹果')");
    auto& goodsList = open<TFrmGoodsData>();
    const QString book = file("bad.xlsx");
    // The first data row is good and the second has a text in a number column. Row 010 would be
    // stored if rows were saved one by one.
    test::WriteXlsx(book, {{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("进价")},
                           {QStringLiteral("010"), QStringLiteral("甲"), 1.0},
                           {QStringLiteral("011"), QStringLiteral("乙"), QStringLiteral("一元")}});
    answerWizard(book, Source::Excel,
                 {{"Id", QStringLiteral("编码")}, {"Name", QStringLiteral("名称")}, {"InPrice", QStringLiteral("进价")}},
                 false);
    script.answer(QMessageBox::Ok);
    goodsList.BtExcel->click();
    EXPECT_EQ(goods(), QStringList({QStringLiteral("001|旧苹果||0")}));
    // The wizard, the workbook and the message, in that order. Asserted first because the next
    // check reads the third of them.
    ASSERT_EQ(script.shown().size(), 3);
    // The row number counts the header too, so the second data row is row 3.
    EXPECT_EQ(script.shown()[2].text,
              QStringLiteral("第3行“进价”列的数据不能导入：“一元”不是数字\n导入已取消，数据没有任何改变。"));
}

// The rule itself: every write statement and the commit failing in turn leaves the table as it
// was, and the message names the row.
TEST_F(ListImportTest, EveryFailingStepRollsTheWholeImportBack)
{
    db().execute("insert into Goods (Id, Name) values ('001', '旧苹果')");
    qv::TQvMemTable source;
    source.addFieldDef(QStringLiteral("编码"), qv::TFieldType::ftString, 20);
    source.addFieldDef(QStringLiteral("名称"), qv::TFieldType::ftString, 20);
    source.open();
    source.appendRecord({"001", QStringLiteral("苹果")});
    source.appendRecord({"002", QStringLiteral("香蕉")});
    source.appendRecord({QVariant(), QVariant()}); // a blank row past the end of the data
    source.appendRecord({"003", QStringLiteral("梨")});
    // The first text is the table column and the fourth the source column; the three left empty
    // take no part here.
    const QList<ImportField> mapping = {{"Id", "", "", QStringLiteral("编码"), ""},
                                        {"Name", "", "", QStringLiteral("名称"), ""}};
    const QStringList before = goods();
    // Runs one import and reports whether it failed. On failure it also checks the message and
    // that the table is unchanged, so the callers below just need the answer.
    auto fails = [&](const char* what) {
        try {
            ImportRowsByKey(db(), "Goods", source, mapping, true, 2);
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("导入已取消，数据没有任何改变。"))) << what;
            EXPECT_EQ(goods(), before) << what;
            return true;
        }
        return false;
    };
    // The commit is tried on its own, since the loop below counts write statements.
    db::faults::failCommit();
    EXPECT_TRUE(fails("commit"));
    int step = 1;
    // Moves the fault one write further each time. Once `step` is larger than the number of
    // writes, the import goes through and the loop ends, so the code needs no fixed count of
    // statements.
    for (;; ++step) {
        db::faults::reset();
        db::faults::failWriteStatement(step);
        // The temporary behind constData() lives until the end of the full expression, which
        // covers the call.
        if (!fails(QByteArray::number(step).constData())) break; // no step left to fail
        // Stops the loop if the import keeps failing for some other reason.
        ASSERT_LT(step, 20);
    }
    // Three writes can fail at steps 1 to 3, so the first success comes at step 4 or later.
    EXPECT_GE(step, 4) << "one update and two inserts at least";
    // Left by the run that succeeded: 001 was overwritten, 002 and 003 were added, and the blank
    // row produced nothing.
    EXPECT_EQ(goods(), QStringList({QStringLiteral("001|苹果||0"), QStringLiteral("002|香蕉||0"),
                                    QStringLiteral("003|梨||0")}));
    db::faults::reset();
}

// A plain TEST, because the conversion works on text alone and needs no session or database.
TEST(ListImportRules, DayNumbersAndDates)
{
    const struct {
        const char* text;
        const char* date;
    } cases[] = {{"45352", "2024-03-01"}, {" 2 ", "1900-01-01"}, {"2024-03-01", "2024-03-01"},
                 {"45352.5", ""},         {"abc", ""},          {"", ""}};
    // Day 0 is 1899-12-30, so 2 gives 1900-01-01. Surrounding spaces are ignored and a date
    // already written as text passes unchanged. A fraction, other text or an empty value gives an
    // empty result instead of an error.
    for (const auto& c : cases)
        EXPECT_EQ(DayNumberToDateText(QString::fromLatin1(c.text)), QString::fromLatin1(c.date)) << c.text;
}
