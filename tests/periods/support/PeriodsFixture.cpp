/*
 * Drives the period windows through the main menu and reports whether each run went through. SetUp
 * lays the closing books and marks the session started before the period items are wired. A press
 * scripts its window and the boxes to come, then triggers the menu item; closing and reopening a
 * month also compare the number of Monstat rows before and after. The fault check at the end takes
 * such a run as a function and repeats it with a fault armed at the commit, then at one write
 * statement after another, comparing snapshots of the tables each time.
 */
#include "tests/periods/support/PeriodsFixture.h"

#include "periods/PeriodsMenu.h"
#include "periods/uClearData.h"
#include "periods/uMonthStat.h"
#include "periods/uMonthStatRe.h"
#include "platform/db/FaultInjection.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/periods/support/ClosingBooks.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace test
{

namespace
{

// A window pressed "确定" on: when it went through it closed itself, else it stays open.
// `question`: the Yes/No box asked before the run, answered Yes.
template <typename W>
bool pressOk(core::TFrmMain& main, DialogScript& script, const char* item,
             const std::function<void(W&)>& fill = {}, bool question = false)
{
    bool closed = false;
    // The handler is only registered here; it runs when the item is triggered below, so the
    // captured locals are still alive.
    script.dialog<W>([&](W& w) {
        if (fill) fill(w);
        w.BitBtn1->click();
        closed = !w.isVisible();
    });
    // Answers are queued in the order the boxes appear: the question comes before the closing
    // message.
    if (question) script.answer(QMessageBox::Yes);
    script.answer(QMessageBox::Ok); // "…成功!", a refusal or the error box
    main.Item(QString::fromLatin1(item))->trigger();
    return closed;
}

} // namespace

PeriodsTest::PeriodsTest() = default;

void PeriodsTest::SetUp()
{
    InstallClosingBooks(db());
    main.MarkSessionStarted();
    periods::WireMainWindow(main);
}

bool PeriodsTest::closeMonth()
{
    // The count is taken before the press, so a window that closes without adding exactly one row
    // still counts as a failure.
    const int before = int(number("SELECT count(*) FROM Monstat"));
    const bool closed = pressOk<periods::TFrmMonthStat>(main, script, "NMonStat");
    return closed && number("SELECT count(*) FROM Monstat") == before + 1;
}

bool PeriodsTest::undoMonth()
{
    const int before = int(number("SELECT count(*) FROM Monstat"));
    const bool closed = pressOk<periods::TFrmMonthStatRe>(main, script, "NMonstatT");
    return closed && number("SELECT count(*) FROM Monstat") == before - 1;
}

bool PeriodsTest::clearData(ClearMode mode, const QString& year, const QString& month, bool refused)
{
    // Year and month are typed in every mode and are empty unless given. A refused entry brings no
    // question, so no Yes is queued for it.
    return pressOk<periods::TFrmClearData>(
        main, script, "NClearData",
        [&](periods::TFrmClearData& w) {
            (mode == ClearMode::All        ? w.Radio1
             : mode == ClearMode::Business ? w.Radio2
                                           : w.Radio3)
                ->setChecked(true);
            w.EditYear->setText(year);
            w.EditMonth->setText(month);
        },
        !refused);
}

QStringList PeriodsTest::rows(const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    db::Statement st(db(), sql);
    for (const auto& [name, value] : params)
        st.bind(name, value);
    QStringList out;
    while (st.step()) {
        QStringList cells;
        // A NULL is written as the word null, which keeps it apart from an empty text.
        for (int i = 0; i < st.columnCount(); ++i)
            cells << (st.isNull(i) ? QStringLiteral("null") : st.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

double PeriodsTest::number(const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    // A value that is NULL or no number comes back as 0.
    return db().scalar(sql, params).toDouble();
}

void ExpectEveryFaultShownWithoutTrace(db::Connection& c, const char* name,
                                       const std::function<bool()>& run, int minSteps)
{
    {
        const auto before = SnapshotTables(c);
        db::faults::reset();
        db::faults::failCommit();
        EXPECT_FALSE(run()) << name << " at the commit";
        EXPECT_EQ(ui::DialogService::shownTexts().last(),
                  QStringLiteral("Injected fault at commit"))
            << name;
        EXPECT_EQ(SnapshotDifference(before, SnapshotTables(c)), "") << name << " at the commit";
    }
    // Each round arms the next write statement. A run with 5 of them fails at steps 1 to 5, and at
    // step 6 the fault is not reached and the run goes through.
    for (int step = 1;; ++step) {
        // A bound for a run that never succeeds, which would otherwise loop for ever.
        ASSERT_LT(step, 400) << name;
        // Taken anew each round, so a difference belongs to this step alone.
        const auto before = SnapshotTables(c);
        db::faults::reset();
        db::faults::failWriteStatement(step);
        if (run()) {
            EXPECT_GE(step, minSteps) << name;
            break;
        }
        EXPECT_TRUE(ui::DialogService::shownTexts().last().startsWith(
            QStringLiteral("Injected fault at write statement")))
            << name << " step " << step << ": "
            << ui::DialogService::shownTexts().last().toStdString();
        EXPECT_EQ(SnapshotDifference(before, SnapshotTables(c)), "") << name << " step " << step;
    }
    // The successful run left its fault armed but unreached; it must not hit a later write.
    db::faults::reset();
}

} // namespace test
