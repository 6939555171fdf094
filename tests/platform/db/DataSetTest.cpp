// The dataset model on a data set filled by the program itself (no database).

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Five goods in memory whose values and order the expected strings throughout the tests depend on:
// ids in mixed case, a name with a quote, one with a percent sign, a zero price and a missing
// date. Changing a row changes filter, sort and locate results elsewhere.
class Goods : public DataSet {
public:
    Goods()
    {
        // The definitions come before open(), and their order is the order in which appendRecord()
        // below takes its values.
        addFieldDef("Id", FieldType::String, 30);
        addFieldDef("Name", FieldType::String, 60);
        addFieldDef("Price", FieldType::Float);
        addFieldDef("Dates", FieldType::DateTime);
        addFieldDef("Stop", FieldType::Boolean);
        open();
        const struct {
            const char* id;
            const char* name;
            double price;
            QDate date;
            bool stop;
        } rows[] = {
            {"A01", "打印纸A4", 25.5, {2024, 3, 1}, false},
            {"a02", "HP打印机", 1200, {2024, 3, 15}, false},
            {"B01", "O'Neil牌墨盒", 80, {2024, 2, 29}, true},
            {"B02", "100%纯棉布", 12.25, {2024, 4, 1}, false},
            {"C01", "安全帽", 0, {}, false},
        };
        // The empty date of C01 is an invalid QDate and goes in as a null QVariant, which makes
        // the field null instead of some default day. The other dates become midnight of their
        // day.
        for (const auto& r : rows)
            appendRecord({QString::fromUtf8(r.id), QString::fromUtf8(r.name), r.price,
                          r.date.isValid() ? QVariant(QDateTime(r.date, QTime(0, 0))) : QVariant(), r.stop});
        first();
    }
};

// Collects Id by real navigation, so the result shows what the current filter and sort let
// through, and in which order. It leaves the cursor at the end; a test that needs a certain record
// afterwards has to move there itself.
QStringList ids(DataSet& ds)
{
    QStringList out;
    ds.first();
    while (!ds.eof()) {
        out << ds.fieldByName("Id").asString();
        ds.next();
    }
    return out;
}

// Turns each notification into a text, so that a test can compare the kinds and the order of
// events in one list. A null field in recordChanged() is written as "*", which tells a
// whole-record notice from that of a single field.
struct RecordingLink : DataLink {
    QStringList events;
    void activeChanged() override { events << "active"; }
    void dataSetChanged() override { events << "changed"; }
    void dataSetScrolled(int d) override { events << QString("scrolled %1").arg(d); }
    void recordChanged(Field* f) override { events << "record " + (f ? f->fieldName() : QString("*")); }
    void editingChanged() override { events << "editing"; }
};

} // namespace

TEST(DataSet, NavigationFlagsFollowTheRecordsAtEachEnd)
{
    Goods g;
    EXPECT_EQ(g.recordCount(), 5);
    EXPECT_TRUE(g.bof());
    EXPECT_FALSE(g.eof());
    EXPECT_EQ(g.recNo(), 1);
    g.prior();
    EXPECT_TRUE(g.bof());
    EXPECT_EQ(g.recNo(), 1);
    EXPECT_EQ(g.moveBy(2), 2);
    EXPECT_EQ(g.fieldByName("id").asString(), "B01");
    EXPECT_FALSE(g.bof());
    // moveBy() returns the distance really covered: from record 3 of 5 a request for 10 moves 2
    // and sets eof.
    EXPECT_EQ(g.moveBy(10), 2);
    EXPECT_TRUE(g.eof());
    g.last();
    EXPECT_TRUE(g.eof());
    EXPECT_EQ(g.recNo(), 5);
    g.setRecNo(2);
    EXPECT_EQ(g.fieldByName("ID").asString(), "a02");

    Goods empty;
    // With no records both ends hold at once and recNo is 0; reading a field gives null, while
    // deleting throws.
    empty.emptyRecords();
    EXPECT_TRUE(empty.bof() && empty.eof() && empty.isEmpty());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_TRUE(empty.fieldByName("Name").isNull());
    EXPECT_THROW(empty.deleteRecord(), DbError);
}

TEST(DataSet, FieldsByNameWithoutRegardToCase)
{
    Goods g;
    EXPECT_EQ(&g.fieldByName("PRICE"), g.findField("price"));
    EXPECT_EQ(g.findField("nope"), nullptr);
    EXPECT_THROW(g.fieldByName("nope"), DbError);
    EXPECT_DOUBLE_EQ(g.fieldByName("Price").asFloat(), 25.5);
    EXPECT_EQ(g.fieldByName("Price").asString(), "25.5");
    EXPECT_EQ(g.fieldByName("Dates").asString(), "2024-03-01");
    EXPECT_FALSE(g.fieldByName("Stop").asBoolean());
    g.fieldByName("Price").setDisplayFormat("0.00");
    EXPECT_EQ(g.fieldByName("Price").displayText(), "25.50");
}

// Each filter is paired with the ids it must let through, in record order. C01 has no date, so
// none of the date comparisons here matches it and "is null" finds it. Text comparison ignores
// case ('a01' finds A01), and '' within a literal stands for one quote.
TEST(DataSet, FilterExpressions)
{
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Id = 'a01'", "A01"},
        {"Name = 'O''Neil牌墨盒'", "B01"},
        {"Price > 50", "a02,B01"},
        {"Price >= 12.25 and Price <= 80", "A01,B01,B02"},
        {"Id like 'b%'", "B01,B02"},
        {"Name like '%打印%'", "A01,a02"},
        {"Name like '100%'", "B02"},
        {"Name like '_P%'", "a02"},
        {"not (Id like 'A%') and Price <> 0", "B01,B02"},
        {"Id = 'C01' or Stop = True", "B01,C01"},
        {"Dates >= '2024-03-01'", "A01,a02,B02"},
        {"Dates < #2024-03-01#", "B01"},
        {"Dates = '2024-03-15'", "a02"},
        {"Dates is null", "C01"},
        {"Dates is not null and [Price] < 30", "A01,B02"},
        {"(Price < 20 or Price > 1000) and not Stop", "a02,B02,C01"},
    };
    Goods g;
    for (const Case& c : cases) {
        g.setFilter(QString::fromUtf8(c.filter));
        g.setFiltered(true);
        EXPECT_EQ(ids(g).join(','), c.expected) << c.filter;
        g.setFiltered(false);
    }
}

TEST(DataSet, BadFilterKeepsTheOldOne)
{
    Goods g;
    g.setFilter("Price > 50");
    g.setFiltered(true);
    // The texts fail for different reasons: a missing operand, an unknown field, an unclosed
    // string, an unclosed parenthesis and a text where a number belongs. Each must throw before
    // the filter in force is touched, which the checks after the loop confirm: a02 and B01 remain.
    for (const char* bad : {"Price >", "Nope = 1", "Name = 'open", "(Price > 1", "Price > 'abc'"})
        EXPECT_THROW(g.setFilter(bad), DbError) << bad;
    EXPECT_EQ(g.filter(), "Price > 50");
    EXPECT_EQ(g.recordCount(), 2);
}

TEST(DataSet, FilterRecordEventSeesTheRecordUnderTest)
{
    Goods g;
    g.onFilterRecord = [](DataSet& ds) { return ds.fieldByName("Name").asString().contains(QStringLiteral("打印")); };
    g.setFiltered(true);
    EXPECT_EQ(ids(g).join(','), "A01,a02");
    // The expression and the event both have to accept a record: the event leaves A01 and a02, and
    // this filter then removes A01 at 25.5.
    g.setFilter("Price > 100");
    EXPECT_EQ(ids(g).join(','), "a02");
}

TEST(DataSet, SortByOneOrMoreFields)
{
    Goods g;
    g.setSort("Price DESC");
    EXPECT_EQ(ids(g).join(','), "a02,B01,A01,B02,C01");
    // DESC belongs to Id alone. Stop sorts false before true, which puts B01 last, and ids compare
    // without regard to case, so a02 falls between B02 and A01.
    g.setSort("Stop, Id DESC");
    EXPECT_EQ(ids(g).join(','), "C01,B02,a02,A01,B01");
    g.setSort("Dates ASC"); // no date sorts first
    EXPECT_EQ(ids(g).join(','), "C01,B01,A01,a02,B02");
    g.setSort("Name"); // Chinese names by GBK (pinyin) order; ASCII first
    EXPECT_EQ(ids(g).join(','), "B02,a02,B01,C01,A01");
    g.setSort("");
    EXPECT_EQ(ids(g).join(','), "A01,a02,B01,B02,C01");
    EXPECT_THROW(g.setSort("Nope"), DbError);
}

TEST(DataSet, LocateAndLookup)
{
    Goods g;
    EXPECT_FALSE(g.locate("Id", "A02"));
    EXPECT_EQ(g.recNo(), 1);
    EXPECT_TRUE(g.locate("Id", "A02", LocateOption::CaseInsensitive));
    EXPECT_EQ(g.recNo(), 2);
    EXPECT_TRUE(g.locate("Name", QStringLiteral("安全"), LocateOption::PartialKey));
    EXPECT_EQ(g.fieldByName("Id").asString(), "C01");
    // Several key fields are separated by semicolons and matched with a list of values in the same
    // order; the text "12.25" still matches the float field.
    EXPECT_TRUE(g.locate("Id;Price", QVariantList{"B02", "12.25"}));
    EXPECT_EQ(g.recNo(), 4);
    EXPECT_TRUE(g.locate("Dates", QDate(2024, 2, 29)));
    EXPECT_EQ(g.fieldByName("Id").asString(), "B01");
    // A value that cannot be converted to the field's type counts as not found instead of
    // throwing.
    EXPECT_FALSE(g.locate("Price", "not a number"));
    EXPECT_EQ(g.lookup("Id", "a02", "Name").toString(), QStringLiteral("HP打印机"));
    EXPECT_EQ(g.lookup("Id", "a02", "Name;Price").toList().value(1).toDouble(), 1200);
    EXPECT_TRUE(g.lookup("Id", "Z", "Name").isNull());
    EXPECT_EQ(g.fieldByName("Id").asString(), "B01"); // lookup does not move
}

TEST(DataSet, BookmarksSurviveSortingButNotDeletion)
{
    Goods g;
    g.locate("Id", "B01");
    const Bookmark b = g.bookmark();
    g.setSort("Price");
    g.first();
    // The bookmark follows the record and not its position: sorting by price has moved B01 from
    // third to fourth place. Deleting the record is what makes the bookmark invalid.
    g.gotoBookmark(b);
    EXPECT_EQ(g.fieldByName("Id").asString(), "B01");
    g.deleteRecord();
    EXPECT_FALSE(g.bookmarkValid(b));
    EXPECT_THROW(g.gotoBookmark(b), DbError);
}

TEST(DataSet, EditPostCancelAndTheirEvents)
{
    Goods g;
    QStringList log;
    g.beforeEdit = [&](DataSet&) { log << "beforeEdit"; };
    g.beforePost = [&](DataSet&) { log << "beforePost"; };
    g.afterPost = [&](DataSet&) { log << "afterPost"; };
    g.afterCancel = [&](DataSet&) { log << "afterCancel"; };
    EXPECT_THROW(g.fieldByName("Name").setAsString("x"), DbError); // browse state
    g.edit();
    g.fieldByName("Name").setAsString(QStringLiteral("新名称"));
    g.cancel();
    EXPECT_EQ(g.fieldByName("Name").asString(), QStringLiteral("打印纸A4"));
    g.edit();
    g.fieldByName("Price").setAsString("30");
    g.post();
    EXPECT_DOUBLE_EQ(g.fieldByName("Price").asFloat(), 30);
    EXPECT_EQ(log, QStringList({"beforeEdit", "afterCancel", "beforeEdit", "beforePost", "afterPost"}));
    g.edit();
    EXPECT_THROW(g.fieldByName("Price").setAsString("abc"), sys::Error);
    EXPECT_DOUBLE_EQ(g.fieldByName("Price").asFloat(), 30);
}

TEST(DataSet, MovingOffAnEditPostsItWhenModifiedAndCancelsAnUntouchedInsert)
{
    Goods g;
    g.edit();
    g.fieldByName("Price").setAsFloat(1);
    g.next();
    EXPECT_EQ(g.state(), DataSetState::Browse);
    g.first();
    EXPECT_DOUBLE_EQ(g.fieldByName("Price").asFloat(), 1);

    int newRecords = 0;
    g.onNewRecord = [&](DataSet& ds) {
        ++newRecords;
        ds.fieldByName("Price").setAsFloat(9); // defaults do not count as a change
    };
    g.append();
    // rowCount() includes the pending new row, while recordCount() leaves it out until it is
    // posted.
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.recordCount(), 5);
    EXPECT_DOUBLE_EQ(g.fieldByName("Price").asFloat(), 9);
    g.prior(); // drops the untouched new record, then moves back from the last one
    EXPECT_EQ(g.recordCount(), 5);
    EXPECT_EQ(newRecords, 1);
    EXPECT_EQ(g.fieldByName("Id").asString(), "B02");
}

TEST(DataSet, InsertGoesBeforeTheCurrentRecordAndCancelReturns)
{
    Goods g;
    g.setRecNo(3);
    g.insert();
    EXPECT_EQ(g.recNo(), 3);
    g.fieldByName("Id").setAsString("X");
    g.cancel();
    EXPECT_EQ(g.fieldByName("Id").asString(), "B01");
    g.insert();
    g.fieldByName("Id").setAsString("X");
    g.post();
    EXPECT_EQ(ids(g).join(','), "A01,a02,X,B01,B02,C01");
}

TEST(DataSet, ValidateRejectsAValueAndRequiredFieldsStopThePost)
{
    Goods g;
    Field& price = g.fieldByName("Price");
    price.onValidate = [](Field& f) {
        if (f.asFloat() < 0) throw sys::Error(QStringLiteral("单价不能小于零"));
    };
    int changes = 0;
    price.onChange = [&](Field&) { ++changes; };
    g.edit();
    // onValidate throws before the value is stored, so the price stays 25.5 and onChange does not
    // fire: the count is 1 only after the accepted value 2.
    EXPECT_THROW(price.setAsFloat(-1), sys::Error);
    EXPECT_DOUBLE_EQ(price.asFloat(), 25.5);
    price.setAsFloat(2);
    EXPECT_EQ(changes, 1);
    g.cancel();

    g.fieldByName("Id").setRequired(true);
    g.append();
    g.fieldByName("Name").setAsString("x");
    // A refused post leaves the set in Insert state, so filling in Id and posting again completes
    // the same record.
    EXPECT_THROW(g.post(), DbError);
    EXPECT_EQ(g.state(), DataSetState::Insert);
    g.fieldByName("Id").setAsString("Z");
    g.post();
    EXPECT_EQ(g.recordCount(), 6);
}

TEST(DataSet, GetAndSetTextEvents)
{
    Goods g;
    Field& stop = g.fieldByName("Stop");
    stop.onGetText = [](Field& f, QString& text, bool) { text = f.asBoolean() ? QStringLiteral("是") : QStringLiteral("否"); };
    stop.onSetText = [](Field& f, const QString& text) { f.setAsBoolean(text == QStringLiteral("是")); };
    EXPECT_EQ(stop.displayText(), QStringLiteral("否"));
    g.edit();
    stop.setText(QStringLiteral("是"));
    g.post();
    EXPECT_TRUE(stop.asBoolean());
}

TEST(DataSet, LinksFollowScrollingEditingAndFieldChanges)
{
    Goods g;
    DataSource source(&g);
    RecordingLink link;
    link.setDataSource(&source);
    link.events.clear();
    g.next();
    g.edit();
    g.fieldByName("Name").setAsString("x");
    g.post();
    // post() gives two events: the end of editing, then a record change that names no field.
    EXPECT_EQ(link.events, QStringList({"scrolled 1", "editing", "record Name", "editing", "record *"}));

    link.events.clear();
    g.disableControls();
    g.next();
    g.next();
    // The two moves made while controls were disabled reach the link as one general change, not as
    // two scroll events.
    g.enableControls();
    EXPECT_EQ(link.events, QStringList({"changed"}));

    link.events.clear();
    g.close();
    EXPECT_EQ(link.events, QStringList({"active"}));
}

TEST(DataSet, FieldLinkWritesPendingTextBeforePost)
{
    Goods g;
    DataSource source(&g);
    FieldDataLink link;
    link.fieldName = "Name";
    QString shown, typed = QStringLiteral("键入的名称");
    link.onDataChange = [&] { shown = link.field() ? link.field()->asString() : QString(); };
    link.onUpdateData = [&] { link.field()->setAsString(typed); };
    link.setDataSource(&source);
    EXPECT_EQ(shown, QStringLiteral("打印纸A4"));
    // The order matters: edit() puts the set into edit state, modified() notes that text is
    // pending, and post() then has onUpdateData write that text into the field before the record
    // is saved.
    ASSERT_TRUE(link.edit());
    link.modified();
    g.post();
    EXPECT_EQ(g.fieldByName("Name").asString(), typed);
    g.next();
    EXPECT_EQ(shown, QStringLiteral("HP打印机"));
}
