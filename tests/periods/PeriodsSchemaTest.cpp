// Every table the month closing flags or fills, its undo clears and the data clearing empties is
// in the template: a missing one would fail its statement and with it the whole run.

#include "periods/DataClearing.h"
#include "periods/MonthClosing.h"
#include "periods/MonthClosingUndo.h"
#include "tests/support/TestInstallation.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

QStringList tablesNamed(const periods::PeriodSteps& steps)
{
    static const QRegularExpression table(
        QStringLiteral("(?:UPDATE|DELETE FROM|INSERT INTO|FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    for (const periods::PeriodStep& step : steps)
        for (auto it = table.globalMatch(step.Sql); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (name != u"SELECT" && !names.contains(name, Qt::CaseInsensitive)) names << name;
        }
    return names;
}

TEST(PeriodsSchemaTest, EveryTableOfTheFlagListsTheStatisticsAndTheClearingListsIsInTheTemplate)
{
    test::AccountSetFixture f;
    QStringList names = tablesNamed(periods::MonthClosing::Steps({2024, 1}, QDate(2024, 3, 15)));
    names << tablesNamed(periods::MonthClosingUndo::Steps({2024, 1}));
    names << tablesNamed(periods::DataClearing::AllSteps())
          << tablesNamed(periods::DataClearing::BusinessSteps());
    names << QStringList{"SalaTableDlt", "DltAccount",  "SalaBasic",  "PayMode",
                         "MonSale",      "MonGainStat", "MonAcctStat"};
    ASSERT_GT(names.size(), 60);
    for (const QString& name : names)
        EXPECT_TRUE(f.db->tableExists(name)) << name.toStdString();
    for (const char* query : {"StkPrdStock", "StkGetPayTotal2"})
        EXPECT_FALSE(
            f.db->scalar("SELECT SqlText FROM SavedQuery WHERE QueryName = :q", {{":q", query}})
                .isNull())
            << query;
    // The undo clears the flag of the order masters too, which the closing never sets.
    EXPECT_EQ(periods::MonthClosingUndo::Steps({2024, 1}).size(),
              periods::ClosedMasters().size() + 2 + 6);
}

} // namespace
