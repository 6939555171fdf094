// The memory table's two file formats byte for byte, round trips of every field type, the
// frame's events, persistence, and loads of damaged files that leave the table as it was.

#include "library/data/MemTableTextFile.h"
#include "library/data/QvIndexes.h"
#include "platform/sys/Gbk.h"
#include "tests/library/data/MemTableTestSupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace qv;
using namespace memtest;
using T = TFieldType;
using F = TQvMemTableSaveFlag;

namespace {

// The buffer writes straight into the local array, so the bytes are complete when it's returned,
// even though the buffer is still open.
QByteArray save(TQvCustomMemTable& t, TQvMemTableSaveFlags flags, bool binary)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    binary ? t.SaveToBinaryStream(b, flags) : t.SaveToStream(b, flags);
    return bytes;
}

QByteArray saveText(TQvCustomMemTable& t, TQvMemTableSaveFlags flags)
{
    return save(t, flags, false);
}

QByteArray saveBinary(TQvCustomMemTable& t, TQvMemTableSaveFlags flags)
{
    return save(t, flags, true);
}

// The bytes are taken by value because QBuffer needs a modifiable array to point at. The caller's
// data stays untouched and can be loaded again.
void load(TQvCustomMemTable& t, QByteArray bytes, bool binary)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    binary ? t.LoadFromBinaryStream(b) : t.LoadFromStream(b);
}

void loadText(TQvCustomMemTable& t, const QByteArray& bytes)
{
    load(t, bytes, false);
}

void loadBinary(TQvCustomMemTable& t, const QByteArray& bytes)
{
    load(t, bytes, true);
}

// A table of every type a file can carry, with one full record and one of nulls.
std::unique_ptr<TQvMemTable> everyType()
{
    auto t = makeTable({{"S", T::ftString, 10}, {"Si", T::ftSmallint}, {"I", T::ftInteger}, {"W", T::ftWord},
                        {"B", T::ftBoolean}, {"F", T::ftFloat}, {"C", T::ftCurrency}, {"Bcd", T::ftBCD},
                        {"D", T::ftDate}, {"Tm", T::ftTime}, {"Dt", T::ftDateTime}, {"By", T::ftBytes, 4},
                        {"Vb", T::ftVarBytes}, {"Ai", T::ftAutoInc}, {"Bl", T::ftBlob}, {"M", T::ftMemo},
                        {"G", T::ftGraphic}, {"Fm", T::ftFmtMemo}, {"Fc", T::ftFixedChar, 5},
                        {"Ws", T::ftWideString, 5}, {"L", T::ftLargeint}});
    // The values are chosen to strain both formats: a quote and a comma in text, zero bytes and
    // line ends in binary fields, a percent sign beside a line break in the memo, a date of 1888
    // that lies before 1899-12-30, and a number of 2 to the power of 40 that doesn't fit in 32
    // bits.
    add(*t, {QStringLiteral("名\"称,"), -7, 123456, 65535, true, 0.1, 12.3456, 7.25,
             QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QDateTime(QDate(1899, 12, 30), QTime(13, 5, 9)),
             QDateTime(QDate(1888, 5, 6), QTime(6, 0, 1)), QByteArray("\x01\x00\x22\xff", 4),
             QByteArray("\r\n\x00\x80", 4), 42, QByteArray(300, '\xfe'), QStringLiteral("多行\r\n50%"),
             QByteArray("\x89PNG"), QStringLiteral("rtf"), "fixed", "wide", qlonglong(1) << 40});
    // An empty list sets no field, so each one in this record stays null.
    add(*t, {});
    return t;
}

} // namespace

TEST(MemTableText, TheOneFieldExampleGivesSixLines)
{
    auto t = makeTable({{"Name", T::ftString, 10}});
    add(*t, {"a\"b"});
    // The definition travels as one quoted item, so the quotes inside it are doubled, and its
    // empty quoted part becomes four quotes in a row. The value a"b is doubled the same way. The
    // caption line ends with a comma, while the last record line has none.
    EXPECT_EQ(saveText(*t, F::mtfSaveData | F::mtfSaveDef),
              QByteArray("\"@@FILE VERSION@@\",\"200\"\r\n"
                         "\"@@TABLEDEF START@@\"\r\n"
                         "\"Name=String,10,\"\"Name\"\",\"\"\"\",10\"\r\n"
                         "\"@@TABLEDEF END@@\"\r\n"
                         "\"Name\",\r\n"
                         "\"a\"\"b\"\r\n"));
}

// A null field leaves nothing between its commas. A carriage return becomes %c and a line feed %n,
// so a record stays on one line whatever its text holds. Each record line but the last gets a
// closing comma.
TEST(MemTableText, RecordLinesEscapesBlobsAndSkippedFields)
{
    auto t = makeTable({{"A", T::ftInteger}, {"B", T::ftString, 5}, {"C", T::ftString, 8}, {"Pic", T::ftBlob}});
    add(*t, {1, QVariant(), "x", QByteArray("abc")});
    add(*t, {1, QVariant(), "a\r\nb", QByteArray("abc")});
    // Without mtfSkipRest, a field that isn't saved keeps its caption and an empty place, so Pic
    // yields "x",, in the first case. With the flag, the field disappears from the caption line
    // and the records alike. The last case keeps Pic alone because only blobs were asked for.
    struct Case {
        TQvMemTableSaveFlags flags;
        const char* expected;
    } cases[] = {
        {F::mtfSaveData, "\"A\",\"B\",\"C\",\"Pic\",\r\n\"1\",,\"x\",,\r\n\"1\",,\"a%c%nb\",\r\n"},
        {F::mtfSaveData | F::mtfSaveBlobs, "\"A\",\"B\",\"C\",\"Pic\",\r\n\"1\",,\"x\",\"A)V8\",\r\n\"1\",,\"a%c%nb\",\"A)V8\"\r\n"},
        {F::mtfSaveData | F::mtfSkipRest, "\"A\",\"B\",\"C\",\r\n\"1\",,\"x\",\r\n\"1\",,\"a%c%nb\"\r\n"},
        {F::mtfSaveBlobs | F::mtfSkipRest, "\"Pic\",\r\n\"A)V8\",\r\n\"A)V8\"\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(saveText(*t, c.flags), QByteArray(c.expected)) << c.expected;

    // Hiding B drops it from a file written with mtfSkipRest, although its kind is being saved.
    // mtfSaveNonVisible brings it back.
    t->field(1)->setVisible(false);
    EXPECT_EQ(saveText(*t, F::mtfSaveData | F::mtfSkipRest).left(17), QByteArray("\"A\",\"C\",\r\n\"1\",\"x\""));
    EXPECT_EQ(saveText(*t, F::mtfSaveData | F::mtfSkipRest | F::mtfSaveNonVisible).left(12), QByteArray("\"A\",\"B\",\"C\","));

    auto back = makeTable({{"A", T::ftInteger}, {"B", T::ftString, 5}, {"C", T::ftString, 8}, {"Pic", T::ftBlob}});
    // B is still hidden in the source here, so mtfSaveNonVisible is needed to have the columns
    // line up with the four fields of the receiving table.
    loadText(*back, saveText(*t, F::mtfSaveData | F::mtfSaveBlobs | F::mtfSaveNonVisible));
    ASSERT_EQ(back->recordCount(), 2);
    back->last();
    EXPECT_EQ(back->fieldByName("C").asString(), "a\r\nb");
    EXPECT_EQ(back->fieldByName("Pic").value().toByteArray(), QByteArray("abc"));
    EXPECT_TRUE(back->fieldByName("B").isNull());
}

// Field flags and index options are written as short words at the end of their lines: REQ and RO
// for fields, DESC, UNIQ, CASE and NONMT for indexes. The index block sits inside the table
// definition block, and the caption line carries display labels, not field names.
TEST(MemTableText, DefinitionsCarryFlagsAndIndexes)
{
    auto t = makeTable({{"Code", T::ftString, 6}, {"Qty", T::ftFloat}});
    t->field(0)->setRequired(true);
    t->field(0)->setDisplayLabel(QStringLiteral("编码"));
    t->field(1)->setReadOnly(true);
    t->addIndexDef("ByCode", "Code", TIndexOption::ixDescending | TIndexOption::ixUnique);
    t->addIndexDef("ByQty", "Qty;Code", TIndexOption::ixCaseInsensitive | TIndexOption::ixNonMaintained);
    const QByteArray text = saveText(*t, F::mtfSaveData | F::mtfSaveDef | F::mtfSaveIndexDef);
    EXPECT_EQ(text,
              "\"@@FILE VERSION@@\",\"200\"\r\n\"@@TABLEDEF START@@\"\r\n"
                  + gbk::encode(QStringLiteral("\"Code=String,6,\"\"编码\"\",\"\"\"\",6,REQ\"\r\n"))
                  + "\"Qty=Float,0,\"\"Qty\"\",\"\"\"\",10,RO\"\r\n"
                    "\"@@INDEXDEF START@@\"\r\n"
                    "\"ByCode=\"\"Code\"\",\"\"ByCode\"\",DESC,UNIQ\"\r\n"
                    "\"ByQty=\"\"Qty;Code\"\",\"\"ByQty\"\",CASE,NONMT\"\r\n"
                    "\"@@INDEXDEF END@@\"\r\n\"@@TABLEDEF END@@\"\r\n"
                  + gbk::encode(QStringLiteral("\"编码\",\"Qty\",\r\n")));
    TQvMemTable back;
    loadText(back, text);
    // The second load meets fields and indexes that already exist. It replaces them, so their
    // number doesn't grow.
    loadText(back, text);
    EXPECT_EQ(back.Indexes().count(), 3) << "two indexes besides the row order after two loads";
    EXPECT_EQ(back.Indexes().byName("ByQty")->options, TIndexOption::ixCaseInsensitive | TIndexOption::ixNonMaintained);
    EXPECT_TRUE(back.field(0)->required());
    EXPECT_EQ(back.field(0)->displayLabel(), QStringLiteral("编码"));
    EXPECT_TRUE(back.field(1)->readOnly());
    // Saving the loaded table gives the same bytes, so no flag, label or option is lost on the
    // way.
    EXPECT_EQ(saveText(back, F::mtfSaveData | F::mtfSaveDef | F::mtfSaveIndexDef), text);
}

TEST(MemTableBinary, TheBytesOfASmallTable)
{
    auto t = makeTable({{"N", T::ftInteger}, {"S", T::ftString, 5}});
    add(*t, {7, QStringLiteral("ab")});
    add(*t, {QVariant(), QStringLiteral("中")});
    // The version 200 appears here as c800, low byte first, the same number the text files carry.
    // In the rows, 7 is stored as 0207 and the null as 0200, which is just what a zero looks like,
    // so the difference can't be restored on loading. The Chinese character is held as its UTF-8
    // bytes e4b8ad, whereas text files use GBK.
    const QByteArray expected = QByteArray::fromHex(
        "54504630" "03c800"
        "01" "06014e" "0607496e7465676572" "0200" "06014e" "0600" "020b" "08" "08"
        "060153" "0606537472696e67" "0205" "060153" "0600" "0205" "08" "08" "00"
        "0100"
        "01" "0207" "06026162" "0200" "1403000000e4b8ad" "00");
    EXPECT_EQ(saveBinary(*t, F::mtfSaveData | F::mtfSaveDef).toHex(), expected.toHex());
    // Without definitions, the row part follows the header directly. Such a file doesn't describe
    // its fields, so the receiving table must already have matching ones.
    EXPECT_EQ(saveBinary(*t, F::mtfSaveData).left(9).toHex(), QByteArray("54504630" "03c800" "0100"));

    auto back = makeTable({{"N", T::ftInteger}, {"S", T::ftString, 5}});
    add(*back, {1, "x"});
    loadBinary(*back, saveBinary(*t, F::mtfSaveData));
    EXPECT_EQ(column(*back, "N"), QStringList({"1", "7", "0"})) << "appended; a null number comes back as 0";
    EXPECT_EQ(column(*back, "S"), QStringList({"x", "ab", QStringLiteral("中")}));
}

TEST(MemTableFiles, EveryFieldTypeComesBack)
{
    auto t = everyType();
    const TQvMemTableSaveFlags all = F::mtfSaveData | F::mtfSaveDef | F::mtfSaveBlobs;
    // Both tables start without fields, so types and sizes can only come from the definitions in
    // the files.
    TQvMemTable fromText, fromBinary;
    loadText(fromText, saveText(*t, all));
    loadBinary(fromBinary, saveBinary(*t, all));
    for (TQvMemTable* back : {&fromText, &fromBinary}) {
        const bool text = back == &fromText;
        ASSERT_EQ(back->fieldCount(), t->fieldCount());
        ASSERT_EQ(back->recordCount(), 2);
        for (int i = 0; i < t->fieldCount(); ++i) {
            EXPECT_EQ(back->fieldType(i), t->fieldType(i)) << i;
            EXPECT_EQ(back->rowValue(0, i), t->rowValue(0, i)) << t->field(i)->fieldName().toStdString() << " text " << text;
        }
        // The second record holds only nulls. Text keeps them all, because an empty place differs
        // from a written 0. Binary keeps them for dates, times, text, blobs and raw bytes, while
        // numbers and Booleans return as zero or false.
        for (int i = 0; i < t->fieldCount(); ++i) {
            const QVariant v = back->rowValue(1, i);
            const TFieldType type = t->fieldType(i);
            const bool zero = !text && type != T::ftDate && type != T::ftTime && type != T::ftDateTime
                              && !isTextFieldType(type) && !isBlobFieldType(type) && type != T::ftBytes;
            if (zero) EXPECT_EQ(v.toDouble(), 0) << "binary nulls come back as zero: " << i;
            else EXPECT_TRUE(v.isNull()) << t->field(i)->fieldName().toStdString() << " text " << text;
        }
    }
}

TEST(MemTableFiles, FixedSettingsAreReadWhateverWrote)
{
    auto t = makeTable({{"D", T::ftDateTime}, {"F", T::ftFloat}});
    add(*t, {QDateTime(QDate(2024, 3, 1), QTime(9, 5)), 1234.5});
    add(*t, {QDateTime(QDate(2024, 3, 2), QTime(0, 0)), -0.25});
    // Dates are written day first, so 02/03/2024 is the second of March. A time of midnight is
    // left out entirely, and the decimal sign is a point.
    EXPECT_EQ(saveText(*t, F::mtfSaveData), QByteArray("\"D\",\"F\",\r\n\"01/03/2024 09:05:00\",\"1234.5\",\r\n\"02/03/2024\",\"-0.25\"\r\n"));
    const QByteArray local = saveText(*t, F::mtfSaveData | F::mtfSaveInLocalFormat);
    EXPECT_TRUE(local.contains("\"2024-03-01 09:05:00\"")) << local.constData();
    const QByteArray before = contents(*t);
    // Loading reads only the fixed form, so a file written with mtfSaveInLocalFormat can't be read
    // back when the local form differs, as it does here with year first.
    EXPECT_EQ(errorOf([&] { loadText(*t, local); }), "'2024-03-01 09:05:00' is not a valid date and time");
    EXPECT_EQ(contents(*t), before) << "the failed load left the table as it was";
}

TEST(MemTableText, LinesAndItemsOfAnyLength)
{
    auto t = makeTable({{"Name", T::ftString, 40}, {"N", T::ftInteger}});
    loadText(*t, "\r\n\"Name\",\r\n\"x\",\"1\"\r\n");
    EXPECT_EQ(t->recordCount(), 0) << "a file that begins with a blank line holds nothing";
    // A run of carriage returns and line feeds counts as a single line end, so blank lines between
    // records add no empty rows.
    loadText(*t, "\"Name\",\"N\",\n\n\r\"x\",\"1\",\r\n\r\n\"y\",\"2\"");
    EXPECT_EQ(column(*t, "Name"), QStringList({"x", "y"})) << "runs of line ends; the last line needs none";
    t->EmptyTable();
    // The caption line names only Name, yet N receives the second item: values go by their place
    // in the line. Surplus items such as "extra" are ignored. A comma inside quotes belongs to the
    // value, and in the second record the quote before the 4 closes it, which leaves N empty.
    loadText(*t, "\"Name\",\r\n\"a,b\",\"3\",\"extra\",\r\n\"unclosed,\"4\"\r\n,\"5\"\r\n");
    EXPECT_EQ(column(*t, "Name"), QStringList({"a,b", "unclosed,", ""}));
    EXPECT_EQ(column(*t, "N"), QStringList({"3", "", "5"}));

    auto big = makeTable({{"Name", T::ftString, 40}, {"N", T::ftInteger}});
    for (int i = 0; i < 900; ++i) add(*big, {QStringLiteral("第%1行 with a longer text").arg(i), i});
    const QByteArray text = saveText(*big, F::mtfSaveData | F::mtfSaveDef);
    // The file must be longer than 24576 bytes, so a reader that takes it in blocks would meet
    // lines and two-byte characters split between two of them. ASSERT stops the test if the sample
    // ever becomes too short to show this.
    ASSERT_GT(text.size(), 3 * 8192);
    TQvMemTable back;
    loadText(back, text);
    EXPECT_EQ(saveText(back, F::mtfSaveData | F::mtfSaveDef), text);
}

TEST(MemTableFiles, UnknownTypesAreRefusedAndChangeNothing)
{
    auto t = makeTable({{"Name", T::ftString, 10}});
    add(*t, {"keep"});
    const QByteArray before = contents(*t);
    // The message repeats the definition line after its outer quotes are removed and the doubled
    // ones reduced.
    EXPECT_EQ(errorOf([&] { loadText(*t, "\"@@TABLEDEF START@@\"\r\n\"X=Cursor,0,\"\"X\"\",\"\"\"\",10\"\r\n\"@@TABLEDEF END@@\"\r\n"); }),
              "Unknown field type (Cursor) in CSV file. (X=Cursor,0,\"X\",\"\",10)");
    EXPECT_EQ(contents(*t), before);
    QByteArray binary = QByteArray::fromHex("54504630" "03c800" "01" "060158" "0603466f6f" "0200" "060158" "0600" "020a" "08" "08" "00" "0100" "0100");
    EXPECT_EQ(errorOf([&] { loadBinary(*t, binary); }), "Unknown field type (Foo)");
    EXPECT_EQ(contents(*t), before);
    // The signature is checked first; TPF1 differs from the expected TPF0 in its last character
    // only.
    EXPECT_EQ(errorOf([&] { loadBinary(*t, "TPF1"); }), "Invalid stream format");
    EXPECT_EQ(contents(*t), before);
}

// A text file cut short inside its definitions, or inside a quoted value, is refused rather
// than read as a table without its records or with half a value.
TEST(MemTableText, FilesCutShortAreRefusedAndChangeNothing)
{
    auto source = makeTable({{"Code", T::ftString, 6}, {"Name", T::ftString, 10}});
    source->addIndexDef("ByCode", "Code", TIndexOption::ixUnique);
    add(*source, {"A1", QStringLiteral("苹果")});
    add(*source, {"B2", QStringLiteral("香蕉")});
    const QByteArray whole = saveText(*source, F::mtfSaveData | F::mtfSaveDef | F::mtfSaveIndexDef);
    const QList<QByteArray> lines = whole.split('\n');
    // Eleven lines make twelve parts, because the text ends with a line feed and the split leaves
    // an empty part behind it. The cuts below rely on this count: the definitions close in the
    // eighth line, the captions are the ninth, and the records follow.
    ASSERT_EQ(lines.size(), 12) << whole.constData();

    auto target = makeTable({{"Old", T::ftInteger}});
    add(*target, {5});
    const QByteArray before = contents(*target);
    // The first three cuts end before the mark that closes the definitions. The fourth includes
    // that mark but lacks the caption line, and is still refused. Taking five bytes off the whole
    // file removes the line end, the closing quote and one two-byte character, so the last value
    // stays open.
    struct Case {
        QByteArray data;
        const char* expected;
    } cases[] = {
        {lines.mid(0, 2).join('\n'), "The file ends inside the table definition."},
        {lines.mid(0, 5).join('\n'), "The file ends inside the table definition."},
        {lines.mid(0, 7).join('\n'), "The file ends inside the table definition."},
        {lines.mid(0, 8).join('\n'), "The file ends inside the table definition."},
        {whole.left(whole.size() - 5), "A quoted value has no closing quote in the line \"\"B2\",\"香\"."},
        {"\"Code\",\r\n\"x,\r\n", "A quoted value has no closing quote in the line \"\"x,\"."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { loadText(*target, c.data); }), QString::fromUtf8(c.expected)) << c.data.constData();
        EXPECT_EQ(contents(*target), before) << c.data.constData();
    }
    // Nine lines reach just past the captions, the shortest cut of this file that is accepted. The
    // table takes on the new structure and loses its old row.
    loadText(*target, lines.mid(0, 9).join('\n'));
    EXPECT_EQ(target->recordCount(), 0) << "definitions and caption line without records: an empty table";
    loadText(*target, whole);
    EXPECT_EQ(column(*target, "Name"), QStringList({QStringLiteral("苹果"), QStringLiteral("香蕉")}));
}

TEST(MemTableFiles, EventsOfTheFrame)
{
    auto t = makeTable({{"N", T::ftInteger}, {"S", T::ftString, 5}});
    for (int i = 1; i <= 4; ++i) add(*t, {i, QStringLiteral("s%1").arg(i)});
    t->setRecNo(2);
    QList<int> seen;
    t->OnSaveRecord = [&](TQvCustomMemTable& table, bool& accept) {
        seen << table.fieldByName("N").asInteger();
        // Odd numbers are accepted, so records 1 and 3 are written. The handler still runs for
        // each of the four, as the list of seen numbers shows.
        accept = table.fieldByName("N").asInteger() % 2 == 1;
    };
    EXPECT_EQ(saveText(*t, F::mtfSaveData), QByteArray("\"N\",\"S\",\r\n\"1\",\"s1\",\r\n\"3\",\"s3\",\r\n"))
        << "the last record was refused, so the line before keeps its comma";
    EXPECT_EQ(seen, QList<int>({1, 2, 3, 4}));
    // Saving moves the cursor through the rows, so the position has to be remembered and restored.
    EXPECT_EQ(t->recNo(), 2) << "back on the remembered record";
    t->OnSaveRecord = nullptr;

    // The handler receives the whole finished stream, signature included, so a packed file no
    // longer begins with TPF0.
    t->OnCompressSave = [](QIODevice& in, QIODevice& out) { out.write(qCompress(in.readAll())); };
    t->OnDecompressLoad = [](QIODevice& in, QIODevice& out) { out.write(qUncompress(in.readAll())); };
    const QByteArray packed = saveBinary(*t, F::mtfSaveData | F::mtfSaveDef);
    EXPECT_FALSE(packed.startsWith("TPF0"));
    TQvMemTable back;
    // Handlers belong to one table and aren't carried in the file. Without this line, the second
    // table would take the packed bytes for a plain stream.
    back.OnDecompressLoad = t->OnDecompressLoad;
    // The two load events work together: this one may change a single value, and field number 1 is
    // the second field, S. The record event then decides on the whole row and drops the one where
    // N is 1.
    back.OnLoadField = [](TQvCustomMemTable&, int fieldNo, db::Field* f) {
        if (fieldNo == 1) f->setValue(f->asString().toUpper());
    };
    back.OnLoadRecord = [](TQvCustomMemTable& table, bool& accept) { accept = table.fieldByName("N").asInteger() > 1; };
    loadBinary(back, packed);
    EXPECT_EQ(column(back, "S"), QStringList({"S2", "S3", "S4"}));

    t->onFilterRecord = [](db::DataSet& d) { return d.fieldByName("N").asInteger() > 2; };
    t->setFiltered(true);
    // The compress handler is removed so that the saved text can be counted by its line ends.
    t->OnCompressSave = nullptr;
    EXPECT_EQ(saveText(*t, F::mtfSaveData).count("\r\n"), 3);
    // The filter lets 3 and 4 through, which gives a caption line and two records. mtfSaveFiltered
    // adds the rows that the filter hides, so all four are written. The filter is on again
    // afterwards, and recordCount still reports 2.
    EXPECT_EQ(saveText(*t, F::mtfSaveData | F::mtfSaveFiltered).count("\r\n"), 5);
    EXPECT_TRUE(t->filtered());
    EXPECT_EQ(t->recordCount(), 2);
}

TEST(MemTableFiles, PersistentTablesKeepTheirRecordsBetweenOpens)
{
    QTemporaryDir dir;
    for (TQvMemTableSaveFormat format : {TQvMemTableSaveFormat::mtsfBinary, TQvMemTableSaveFormat::mtsfCSV}) {
        const QString file = dir.filePath(format == TQvMemTableSaveFormat::mtsfCSV ? "t.csv" : "t.bin");
        {
            TQvMemTable t;
            t.addFieldDef("Code", T::ftString, 8);
            t.Persistent = true;
            t.PersistentFile = file;
            t.PersistentSaveFormat = format;
            t.PersistentSaveOptions = F::mtfSaveData | F::mtfSaveDef;
            // No file exists at the first open, and the table simply starts empty. The rows are
            // written when it closes, so the options for the file must be set before then.
            t.open();
            add(t, {"P1"});
            add(t, {"P2"});
            t.close();
        }
        TQvMemTable again;
        again.addFieldDef("Code", T::ftString, 8);
        again.Persistent = true;
        again.PersistentFile = file;
        // The format isn't taken from the file name, so the reading table is given the same one as
        // the writer.
        again.PersistentSaveFormat = format;
        again.open();
        EXPECT_EQ(column(again, "Code"), QStringList({"P1", "P2"}));
        EXPECT_EQ(again.recNo(), 1);
    }
    TQvMemTable t;
    // An explicit load of a missing file raises an error, unlike the first open of a persistent
    // table.
    EXPECT_THROW(t.LoadFromFile(dir.filePath("missing.csv")), sys::Error);
}

// Damaged files of both formats, cut short or with bytes changed: every load either works or
// raises, and one that raises leaves the table exactly as it was.
TEST(MemTableFiles, DamagedFilesNeverCrashAndChangeNothing)
{
    auto source = everyType();
    source->addIndexDef("ByI", "I;S");
    source->UpdateIndexes();
    add(*source, {QStringLiteral("x"), 1, 2});
    const TQvMemTableSaveFlags all = F::mtfSaveData | F::mtfSaveDef | F::mtfSaveIndexDef | F::mtfSaveBlobs;
    // Text and binary seeds alternate, so an odd index is always a binary one. The loop uses this
    // twice: i % 4 picks the seed and i % 2 picks the matching loader.
    const QByteArray seeds[] = {saveText(*source, all), saveBinary(*source, all), saveText(*source, F::mtfSaveData),
                                saveBinary(*source, F::mtfSaveData)};
    // The target has rows, a selected unique index and a cursor on the second record, so a failed
    // load has more than plain rows to disturb.
    auto fresh = [] {
        auto t = makeTable({{"S", T::ftString, 10}, {"Si", T::ftSmallint}, {"I", T::ftInteger}});
        add(*t, {"old", 1, 1});
        add(*t, {"older", 2, 2});
        t->addIndexDef("ByS", "S", TIndexOption::ixUnique);
        t->UpdateIndexes();
        t->SetIndexName("ByS");
        t->setRecNo(2);
        return t;
    };
    auto target = fresh();
    const QByteArray before = contents(*target);

    // A fixed seed gives the same damage in each run, so the input number in a failure message is
    // enough to find the case again.
    QRandomGenerator rng(2024);
    QElapsedTimer clock;
    clock.start();
    int failures = 0;
    // The loop ends after 3000 inputs or 1.5 seconds, so a slow machine tries fewer of them.
    for (int i = 0; i < 3000 && clock.elapsed() < 1500; ++i) {
        QByteArray data = seeds[i % 4];
        switch (rng.bounded(4)) {
        // The new length is below the old one, so at least one byte is lost, and sometimes all of
        // them.
        case 0: data.truncate(rng.bounded(data.size())); break;
        case 1: data[rng.bounded(data.size())] = char(rng.bounded(256)); break;
        case 2: data.insert(rng.bounded(data.size()), char(rng.bounded(256))); break;
        default:
            // The eight characters are a quote, a comma, the two line end bytes and four small
            // byte values. The index stops at 7, so the terminator of the literal is never picked.
            for (int k = 0; k < 4; ++k) data[rng.bounded(data.size())] = "\",\r\n\x00\x05\x0c\x14"[rng.bounded(8)];
        }
        try {
            load(*target, data, i % 2 == 1);
        } catch (const std::exception&) {
            ++failures;
            // The target isn't rebuilt after a failed load. A change left behind by one input
            // would show here at once and end the test.
            ASSERT_EQ(contents(*target), before) << "input " << i << ": " << data.toHex().left(200).constData();
            continue;
        }
        target = fresh(); // a load that worked changed the table
    }
    // Most of the test's worth lies in loads that fail, so a run in which nearly all inputs were
    // accepted would prove little.
    EXPECT_GT(failures, 100) << "the damage was seen";
}
