// Indexes, search and links of the memory table: order and tie-break, unique keys, the key
// search and its options, indexes kept up to date record by record, filters and master/detail.

#include "library/data/QvIndex.h"
#include "library/data/QvIndexes.h"
#include "platform/db/DataLink.h"
#include "tests/library/data/MemTableTestSupport.h"

#include <QRandomGenerator>

using namespace qv;
using namespace memtest;
using T = TFieldType;

// Rows with equal keys stay in the order they were added, and a descending index is the exact
// mirror of the ascending one, ties included: b2 comes before b1. The same result is checked for
// an index built in one go and for one that grows with each record.
TEST(MemTableIndex, EqualKeysKeepTheirOrderAndDescendingReversesBoth)
{
    struct Case {
        TIndexOptions options;
        QStringList expected;
    } cases[] = {
        {{}, {"a1", "a2", "a3", "b1", "b2"}},
        {TIndexOption::ixDescending, {"b2", "b1", "a3", "a2", "a1"}},
    };
    for (const Case& c : cases) {
        auto t = makeTable({{"Key", T::ftString, 5}, {"Tag", T::ftString, 5}});
        // The key is the first letter of the tag and the digit tells the order of arrival within
        // that key, so the Tag column shows how ties were resolved.
        for (const char* tag : {"b1", "a1", "a2", "b2", "a3"}) add(*t, {QString(QChar(tag[0])), tag});
        t->addIndexDef("K", "Key", c.options);
        t->UpdateIndexes();
        t->SetIndexName("K");
        EXPECT_EQ(column(*t, "Tag"), c.expected) << "after a rebuild";
        // The index stays selected while the table is emptied, so the second round of rows enters
        // it one by one, without a call to UpdateIndexes.
        t->EmptyTable();
        for (const char* tag : {"b1", "a1", "a2", "b2", "a3"}) add(*t, {QString(QChar(tag[0])), tag});
        EXPECT_EQ(column(*t, "Tag"), c.expected) << "kept up to date record by record";
    }
}

// An index can be chosen by name or by its fields, and the two ways treat a miss differently: an
// unknown name raises an error, while fields without an index leave the current choice as it was.
TEST(MemTableIndex, SelectingIndexes)
{
    auto t = makeTable({{"Code", T::ftString, 5}, {"Qty", T::ftInteger}});
    add(*t, {"B", 1});
    add(*t, {"A", 2});
    t->addIndexDef("ByCode", "Code");
    t->UpdateIndexes();
    t->SetIndexFieldNames("Code");
    EXPECT_EQ(t->IndexName(), "ByCode");
    EXPECT_EQ(column(*t, "Code"), QStringList({"A", "B"}));
    t->SetIndexFieldNames("Qty");
    EXPECT_EQ(t->IndexFieldNames(), "Code") << "no index on Qty: nothing changes, nothing raised";
    EXPECT_EQ(errorOf([&] { t->SetIndexName("Nope"); }), "Index Nope does not exist");
    // An empty field list deselects the index, and the rows return to the order they were added
    // in.
    t->SetIndexFieldNames("");
    EXPECT_EQ(column(*t, "Code"), QStringList({"B", "A"}));
    EXPECT_TRUE(t->IndexName().isEmpty());
    t->addIndexDef("Memo", "Code;Qty");
    // Appending to the list is accepted even though the field does not exist; the error comes when
    // UpdateIndexes tries to build the index.
    t->IndexDefs().append(TQvIndexDef{"Bad", "Nope", {}});
    EXPECT_THROW(t->UpdateIndexes(), db::DbError);
}

// Keys must be compared as values of their type and at full width. 4294967296 is 2 to the 32nd and
// would become 0 in 32 bits; 65535 would become -1 in a signed 16-bit number and sort first. Rows
// without a value come before the others.
TEST(MemTableIndex, LargeIntegersAndTypedKeysOrderByValue)
{
    auto t = makeTable({{"Big", T::ftLargeint}, {"W", T::ftWord}, {"F", T::ftFloat}, {"D", T::ftDateTime}, {"B", T::ftBoolean}});
    add(*t, {qlonglong(4294967296), 65535, 2.5, QDateTime(QDate(2024, 1, 2), QTime(8, 0)), true});
    add(*t, {0, 1, -1.0, QDateTime(QDate(2024, 1, 2), QTime(7, 0)), false});
    add(*t, {QVariant(), 2, 0.0, QVariant(), QVariant()});
    struct Case {
        const char* field;
        QStringList expected;
    } cases[] = {
        {"Big", {"", "0", "4294967296"}},
        {"W", {"1", "2", "65535"}},
        {"F", {"-1", "0", "2.5"}},
        {"B", {"", "false", "true"}},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("By") + QLatin1String(c.field);
        // Assigning the whole list replaces the definition of the previous pass, so the table has
        // one defined index at a time.
        t->IndexDefs() = {TQvIndexDef{name, QString::fromLatin1(c.field), {}}};
        t->UpdateIndexes();
        t->SetIndexName(name);
        EXPECT_EQ(column(*t, c.field), c.expected) << c.field;
    }
    // These searches run while the index on B is selected, so the one on D looks for a field that
    // index does not cover.
    EXPECT_TRUE(t->locate("B", true));
    EXPECT_EQ(t->fieldByName("W").asInteger(), 65535);
    // Both dates are the same day, so the time of day must take part in the comparison to find the
    // second row.
    EXPECT_TRUE(t->locate("D", QDateTime(QDate(2024, 1, 2), QTime(7, 0))));
    EXPECT_EQ(t->fieldByName("W").asInteger(), 1);
}

// Runs one list of searches twice, without an index and with a case-insensitive one on Name, and
// expects the same rows both times. The rest covers lookup and the line between a value that
// matches nothing, which returns false, and a malformed call, which raises an error.
TEST(MemTableIndex, LocateOptions)
{
    auto t = makeTable({{"Name", T::ftString, 10}, {"Qty", T::ftInteger}, {"Memo", T::ftMemo}});
    // Two values for three fields: Memo is given none.
    add(*t, {"abc", 1});
    add(*t, {"ABX", 2});
    add(*t, {QStringLiteral("中文a"), 3});
    struct Case {
        const char* value;
        db::LocateOptions options;
        int expectedQty; // 0: not found
    } cases[] = {
        {"ab", {}, 0},
        {"ab", db::LocateOption::PartialKey, 1},
        {"abx", db::LocateOption::PartialKey, 0},
        {"abx", db::LocateOption::CaseInsensitive, 2},
        {"AB", db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive, 1},
        {"ABC", {}, 0},
        {"\xe4\xb8\xad\xe6\x96\x87" "A", db::LocateOption::CaseInsensitive, 3},
    };
    for (bool indexed : {false, true}) {
        if (indexed) {
            // The index ignores case, yet a search without CaseInsensitive must stay exact: "abx"
            // with PartialKey still has to miss ABX.
            t->addIndexDef("N", "Name", TIndexOption::ixCaseInsensitive);
            t->UpdateIndexes();
            t->SetIndexName("N");
        }
        for (const Case& c : cases) {
            // Each search starts from the same row, so a result cannot come from where the
            // previous search stopped.
            t->first();
            const bool found = t->locate("Name", QString::fromUtf8(c.value), c.options);
            EXPECT_EQ(found, c.expectedQty != 0) << c.value << " indexed " << indexed;
            if (found) EXPECT_EQ(t->fieldByName("Qty").asInteger(), c.expectedQty) << c.value;
        }
    }
    // One result field gives the plain value, several give a list in the order asked for, and no
    // match gives a null.
    EXPECT_EQ(t->lookup("Qty", 2, "Name"), QVariant("ABX"));
    EXPECT_EQ(t->lookup("Qty", 2, "Name;Qty").toList(), QVariantList({"ABX", qlonglong(2)}));
    EXPECT_TRUE(t->lookup("Qty", 9, "Name").isNull());
    EXPECT_FALSE(t->locate("Qty", "not a number")) << "a value the field cannot hold matches nothing";
    EXPECT_TRUE(t->locate("Name;Qty", QVariantList({"abc", 1})));
    EXPECT_EQ(errorOf([&] { t->locate("Name;Qty", "abc"); }), "More fields than values");
    EXPECT_EQ(errorOf([&] { t->locate("", "abc"); }), "There must be at least one field");
    EXPECT_EQ(errorOf([&] { t->locate("Name", QVariantList({QVariantList({"a"})})); }),
              "Values variant array has invalid dimension count");
    EXPECT_EQ(errorOf([&] { t->locate("Memo", "x"); }), "Can't index on field Memo");
    EXPECT_EQ(errorOf([&] { t->locate("Nope", "x"); }), "Field 'Nope' not found");
}

// Follows a refused duplicate through insert, edit and rebuild. The index ignores case, so "a1"
// collides with "A1".
TEST(MemTableIndex, UniqueIndexesRefuseDuplicates)
{
    auto t = makeTable({{"Code", T::ftString, 5}, {"Name", T::ftString, 10}});
    t->addIndexDef("U", "Code", TIndexOption::ixUnique | TIndexOption::ixCaseInsensitive);
    t->UpdateIndexes();
    add(*t, {"A1", "one"});
    add(*t, {"B2", "two"});
    t->append();
    t->fieldByName("Code").setAsString("a1");
    EXPECT_EQ(errorOf([&] { t->post(); }), "Duplicate index value. Operation aborted.");
    EXPECT_EQ(t->state(), db::DataSetState::Insert) << "the entries stay for correction";
    // The failed post left the new record open, so correcting the one field and posting again is
    // enough.
    t->fieldByName("Code").setAsString("C3");
    t->post();
    t->first();
    t->edit();
    t->fieldByName("Code").setAsString("B2");
    EXPECT_THROW(t->post(), EMemTableError);
    EXPECT_EQ(t->state(), db::DataSetState::Edit);
    // Equal to the old "A1" under this index, but that entry belongs to the record being edited,
    // so a record must not count as its own duplicate.
    t->fieldByName("Code").setAsString("a1");
    t->post();
    EXPECT_EQ(column(*t, "Code"), QStringList({"a1", "B2", "C3"}));

    // With the indexes off the duplicate gets in unnoticed, and switching them on again checks
    // nothing; UpdateIndexes is the step that finds it.
    t->SetEnableIndexes(false);
    add(*t, {"b2", "dup"});
    t->SetEnableIndexes(true);
    EXPECT_EQ(errorOf([&] { t->UpdateIndexes(); }), "Duplicate index value. Operation aborted.");
    EXPECT_TRUE(t->Indexes().byName("U")->ordered) << "the rebuilt index keeps its sorted entries";
}

// An index that missed a change stays as it was until UpdateIndexes rebuilds it, even if upkeep is
// switched on again in between. Removals are different: they take effect at once, in a
// non-maintained index too.
TEST(MemTableIndex, SwitchedOffAndNonMaintainedIndexesWaitForUpdateIndexes)
{
    auto t = makeTable({{"N", T::ftInteger}});
    t->addIndexDef("Desc", "N", TIndexOption::ixDescending);
    t->addIndexDef("Lazy", "N", TIndexOption::ixNonMaintained);
    t->UpdateIndexes();
    t->SetIndexName("Desc");
    add(*t, {1});
    add(*t, {3});
    t->SetEnableIndexes(false);
    add(*t, {2});
    EXPECT_EQ(column(*t, "N"), QStringList({"3", "1"})) << "not in the index until it is updated";
    t->SetEnableIndexes(true);
    // Upkeep is on again, but Desc has already missed 2, so 0 is not entered either.
    add(*t, {0});
    EXPECT_EQ(column(*t, "N"), QStringList({"3", "1"})) << "an index that missed a record is not trusted";
    t->UpdateIndexes();
    EXPECT_EQ(column(*t, "N"), QStringList({"3", "2", "1", "0"}));
    // Lazy was filled by the same UpdateIndexes call, so it shows all four rows.
    t->SetIndexName("Lazy");
    EXPECT_EQ(column(*t, "N"), QStringList({"0", "1", "2", "3"}));
    // The first row under Lazy is 0, the smallest number.
    t->first();
    t->deleteRecord();
    EXPECT_EQ(column(*t, "N"), QStringList({"1", "2", "3"})) << "a removed record leaves every index at once";
}

// Random inserts, edits and deletes through two tables on one store: every maintained index
// must hold exactly what a rebuild from scratch would.
TEST(MemTableIndex, IndexesKeptUpRecordByRecordEqualARebuild)
{
    // The table b works on the rows of a and is declared after it, so it is destroyed first.
    TQvMemTable a, b;
    a.addFieldDef("K", T::ftInteger);
    a.addFieldDef("S", T::ftString, 6);
    a.addIndexDef("ByK", "K");
    a.addIndexDef("ByS", "S;K", TIndexOption::ixDescending | TIndexOption::ixCaseInsensitive);
    a.open();
    b.SetAttachedTo(&a);
    // The same name as an index of a, but with other fields and direction; the loop can select
    // "ByS" on either table while the two orders differ.
    b.addIndexDef("ByS", "S", TIndexOption::ixCaseInsensitive);
    b.open();
    // A fixed seed repeats the same 600 steps on each run, so a failure can be reproduced.
    QRandomGenerator rng(7);
    for (int step = 0; step < 600; ++step) {
        TQvMemTable& t = rng.bounded(2) ? a : b;
        t.SetIndexName(rng.bounded(2) ? QString() : QStringLiteral("ByS"));
        // With fewer than five rows the step is always an insert, so edits and deletes have a row
        // to work on.
        const int op = t.recordCount() < 5 ? 0 : int(rng.bounded(3));
        // One letter from a to d in either case: few distinct keys, hence many ties and many that
        // differ by case alone.
        const QString s = QString::fromLatin1(QByteArray(1, char((rng.bounded(2) ? 'a' : 'A') + rng.bounded(4))));
        if (op == 0) {
            t.setRecNo(int(rng.bounded(t.recordCount() + 1)));
            rng.bounded(2) ? t.insert() : t.append();
            t.fieldByName("K").setAsInteger(rng.bounded(20));
            t.fieldByName("S").setAsString(s);
            t.post();
        } else {
            // Record numbers start at 1 and bounded() excludes its limit, so this lands on an
            // existing row.
            t.setRecNo(1 + int(rng.bounded(t.recordCount())));
            if (op == 1) {
                t.edit();
                // One field changes per edit. A new K moves the row in both indexes of a, while
                // ByS of b does not contain K.
                if (rng.bounded(2)) t.fieldByName("K").setAsInteger(rng.bounded(20));
                else t.fieldByName("S").setAsString(s);
                t.post();
            } else {
                t.deleteRecord();
            }
        }
    }
    ASSERT_EQ(a.recordCount(), b.recordCount());
    for (TQvMemTable* t : {&a, &b})
        for (int i = 1; i < t->Indexes().count(); ++i) {
            TQvIndex* ix = t->Indexes().at(i);
            // A copy, because rebuild() overwrites entries. The lists are compared position by
            // position, so the order of ties has to agree as well.
            const std::vector<qint32> kept = ix->entries;
            ix->rebuild();
            EXPECT_EQ(kept, ix->entries) << ix->name.toStdString();
        }
}

// The detail table shows the rows whose leading index field equals the master's current key, and a
// filter narrows that further. Moving the master is enough to change the rows shown.
TEST(MemTableIndex, DetailFollowsItsMasterAndItsFilter)
{
    auto master = makeTable({{"BillNo", T::ftString, 10}});
    for (const char* no : {"B1", "B2", "B3"}) add(*master, {no});
    auto detail = makeTable({{"BillNo", T::ftString, 10}, {"Line", T::ftInteger}, {"Qty", T::ftFloat}});
    // Even lines belong to B1 and odd ones to B2, and Qty equals the line number. B3 has no lines.
    for (int i = 0; i < 6; ++i) add(*detail, {i % 2 ? "B2" : "B1", i, i * 1.0});
    // The master field is matched with the first field of this index, and Line orders the rows
    // within a bill.
    detail->addIndexDef("ByBill", "BillNo;Line");
    detail->UpdateIndexes();
    detail->SetIndexName("ByBill");
    db::DataSource masterSource(master.get());
    EXPECT_EQ(errorOf([&] { master->SetMasterSource(&masterSource); }),
              "Selfreferencing master/detail relations not allowed.");
    detail->SetMasterSource(&masterSource);
    // Master fields pair up with the fields of the selected index, so the index is chosen before
    // the link is made.
    detail->SetMasterFields("BillNo");
    master->first();
    EXPECT_EQ(column(*detail, "Line"), QStringList({"0", "2", "4"}));
    master->next();
    EXPECT_EQ(column(*detail, "Line"), QStringList({"1", "3", "5"}));
    EXPECT_EQ(detail->recNo(), 1);
    EXPECT_FALSE(detail->locate("Line", 2)) << "a record of another bill is not found";
    EXPECT_TRUE(detail->locate("Line", 5));

    detail->append();
    EXPECT_EQ(detail->fieldByName("BillNo").asString(), "B2") << "a new line takes the master's key";
    detail->fieldByName("Line").setAsInteger(7);
    detail->post();
    EXPECT_EQ(column(*detail, "Line"), QStringList({"1", "3", "5", "7"}));

    detail->onFilterRecord = [](db::DataSet& d) { return d.fieldByName("Qty").asFloat() > 1; };
    detail->setFiltered(true);
    EXPECT_EQ(column(*detail, "Line"), QStringList({"3", "5"}));
    EXPECT_EQ(detail->recordCount(), 2);
    master->next();
    EXPECT_EQ(detail->recordCount(), 0);
    detail->setFiltered(false);
    // Three master fields against an index of two.
    EXPECT_EQ(errorOf([&] { detail->SetMasterFields("BillNo;Line;Qty"); }),
              "Number of masterfields doesn't correspond to number of indexfields.");
    detail->SetMasterSource(nullptr);
    // Without a master the six original lines and the appended one are all shown again.
    EXPECT_EQ(detail->recordCount(), 7);
}

// setSort orders the rows without any index definition, takes DESC after a field name, and returns
// to the order of entry on an empty string.
TEST(MemTableIndex, TitleSortingOrdersTheShownRows)
{
    auto t = makeTable({{"Code", T::ftString, 5}, {"Qty", T::ftFloat}});
    add(*t, {"b", 2});
    add(*t, {"A", 3});
    add(*t, {"c", 1});
    t->setSort("Qty DESC");
    EXPECT_EQ(column(*t, "Code"), QStringList({"A", "b", "c"}));
    t->setSort("Code");
    EXPECT_EQ(column(*t, "Code"), QStringList({"A", "b", "c"}));
    t->setSort("");
    EXPECT_EQ(column(*t, "Code"), QStringList({"b", "A", "c"}));
}

// Text keys order as the record sets order them (db::compareValues), case-insensitive or not;
// the second byte of a Chinese character is never folded like a Latin letter.
TEST(MemTableIndex, TextKeysOrderAsRecordSetsOrderThem)
{
    const QStringList pool = {"a", "A", "b", "B", "1", QStringLiteral("乤"), QStringLiteral("丄"), QStringLiteral("啊")};
    QRandomGenerator rng(11);
    QVariantList keys;
    for (int i = 0; i < 300; ++i) {
        QString s;
        // One to four characters, since the loop counts from 0 to 3 down to 0. Four characters of
        // two bytes each just fill the field's size of 8.
        for (int k = int(rng.bounded(4)); k >= 0; --k) s += pool[int(rng.bounded(pool.size()))];
        // Each 17th key, starting with the first, is null, so 18 of the 300 rows also test where
        // nulls go and how they tie.
        keys << (i % 17 == 0 ? QVariant() : QVariant(s));
    }
    for (bool ci : {false, true}) {
        auto t = makeTable({{"S", T::ftString, 8}, {"No", T::ftInteger}});
        for (int i = 0; i < keys.size(); ++i) add(*t, {keys[i], i});
        t->addIndexDef("ByS", "S", ci ? TIndexOptions(TIndexOption::ixCaseInsensitive) : TIndexOptions());
        t->UpdateIndexes();
        t->SetIndexName("ByS");
        QList<int> expected;
        for (int i = 0; i < keys.size(); ++i) expected << i;
        // The sort must be stable, because the index keeps equal keys in the order of entry, and
        // No records that order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return db::compareValues(keys[a], keys[b], db::FieldType::String, ci) < 0;
        });
        QStringList want;
        for (int i : expected) want << QString::number(i);
        EXPECT_EQ(column(*t, "No"), want) << "case-insensitive " << ci;
    }
}
