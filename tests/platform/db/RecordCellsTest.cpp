// A record set keeps what a statement returned as cells and makes values of them only when read:
// every kind of stored value must read back as the eager reading gave it, in every path that reads
// (the current record, a grid's row, lookup, sort keys, the filter, footer sums), and a record
// changed or added after opening must from then on show its new values.

#include "platform/db/Query.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace db;

namespace {

class RecordCellsTest : public ::testing::Test, public test::AccountSetFixture {
protected:
    void SetUp() override
    {
        db->execute("CREATE TABLE CellProbe (Id INTEGER PRIMARY KEY, Txt VARCHAR(40), Big BIGINT, "
                    "Amount FLOAT, Dates DATETIME, Flag BOOLEAN, Raw BLOB)");
    }
};

} // namespace

TEST_F(RecordCellsTest, EveryStoredValueReadsBackAsItsFieldHoldsIt)
{
    const qlonglong big = (qlonglong(1) << 53) + 1; // no double holds it
    const QByteArray blob("\x00\x01\xff\xfe" "\xe5\x95\x86", 7);
    struct Case {
        const char* what;
        const char* column;  // of CellProbe, or "Expr" (no declared type)
        QVariant stored;     // bound as it stands (an expression's written into its statement)
        QVariant expected;   // what the field reads; null for an empty field
        // SQLite keeps a value its column's type does not take (as a text, or cut to the type);
        // a server refuses it. The program stores values of the column's own type only, so it
        // relies on neither.
        bool refusedOnServer = false;
    };
    const Case cases[] = {
        {"null text", "Txt", QVariant(), QVariant()},
        {"empty text is not null", "Txt", QString(""), QString("")},
        {"CJK text", "Txt", QStringLiteral("商品进货明细·鍾"), QStringLiteral("商品进货明细·鍾")},
        {"integer in a text column", "Txt", qlonglong(42), QString("42")},
        {"integer beyond 2^53", "Big", big, big},
        {"negative integer", "Big", qlonglong(-7), qlonglong(-7)},
        {"real in an integer column", "Big", 3.75, qlonglong(3), true},
        {"double", "Amount", 0.1 + 0.2, 0.1 + 0.2},
        {"integer in a float column", "Amount", qlonglong(12), 12.0},
        {"text in a float column", "Amount", QString("12.5abc"), 0.0, true},
        {"null number", "Amount", QVariant(), QVariant()},
        {"date", "Dates", QString("2024-03-05"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"date and time", "Dates", QString("2024-03-05 07:08:09"), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))},
        {"date that does not read", "Dates", QString("2024-02-30"), QVariant(), true},
        {"flag set", "Flag", qlonglong(1), true},
        {"flag clear", "Flag", qlonglong(0), false},
        {"flag as text", "Flag", QString("true"), true, true},
        {"bytes", "Raw", blob, blob},
        {"empty bytes", "Raw", QByteArray(""), QByteArray()},
        {"expression of integers", "Expr", qlonglong(5), qlonglong(5)},
        {"expression of a real", "Expr", 2.5, 2.5},
        {"expression of text", "Expr", QStringLiteral("甲"), QStringLiteral("甲")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->execute("DELETE FROM CellProbe");
        const bool expr = QByteArray(c.column) == "Expr";
        // Two records, the probe between others, so that reading one cell never reads its neighbour.
        db->execute("INSERT INTO CellProbe (Id, Txt) VALUES (1, 'a')");
        if (!expr) {
            const auto store = [&] {
                db->execute(QStringLiteral("INSERT INTO CellProbe (Id, %1) VALUES (2, :v)").arg(QLatin1String(c.column)),
                            {{":v", c.stored}});
            };
            if (c.refusedOnServer && test::onServer()) {
                EXPECT_THROW(store(), DbError);
                continue;
            }
            store();
        } else {
            db->execute("INSERT INTO CellProbe (Id, Txt) VALUES (2, 'b')");
        }
        db->execute("INSERT INTO CellProbe (Id, Txt) VALUES (3, 'c')");
        Query q(db.get());
        if (expr) {
            // The value is written into the statement: a server types a bare parameter in a result as
            // text, and the program never reads a parameter back as a result.
            const QString literal = c.stored.typeId() == QMetaType::QString
                                        ? u'\'' + c.stored.toString() + u'\''
                                        : c.stored.toString();
            q.setSql(QStringLiteral("SELECT Id, CASE WHEN Id = 2 THEN %1 END AS Expr FROM CellProbe ORDER BY Id")
                         .arg(literal));
        } else {
            q.setSql("SELECT * FROM CellProbe ORDER BY Id");
        }
        q.open();
        const Field& f = q.fieldByName(QLatin1String(c.column));
        auto same = [&](const QVariant& v) {
            EXPECT_EQ(v.isNull(), c.expected.isNull());
            if (c.expected.isNull()) return;
            EXPECT_EQ(v.metaType(), c.expected.metaType());
            EXPECT_EQ(v, c.expected);
        };
        same(q.rowValue(1, f.index()));
        ASSERT_TRUE(q.locate("Id", 2));
        same(f.value());
        same(q.lookup("Id", 2, QLatin1String(c.column)));
        double sum = -1;
        const bool number = q.rowNumber(1, f.index(), &sum);
        EXPECT_EQ(number, !c.expected.isNull());
        if (number && c.expected.metaType().id() != QMetaType::QByteArray)
            EXPECT_DOUBLE_EQ(sum, q.rowValue(1, f.index()).toDouble());

        // Sorted and filtered on the lazily read column, the record keeps its value and place.
        q.setSort(QLatin1String(c.column) + QStringLiteral(" DESC, Id"));
        ASSERT_TRUE(q.locate("Id", 2));
        same(f.value());
        q.setFilter(QStringLiteral("Id = 2"));
        q.setFiltered(true);
        ASSERT_EQ(q.recordCount(), 1);
        same(f.value());
        q.setFiltered(false);
        ASSERT_EQ(q.recordCount(), 3);
    }
}

TEST_F(RecordCellsTest, RecordsChangedOrAddedAfterOpeningShowTheirNewValues)
{
    db->execute("INSERT INTO CellProbe (Id, Txt, Amount, Big) VALUES (1, '乙', 2, 9007199254740993), "
                "(2, '甲', 1, 1), (3, 'b', 3, NULL)");
    Query q(db.get());
    q.setSql("SELECT * FROM CellProbe ORDER BY Id");
    q.open();
    auto column = [&](const char* name) {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r) out << q.rowValue(r, q.fieldByName(name).index()).toString();
        return out.join(u',');
    };
    auto amounts = [&] {
        double total = 0, v = 0;
        for (int r = 0; r < q.rowCount(); ++r)
            if (q.rowNumber(r, q.fieldByName("Amount").index(), &v)) total += v;
        return total;
    };

    // An edit posted to the table shows in place of the cells; its neighbours keep theirs.
    ASSERT_TRUE(q.locate("Id", 2));
    q.edit();
    q.fieldByName("Txt").setAsString(QStringLiteral("丙"));
    q.fieldByName("Amount").setAsFloat(10.5);
    EXPECT_DOUBLE_EQ(amounts(), 2 + 10.5 + 3); // the record being edited counts as typed
    q.post();
    EXPECT_EQ(column("Txt"), QStringLiteral("乙,丙,b"));
    EXPECT_EQ(column("Big"), QStringLiteral("9007199254740993,1,"));
    EXPECT_EQ(db->scalar("SELECT Txt FROM CellProbe WHERE Id = 2").toString(), QStringLiteral("丙"));

    // An appended record joins the stored ones in sort, filter and sums.
    q.append();
    q.fieldByName("Txt").setAsString(QStringLiteral("a"));
    q.fieldByName("Amount").setAsFloat(0.25);
    q.post();
    EXPECT_DOUBLE_EQ(amounts(), 2 + 10.5 + 3 + 0.25);
    q.setSort("Txt");
    // Texts sort by their GBK bytes: ASCII first, then 丙 (B1FB) before 乙 (D2D2).
    EXPECT_EQ(column("Txt"), QStringLiteral("a,b,丙,乙"));
    q.setFilter("Amount > 2.5");
    q.setFiltered(true);
    EXPECT_EQ(column("Id"), QStringLiteral("3,2"));
    EXPECT_DOUBLE_EQ(amounts(), 13.5);
    q.setFiltered(false);

    // A deleted record leaves the set; cancelled edits leave the cells as they were.
    ASSERT_TRUE(q.locate("Id", 1));
    q.deleteRecord();
    EXPECT_EQ(column("Id"), QStringLiteral("4,3,2"));
    ASSERT_TRUE(q.locate("Id", 3));
    q.edit();
    q.fieldByName("Txt").setAsString("x");
    q.cancel();
    EXPECT_EQ(q.fieldByName("Txt").asString(), QStringLiteral("b"));

    // Opened again, the set reads the table as it now stands.
    q.close();
    q.setSort(QString());
    q.open();
    EXPECT_EQ(column("Txt"), QStringLiteral("丙,b,a"));
}
