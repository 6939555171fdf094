// The library's text routines, the caption code conversion with its table, and the routines that
// reach the library database through the (fake) data module: the field dictionary, the single-row
// query and the work-table copy of the import wizards.

#include "library/data/DbcsText.h"
#include "library/data/LibraryText.h"
#include "library/data/QvADODB.h"
#include "library/data/QvADOQuery.h"
#include "library/data/QvMemTable.h"
#include "platform/db/FaultInjection.h"
#include "tests/library/data/MemTableTestSupport.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeLibraryModule.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace qv;

// Feeds the library's text, code conversion and query routines fixed input and compares the exact
// result. The text and conversion tests need no module; the conversion reads its table from a
// device, here a buffer over the table's bytes. The query tests first construct a
// FakeLibraryModule, through which the routines reach a business and a system database, and then
// create the tables they read. The last test copies a record set into a work table and repeats the
// copy with a failure injected at one write after another.
TEST(LibraryText, ReplaceTranslateAndFindInCommaLists)
{
    // The search ignores case and the new text goes in exactly as given, so both B and b in ABCabc
    // become x. An empty search text returns the input unchanged, since it would otherwise match
    // everywhere.
    struct Replace {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } replaces[] = {
        {"ABCabc", "b", "x", "AxCaxc"},
        // New holding Old: each occurrence is replaced once and the routine ends.
        {"ab ab", "ab", "xaby", "xaby xaby"},
        {"Field", "field", "FIELD", "FIELD"},
        {"nothing", "", "x", "nothing"},
    };
    for (const Replace& r : replaces)
        EXPECT_EQ(ReplaceAllText(QString::fromUtf8(r.text), QString::fromUtf8(r.from), QString::fromUtf8(r.to)),
                  QString::fromUtf8(r.result))
            << r.text;

    // One message can take several replacements: the first case has both Field and the phrase
    // about the missing value translated, with the quoted name between them kept. Text around a
    // match stays, such as the full stop after the key violation, and a message without a match
    // comes back as it was.
    struct Translate {
        const char* text;
        const char* result;
    } translates[] = {
        {"Field 'Qty' must have a value", "字段 'Qty' 值不能为空"},
        {"Cannot insert duplicate key row", "主键字段不得重复!"},
        {"'1x' is not a valid float", "'1x' is 您输入的数字不合法"},
        {"Key violation.", "主键字段不得重复."},
        {"'x' is not a valid date and time", "'x' 您输入的日期不合法"},
        {"Dataset not in edit or insert mode", "非编辑状态不能编辑"},
        // The search is case-sensitive; only the last step ignores case.
        {"key violation in field", "key violation in 字段"},
        {"Disk full", "Disk full"},
    };
    for (const Translate& t : translates)
        EXPECT_EQ(TranslateDbError(QString::fromUtf8(t.text)), QString::fromUtf8(t.result)) << t.text;

    // Items are compared without regard to case. The last case keeps an empty code from counting
    // as a member of an empty list.
    EXPECT_TRUE(InCommaList(QStringLiteral("BMaterial,BStock"), QStringLiteral("bstock")));
    EXPECT_FALSE(InCommaList(QStringLiteral("BMaterial, BStock"), QStringLiteral("BStock"))) << "blanks count";
    EXPECT_FALSE(InCommaList(QStringLiteral("BMaterial,BStock"), QStringLiteral("BStoc"))) << "whole items only";
    EXPECT_FALSE(InCommaList(QString(), QString()));
}

namespace
{

// The path starts from the source directory fixed at build time, so the working directory does not
// matter. A fatal assertion cannot be used in a function that returns a value; if the file does
// not open, the empty result is caught by the caller's size check.
QByteArray codeTable()
{
    QFile f(QStringLiteral(VELMO_SOURCE_DIR "/resources/GB2BIG.tbl"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Takes the table by value because QBuffer needs a modifiable array. Each call gets a new buffer,
// so reading never starts from where an earlier conversion stopped.
QByteArray convert(QByteArray table, const QByteArray& gbk)
{
    QBuffer buffer(&table);
    buffer.open(QIODevice::ReadOnly);
    return TranslateDbcsText(buffer, gbk);
}

} // namespace

TEST(DbcsText, SimplifiedCharactersBecomeTheirTraditionalBig5Codes)
{
    const QByteArray table = codeTable();
    // At two bytes per entry, 48316 bytes make 24158 codes. A table of another size would make the
    // comparisons below meaningless, so the test ends here.
    ASSERT_EQ(table.size(), 48316);
    ASSERT_EQ(DbcsTableSize, 48316);
    // Plain single bytes pass through, and the last case checks that reading continues correctly
    // after a pair: A, then D6 D0, then 9. Its literals are split before the 9 because a hex
    // escape takes in every hex digit that follows.
    struct Case {
        const char* gbk;
        const char* big5;
    } cases[] = {
        {"\xD6\xD0\xB9\xFA", "\xA4\xA4\xB0\xEA"}, // 中国
        {"\xB9\xFA", "\xB0\xEA"},                 // 国 → 國
        {"\xBA\xBA", "\xBA\x7E"},                 // 汉 → 漢
        {"\xB7\xA2", "\xB5\x6F"},                 // 发 → 發
        {"\xD6\xD0", "\xA4\xA4"},                 // 中
        {"\xB0\xA1", "\xB0\xDA"},                 // 啊
        {"Abc 123", "Abc 123"},
        {"A\xD6\xD0" "9", "A\xA4\xA4" "9"},
    };
    // Compared as hex, so that a mismatch is reported as readable byte values.
    for (const Case& c : cases) EXPECT_EQ(convert(table, c.gbk).toHex(), QByteArray(c.big5).toHex()) << c.gbk;

    // A code without a counterpart has two blanks; a pair outside the table stays as it was.
    EXPECT_EQ(convert(table, "\xA1\xA0"), QByteArray("\xA1\xA0"));
    // The length is given because the array would otherwise end at the zero byte and both sides
    // would hold the same single byte.
    EXPECT_EQ(convert(table, QByteArray("\xD6")), convert(table, QByteArray("\xD6\x00", 2)))
        << "a lead byte at the end pairs with a zero byte";
    // Only the entry for B0A1 is filled, with X and a zero byte. The pair then yields one byte
    // instead of two and the following exclamation mark is still copied, so output can be shorter
    // than input.
    QByteArray zeroEntry(DbcsTableSize, ' ');
    zeroEntry[2 * (0xB0A1 - DbcsTableFirstCode)] = 'X';
    zeroEntry[2 * (0xB0A1 - DbcsTableFirstCode) + 1] = '\0';
    EXPECT_EQ(convert(zeroEntry, "\xB0\xA1!"), QByteArray("X!")) << "a zero byte ends an entry early";
}

TEST(DbcsText, TheToolMakesTheTableByteForByte)
{
    // The tool depends on opencc, so a machine without it skips the test instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("opencc")).isEmpty()) GTEST_SKIP() << "opencc not installed";
    QProcess tool;
    tool.start(QStringLiteral("python3"), {QStringLiteral(VELMO_SOURCE_DIR "/tools/gb2big/make_gb2big.py"),
                                           QStringLiteral("--compare")});
    // Waits at most 60 seconds and also fails if python3 could not be started. The test must end
    // in that case, because the exit code means nothing before the process has finished.
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardOutput().toStdString() << tool.readAllStandardError().toStdString();
}

TEST(LibraryQuery, TheDictionaryLabelsFieldsAndMoneyShowsTwoDecimals)
{
    test::FakeLibraryModule module;
    module.SysDBConnection().execute(QStringLiteral(
        "CREATE TABLE tDictDlt (Tablename VARCHAR(30), FieldName VARCHAR(30), CFieldName VARCHAR(30), CanNull BIT)"));
    // Each row covers one case of the matching: QTY must find the column Qty despite its case,
    // Missing has no column and is passed over, and the Price row belongs to another table. A
    // CanNull of 0 makes the field required.
    const char* rows[][4] = {{"tBill", "QTY", "数量", "0"}, {"tBill", "Remark", "备注", "1"},
                             {"tBill", "Missing", "无此字段", "0"}, {"tOther", "Price", "别的表", "0"}};
    for (const auto& r : rows)
        module.SysDBConnection().execute(QStringLiteral("INSERT INTO tDictDlt VALUES (:t, :f, :c, :n)"),
                                         {{QStringLiteral(":t"), QString::fromUtf8(r[0])},
                                          {QStringLiteral(":f"), QString::fromUtf8(r[1])},
                                          {QStringLiteral(":c"), QString::fromUtf8(r[2])},
                                          {QStringLiteral(":n"), QString::fromUtf8(r[3]).toInt()}});
    module.BusinessConnection().execute(
        QStringLiteral("CREATE TABLE tBill (Qty FLOAT, Remark VARCHAR(20), Price MONEY)"));
    module.BusinessConnection().execute(QStringLiteral("INSERT INTO tBill VALUES (2, 'x', 3.5)"));

    // The query runs on the business connection, while the dictionary rows were put in the system
    // database and are reached through the module.
    TQvADOQuery query(&module.BusinessConnection());
    query.DictTableName = QStringLiteral("tBill");
    query.SetRefreshField(true);
    query.setSql(QStringLiteral("SELECT Qty, Remark, Price FROM tBill"));
    query.open();
    // The two decimals come from the MONEY column, before any dictionary label has been applied:
    // 3.5 is shown as 3.50.
    EXPECT_EQ(query.fieldByName(QStringLiteral("Price")).displayText(), QStringLiteral("3.50"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("Qty")).displayLabel(), QStringLiteral("Qty")) << "not applied yet";
    // Setting the flag before opening did not label the fields. Setting it on the open query
    // applies the dictionary at once and the flag reads false again, so it works as a request and
    // not as a lasting state.
    query.SetRefreshField(true);
    EXPECT_FALSE(query.RefreshField());
    EXPECT_EQ(query.fieldByName(QStringLiteral("Qty")).displayLabel(), QStringLiteral("数量"));
    EXPECT_TRUE(query.fieldByName(QStringLiteral("Qty")).required());
    EXPECT_EQ(query.fieldByName(QStringLiteral("Remark")).displayLabel(), QStringLiteral("备注"));
    EXPECT_FALSE(query.fieldByName(QStringLiteral("Remark")).required());
    EXPECT_EQ(query.fieldByName(QStringLiteral("Price")).displayLabel(), QStringLiteral("Price")) << "another table's row";
}

// The return value counts the columns delivered, not the rows: 0 means no row was found. One
// column gives a plain value, several give a list in select order, so a caller has to look at the
// count before reading the values.
TEST(LibraryQuery, RunLibraryQueryGivesTheFirstRowsValues)
{
    test::FakeLibraryModule module;
    module.BusinessConnection().execute(QStringLiteral("CREATE TABLE tMaterial (ItemCode VARCHAR(20), ItemName VARCHAR(20), Qty FLOAT)"));
    module.BusinessConnection().execute(QStringLiteral("INSERT INTO tMaterial VALUES ('A1', '螺丝', 5)"));
    module.SysDBConnection().execute(QStringLiteral("CREATE TABLE tSys (Code VARCHAR(20))"));
    module.SysDBConnection().execute(QStringLiteral("INSERT INTO tSys VALUES ('S')"));
    const db::Params a1 = {{QStringLiteral(":c"), QStringLiteral("A1")}};

    // A marker that shows the variable is left alone when no row matches.
    QVariant values = QStringLiteral("untouched");
    EXPECT_EQ(RunLibraryQuery(QStringLiteral("Select ItemName from tMaterial where ItemCode = :c"),
                              {{QStringLiteral(":c"), QStringLiteral("none")}}, values, false),
              0);
    EXPECT_EQ(values, QVariant(QStringLiteral("untouched")));
    EXPECT_EQ(RunLibraryQuery(QStringLiteral("Select ItemName from tMaterial where ItemCode = :c"), a1, values, false), 1);
    EXPECT_EQ(values.toString(), QStringLiteral("螺丝"));
    // Written in the server's dialect on purpose: SQLite does not know TOP, so this passes only if
    // the routine sends its statement through the module's translation.
    EXPECT_EQ(RunLibraryQuery(QStringLiteral("Select Top 1 ItemCode, ItemName, Qty from tMaterial where ItemCode = :c"),
                              a1, values, false),
              3);
    ASSERT_EQ(values.toList().size(), 3);
    EXPECT_EQ(values.toList()[1].toString(), QStringLiteral("螺丝"));
    EXPECT_EQ(values.toList()[2].toDouble(), 5.0);
    // The last argument selects the system database, where tSys exists and the business tables do
    // not.
    EXPECT_EQ(RunLibraryQuery(QStringLiteral("Select Code from tSys"), {}, values, true), 1) << "the system database";
    EXPECT_EQ(values.toString(), QStringLiteral("S"));
    EXPECT_ANY_THROW(RunLibraryQuery(QStringLiteral("Select Nope from tMaterial"), {}, values, false))
        << "an error of the statement reaches the caller";
}

TEST(LibraryQuery, CopyTableToSqlServerRecreatesTheWorkTable)
{
    test::FakeLibraryModule module;
    db::Connection& business = module.BusinessConnection();
    // The old work table has a column the sheet lacks, so the column list below shows whether it
    // was replaced or merely added to.
    business.execute(QStringLiteral("CREATE TABLE tImport (Old INTEGER)"));
    business.execute(QStringLiteral("CREATE TABLE tKeep (Id INTEGER)"));
    // One field for each type the copy has to map, plus a header containing a closing bracket and
    // a statement, which must stay a single column name.
    auto sheet = memtest::makeTable({{"Code", TFieldType::ftString, 10},
                                     {"Qty", TFieldType::ftFloat},
                                     {"Price", TFieldType::ftCurrency},
                                     {"Count", TFieldType::ftInteger},
                                     {"Done", TFieldType::ftBoolean},
                                     {"Day", TFieldType::ftDateTime},
                                     {"Memo", TFieldType::ftMemo},
                                     {"Photo", TFieldType::ftGraphic},
                                     {"Raw", TFieldType::ftBlob},
                                     {"a]; DROP TABLE tKeep; --", TFieldType::ftString, 5}});
    memtest::add(*sheet, {QStringLiteral("A1"), 1.5, 2.25, 3, true, QDateTime(QDate(2024, 3, 1), QTime()),
                          QStringLiteral("备注"), QVariant(), QVariant(), QStringLiteral("x")});
    // The second row leaves the date, memo, picture and raw fields null, so the copy must cope
    // with missing values too.
    memtest::add(*sheet, {QStringLiteral("A2"), 2, 0, 4, false, QVariant(), QVariant(), QVariant(), QVariant(),
                          QStringLiteral("y")});

    // False is the result of a successful copy here. Success is read from the table itself, and
    // failure reaches the caller as an exception.
    EXPECT_FALSE(CopyTableToSqlServer(*sheet, QStringLiteral("tImport")));
    EXPECT_TRUE(business.tableExists(QStringLiteral("tKeep"))) << "a header cannot end its name early";
    QStringList columns;
    for (const db::ColumnInfo& c : business.columns(QStringLiteral("tImport"))) columns << c.name + u' ' + c.declaredType;
    // Float, currency and integer fields all become money, and only strings carry their size. The
    // Raw field does not appear: a plain blob gets no column, so ten fields make nine columns.
    EXPECT_EQ(columns, QStringList({QStringLiteral("Code varchar(10)"), QStringLiteral("Qty money"),
                                    QStringLiteral("Price money"), QStringLiteral("Count money"),
                                    QStringLiteral("Done bit"), QStringLiteral("Day datetime"),
                                    QStringLiteral("Memo LONGTEXT"), QStringLiteral("Photo image"),
                                    QStringLiteral("a]; DROP TABLE tKeep; -- varchar(5)")}));
    EXPECT_EQ(business.scalar(QStringLiteral("SELECT COUNT(*) FROM tImport")).toInt(), 2);
    // This field comes after the skipped Raw field, so finding y here shows that leaving one out
    // does not shift the later values into wrong columns.
    EXPECT_EQ(business.scalar(QStringLiteral("SELECT \"a]; DROP TABLE tKeep; --\" FROM tImport WHERE Code = 'A2'")).toString(),
              QStringLiteral("y"));
    EXPECT_EQ(business.scalar(QStringLiteral("SELECT Memo FROM tImport WHERE Code = 'A1'")).toString(), QStringLiteral("备注"));

    // A failure at any statement leaves the old work table as it was.
    for (int step = 1;; ++step) {
        // Makes the write with this number fail. The loop needs no knowledge of how many writes a
        // copy makes: once the number exceeds them nothing fails, and that successful copy ends
        // the loop.
        db::faults::failWriteStatement(step);
        bool failed = false;
        try {
            CopyTableToSqlServer(*sheet, QStringLiteral("tImport"));
        } catch (const std::exception&) {
            failed = true;
        }
        // Cleared before the checks and before leaving the loop, so the fault cannot hit a later
        // statement or another test.
        db::faults::reset();
        if (!failed) break;
        // The two rows are those of the first copy. A copy that kept part of its work would leave
        // the table missing or with fewer rows.
        EXPECT_EQ(business.scalar(QStringLiteral("SELECT COUNT(*) FROM tImport")).toInt(), 2) << "step " << step;
        // An open transaction would carry over into the next round and hide what that round does
        // by itself.
        EXPECT_FALSE(business.inTransaction()) << "step " << step;
    }
}
