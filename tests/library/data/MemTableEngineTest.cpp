// The memory table's engine: record layout, slots, positions as bookmarks and record numbers,
// the edit rules with their texts, blob streams, attached tables, copies, and what the
// purchase bill, the import wizards and the cross tables do with it.

#include "library/data/QvBlobStream.h"
#include "platform/dbase/LoadDbfTable.h"
#include "platform/sys/Gbk.h"
#include "tests/library/data/MemTableTestSupport.h"

#include <QTemporaryDir>

using namespace qv;
using namespace memtest;
using T = TFieldType;

// Offsets follow from the sizes alone: each field starts where the previous one ended, with no
// padding. Name fills 0 to 21, Price starts at 22, Ok at 31, Qty at 34, and the nine sizes add up
// to a record of 104 bytes. Changing one size moves each field after it.
TEST(MemTableEngine, EachFieldTakesAFlagByteAndItsValueBytes)
{
    auto t = makeTable({{"Name", T::ftString, 20}, {"Price", T::ftCurrency}, {"Ok", T::ftBoolean},
                        {"Qty", T::ftInteger}, {"Day", T::ftDate}, {"Big", T::ftLargeint},
                        {"Raw", T::ftBytes, 6}, {"Note", T::ftMemo}, {"Amt", T::ftBCD}});
    // Each number includes the flag byte: an integer is 1 + 4, a large integer 1 + 8, and six raw
    // bytes make 7. The 20-character string needs 21 bytes besides its flag, and the memo keeps
    // only 4 bytes in the record whatever its text length.
    const int sizes[] = {22, 9, 3, 5, 9, 9, 7, 5, 35};
    int offset = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t->FieldDataSize(i), sizes[i]) << t->field(i)->fieldName().toStdString();
        EXPECT_EQ(t->FieldOffset(i), offset) << i;
        offset += sizes[i];
    }
    EXPECT_EQ(t->RecordSize(), offset);
}

// Seven rows occupy slots 0 to 6. Slot 5 is freed first and slot 2 second, so three appends
// receive 2, then 5, and then the unused slot 7.
TEST(MemTableEngine, FreedSlotsAreReusedLastFreedFirst)
{
    auto t = makeTable({{"N", T::ftInteger}});
    for (int i = 0; i < 7; ++i) add(*t, {i});
    // A slot can't be navigated to directly, so the lambda walks the rows until the current one
    // sits in it. It returns right after the deletion, so the loop never steps on from a cursor
    // that the deletion has moved.
    auto deleteSlot = [&](int slot) {
        for (t->first(); !t->eof(); t->next())
            if (t->CurrentSlot() == slot) return t->deleteRecord();
        // FAIL leaves only the lambda, so the test itself would run on after a missing slot.
        FAIL() << "no slot " << slot;
    };
    deleteSlot(5);
    deleteSlot(2);
    int got[3];
    for (int& s : got) {
        t->append();
        t->field(0)->setValue(99);
        t->post();
        s = t->CurrentSlot();
    }
    EXPECT_EQ(got[0], 2);
    EXPECT_EQ(got[1], 5);
    EXPECT_EQ(got[2], 7);
    t->EmptyTable();
    add(*t, {1});
    EXPECT_EQ(t->CurrentSlot(), 0) << "emptying sets the slot counter back";
}

// In ByCode order the rows are A, B, C, so the bookmark taken at the end means position 3. In
// ByQty order they are C, B, A, and the same bookmark lands on A. A bookmark therefore can't be
// used to find a row again after the order has changed.
TEST(MemTableEngine, BookmarksAndRecordNumbersArePositions)
{
    auto t = makeTable({{"Code", T::ftString, 10}, {"Qty", T::ftInteger}});
    add(*t, {"C", 1});
    add(*t, {"A", 3});
    add(*t, {"B", 2});
    t->addIndexDef("ByCode", "Code");
    t->addIndexDef("ByQty", "Qty");
    // The index definitions were added after the rows, so the indexes are brought up to date
    // before one is selected.
    t->UpdateIndexes();
    t->SetIndexName("ByCode");
    t->last();
    const db::Bookmark third = t->bookmark();
    EXPECT_EQ(t->fieldByName("Code").asString(), "C");
    t->SetIndexName("ByQty");
    t->gotoBookmark(third);
    EXPECT_EQ(t->fieldByName("Code").asString(), "A") << "the third position of the new order";
    // Three rows make 1 to 3 the valid positions, so 4 is the first one past the end. Unlike
    // setRecNo below, a bookmark out of range raises an error.
    EXPECT_EQ(errorOf([&] { t->gotoBookmark(db::Bookmark{4}); }), "Bookmark 4 not found.");
    EXPECT_EQ(errorOf([&] { t->gotoBookmark(db::Bookmark()); }), "Bookmark -200 not found.");

    struct Case {
        int from, set, expect;
    } cases[] = {{2, 2, 2}, {2, 0, 2}, {2, 4, 2}, {2, -1, 2}, {2, 3, 3}, {3, 1, 1}};
    // Record numbers 0, 4 and -1 are out of range and are ignored without an error, leaving the
    // cursor on 2. Only a real move fires afterScroll, so setting 2 while on 2 counts no scroll
    // either.
    for (const Case& c : cases) {
        t->setRecNo(c.from);
        int scrolls = 0;
        // The handler is attached after the move to the starting record, so that move isn't
        // counted.
        t->afterScroll = [&](db::DataSet&) { ++scrolls; };
        t->setRecNo(c.set);
        // The handler refers to a counter that lives for one pass of the loop. Left attached, it
        // would write to a dead variable at the next pass's first setRecNo.
        t->afterScroll = nullptr;
        EXPECT_EQ(t->recNo(), c.expect) << c.from << " -> " << c.set;
        EXPECT_EQ(scrolls, c.expect == c.from ? 0 : 1) << c.from << " -> " << c.set;
    }
}

TEST(MemTableEngine, FieldWritesFollowTheTablesRules)
{
    auto t = makeTable({{"Code", T::ftString, 4}, {"Small", T::ftSmallint}, {"Day", T::ftDate}, {"At", T::ftTime}});
    add(*t, {"AB", 1});
    EXPECT_EQ(errorOf([&] { t->field(0)->setValue("X"); }), "Dataset is not in edit mode.");
    t->field(0)->setReadOnly(true);
    t->edit();
    // Edit mode alone isn't enough: the field's own read-only flag still blocks the write. This
    // flag belongs to one field, while SetReadOnly further down closes the whole table.
    EXPECT_EQ(errorOf([&] { t->field(0)->setValue("X"); }), "Field Code is read only");
    t->field(0)->setReadOnly(false);
    // The field length counts encoded bytes, not characters. Each of these four characters takes
    // two bytes in GBK, so a field of 4 keeps two of them, and the overlong text is cut without an
    // error.
    t->field(0)->setValue(QStringLiteral("中文字符"));
    EXPECT_EQ(t->field(0)->asString(), QStringLiteral("中文")) << "cut to four GBK bytes";
    // A number out of range is refused, unlike the string above, which is shortened. The record
    // stays in edit mode afterwards, so the next writes and the post still go through.
    EXPECT_EQ(errorOf([&] { t->field(1)->setValue(40000); }),
              "40000 is not a valid value for field 'Small'. The allowed range is -32768 to 32767");
    t->field(2)->setValue(QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    t->field(3)->setValue(QStringLiteral("10:30:15"));
    t->post();
    EXPECT_EQ(t->field(2)->asDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0))) << "a date keeps no time";
    EXPECT_EQ(t->field(3)->displayText(), "10:30:15");
    t->SetReadOnly(true);
    EXPECT_EQ(errorOf([&] { t->edit(); }), "Cannot modify a read-only dataset");
    EXPECT_EQ(errorOf([&] { t->append(); }), "Cannot modify a read-only dataset");
    EXPECT_EQ(errorOf([&] { t->deleteRecord(); }), "Cannot modify a read-only dataset");
}

TEST(MemTableEngine, UnsupportedTypesLeaveTheTableClosed)
{
    for (T type : {T::ftUnknown, T::ftCursor, T::ftReference, T::ftFMTBcd}) {
        TQvMemTable t;
        // A supported field comes first, so the failure strikes when one definition is already
        // good, and the table must still end up closed.
        t.addFieldDef("Ok", T::ftInteger);
        t.addFieldDef("Bad", type);
        EXPECT_EQ(errorOf([&] { t.open(); }),
                  QStringLiteral("Fielddef Bad (Bad) Datatype %1 not supported.)").arg(int(type)));
        EXPECT_FALSE(t.isActive());
    }
}

TEST(MemTableEngine, BlobStreamsStoreOnlyWhatWasWritten)
{
    auto t = makeTable({{"Pic", T::ftBlob}, {"Note", T::ftMemo}});
    add(*t, {QByteArray("old"), QStringLiteral("备注")});
    // Writing a blob needs a record in edit mode; reading one, as done with the memo below, also
    // works in browse state.
    EXPECT_THROW(t->CreateBlobStream(t->field(0), QIODevice::WriteOnly), EMemTableError) << "browse state";
    t->edit();
    // The stream is destroyed at once with nothing written, and that alone clears the earlier
    // value "old". Opening a write stream therefore replaces the content and doesn't append to it.
    t->CreateBlobStream(t->field(0), QIODevice::WriteOnly).reset();
    EXPECT_TRUE(t->field(0)->isNull()) << "a stream freed unwritten leaves the field null";
    {
        auto s = t->CreateBlobStream(t->field(0), QIODevice::WriteOnly);
        // The length is passed explicitly because the first byte is zero; taken as a C string, the
        // data would be empty.
        s->write("\x00\x01\xff", 3);
    }
    t->post();
    EXPECT_EQ(t->field(0)->value().toByteArray(), QByteArray("\x00\x01\xff", 3));
    auto r = t->CreateBlobStream(t->field(1), QIODevice::ReadOnly);
    EXPECT_EQ(r->readAll(), gbk::encode(QStringLiteral("备注"))) << "a memo streams its GBK bytes";

    // Base64 stands in for a compressor because it's reversible and visibly changes the bytes.
    t->OnCompressBlobStream = [](QIODevice& in, QIODevice& out) { out.write(in.readAll().toBase64()); };
    t->OnDecompressBlobStream = [](QIODevice& in, QIODevice& out) { out.write(QByteArray::fromBase64(in.readAll())); };
    t->edit();
    t->CreateBlobStream(t->field(0), QIODevice::WriteOnly)->write("packed");
    t->post();
    // The field's value gives the stored, still compressed bytes, here cGFja2Vk, while a read
    // stream passes them through the decompress handler and yields "packed" again.
    EXPECT_EQ(t->field(0)->value().toByteArray(), QByteArray("packed").toBase64());
    EXPECT_EQ(t->CreateBlobStream(t->field(0), QIODevice::ReadOnly)->readAll(), QByteArray("packed"));
}

TEST(MemTableEngine, AttachedTablesShareRecordsAndKeepTheirOwnOrder)
{
    TQvMemTable a, b, c;
    a.addFieldDef("Code", T::ftString, 10);
    a.addFieldDef("Qty", T::ftInteger);
    a.open();
    add(a, {"B", 2});
    EXPECT_EQ(errorOf([&] { a.SetAttachedTo(&a); }), "Cant attach memorytable to it self.");
    // Attaching also supplies the field definitions: b defines no fields itself, yet it can index
    // and show Code. Attachment goes one level deep, so c can't attach to b.
    b.SetAttachedTo(&a);
    EXPECT_EQ(errorOf([&] { c.SetAttachedTo(&b); }), "Cant attach to another table which itself is an attachment.");
    b.addIndexDef("ByCode", "Code", TIndexOption::ixDescending);
    b.SetIndexName("ByCode");
    b.open();
    EXPECT_EQ(b.recordCount(), 1);
    add(b, {"A", 1});
    add(b, {"C", 3});
    EXPECT_EQ(column(b, "Code"), QStringList({"C", "B", "A"}));
    EXPECT_EQ(column(a, "Code"), QStringList({"B", "A", "C"})) << "the target was refreshed after the posts";
    // The first row of a in its own order is B, which b shows in the middle. Deleting it through a
    // removes it from b as well.
    a.first();
    a.deleteRecord();
    EXPECT_EQ(column(b, "Code"), QStringList({"C", "A"}));
    b.close();
    EXPECT_EQ(a.recordCount(), 2) << "closing an attached table frees nothing";
    a.close();
    b.open();
    EXPECT_EQ(b.recordCount(), 0) << "closing the target frees the shared records";
}

TEST(MemTableEngine, CopyRecordsMapsByNameAndStopsAtTheLimit)
{
    auto src = makeTable({{"Id", T::ftAutoInc}, {"Code", T::ftString, 10}, {"Qty", T::ftFloat}, {"Extra", T::ftInteger}});
    src->field(0)->setReadOnly(false);
    for (int i = 1; i <= 10; ++i) add(*src, {i, QStringLiteral("G%1").arg(i), i * 1.5, 7});
    // Names match without regard to case, and the field order may differ. Extra has no partner
    // here and Other none in the source, and neither stops the copy.
    auto dest = makeTable({{"Id", T::ftAutoInc}, {"qty", T::ftFloat}, {"CODE", T::ftString, 10}, {"Other", T::ftString, 5}});
    EXPECT_EQ(dest->CopyRecords(src.get(), dest.get(), 5), 5);
    EXPECT_EQ(dest->recordCount(), 5);
    EXPECT_EQ(column(*dest, "CODE"), QStringList({"G1", "G2", "G3", "G4", "G5"}));
    EXPECT_EQ(column(*dest, "Id"), QStringList({"", "", "", "", ""})) << "AutoInc fields stay empty";
    // A limit of 0 means no limit. Copied rows are added to those present, so 5 and 10 make 15.
    EXPECT_EQ(dest->CopyRecords(src.get(), dest.get(), 0), 10);
    EXPECT_EQ(dest->recordCount(), 15);

    int loaded = 0;
    dest->OnLoadRecord = [&](TQvCustomMemTable& t, bool& accept) {
        ++loaded;
        // Qty is 1.5 times the row number, so row 6 with 9 is refused and row 7 with 10.5 is the
        // first accepted. The handler can judge the values because they're already in the new
        // record.
        accept = t.fieldByName("qty").asFloat() > 10;
    };
    dest->EmptyTable();
    EXPECT_EQ(dest->CopyRecords(src.get(), dest.get(), 0), 10) << "refused records count too";
    EXPECT_EQ(loaded, 10);
    EXPECT_EQ(column(*dest, "CODE"), QStringList({"G7", "G8", "G9", "G10"}));
    EXPECT_EQ(src->CopyRecords(src.get(), dest.get(), 0), 10) << "the source's own events do not filter";

    int posts = 0;
    dest->afterPost = [&](db::DataSet&) { ++posts; };
    dest->OnLoadRecord = [](TQvCustomMemTable&, bool&) { throw sys::Error("stop"); };
    // The failure strikes while a new record is being filled. That record has to be abandoned, so
    // the table isn't left in edit mode.
    EXPECT_THROW(dest->CopyRecordsQuiet(src.get(), dest.get(), 0), sys::Error);
    EXPECT_TRUE(bool(dest->afterPost)) << "events come back after a failed copy";
    EXPECT_FALSE(dest->isEditing());
    EXPECT_EQ(dest->CopyRecords(nullptr, dest.get(), 0), 0);
    // The throwing handler is still attached, so a result of 0 shows that no record reached it: a
    // table copied onto itself is turned away before the first row.
    EXPECT_EQ(dest->CopyRecords(dest.get(), dest.get(), 0), 0);
}

TEST(MemTableEngine, CreateTableNarrowsTypesAndReportsAutoInc)
{
    TQvMemTable t;
    t.addFieldDef("Name", T::ftWideString, 8);
    t.addFieldDef("Amount", T::ftBCD);
    // The result tells whether an AutoInc field is among the definitions. The call also rewrites
    // the definitions, so BCD becomes Currency here, while the BCD field in the layout test keeps
    // its own 35 bytes.
    EXPECT_FALSE(t.CreateTable());
    EXPECT_EQ(t.memFieldDefs()[0].type, T::ftString);
    EXPECT_EQ(t.memFieldDefs()[1].type, T::ftCurrency);
    t.addFieldDef("Id", T::ftAutoInc);
    EXPECT_TRUE(t.CreateTable());
    t.open();
    EXPECT_THROW(t.CreateTable(), db::DbError);
    t.close();
    t.DeleteFields();
    EXPECT_TRUE(t.memFieldDefs().isEmpty());
}

// What the reference-price dialog, the import wizards and the cross tables do with a table.
TEST(MemTableEngine, ServesTheWindowsThatKeepRowsInIt)
{
    TQvMemTable t;
    t.addFieldDef("GoodsId", db::FieldType::String, 20);
    t.addFieldDef("Price", db::FieldType::Float);
    t.addFieldDef("Dates", db::FieldType::DateTime);
    t.open();
    const char* goods[] = {"g01", "G02", "g03"};
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.fieldByName("GoodsId").setAsString(QString::fromLatin1(goods[i]));
        t.fieldByName("Price").setAsFloat(1.5 * (i + 1));
        t.fieldByName("Dates").setAsDateTime(QDateTime(QDate(2024, 1, i + 1), QTime(0, 0)));
        // Leaving edit mode this way posts the pending append, so no explicit post is needed for
        // the row to count.
        t.checkBrowseMode();
    }
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 3);
    double sum = 0;
    for (t.first(); !t.eof(); t.next()) sum += t.field(1)->asFloat();
    EXPECT_DOUBLE_EQ(sum, 9);
    EXPECT_TRUE(t.locate("GoodsId", "G03", db::LocateOption::CaseInsensitive));
    EXPECT_EQ(t.recNo(), 3);
    // The exact search for G03 misses g03 and leaves the cursor on record 3, whose price of 4.5 is
    // read next.
    EXPECT_FALSE(t.locate("GoodsId", "G03"));
    EXPECT_EQ(t.findField("price")->asString(), "4.5");
    t.edit();
    t.fieldByName("Price").setAsFloat(2);
    // The table is emptied in the middle of an edit. The pending change is dropped with the rows,
    // and the table returns to browse state.
    t.EmptyTable();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_FALSE(t.isEditing());
    add(t, {"X", 1});
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 0) << "closing and opening again empties the table";
}

// The import wizards fill a memory table from a dBASE file and save it as a text template.
TEST(MemTableEngine, TakesADBaseTableAndWritesItsTemplate)
{
    TQvMemTable t;
    // The table starts out open with another structure and one row. Loading the dBASE file
    // replaces both, so Old is gone from the field names.
    t.addFieldDef("Old", T::ftString, 5);
    t.open();
    add(t, {"x"});
    dbase::LoadDbfTable(QStringLiteral(VELMO_FIXTURES "/office/goods.dbf"), t);
    ASSERT_TRUE(t.isActive());
    EXPECT_EQ(t.fieldNames(), QStringList({"CODE", "NAME", "PRICE", "QTY", "INDATE", "ACTIVE"}));
    EXPECT_EQ(column(t, "NAME"), QStringList({QStringLiteral("苹果"), QStringLiteral("香蕉（进口）")}));
    EXPECT_TRUE(t.locate("NAME", QStringLiteral("苹果")));
    EXPECT_EQ(t.fieldByName("INDATE").asDate(), QDate(2024, 3, 1));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("模板.txt"));
    // Saving the definitions along with the data lets the second table, which has no fields of its
    // own, rebuild the structure from the file.
    t.SaveToFile(file, TQvMemTableSaveFlag::mtfSaveData | TQvMemTableSaveFlag::mtfSaveDef);
    TQvMemTable back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.fieldNames(), t.fieldNames());
    EXPECT_EQ(column(back, "NAME"), column(t, "NAME"));
    EXPECT_EQ(column(back, "PRICE"), QStringList({"3.5", "12.25"}));
    EXPECT_EQ(column(back, "INDATE"), column(t, "INDATE"));
}
