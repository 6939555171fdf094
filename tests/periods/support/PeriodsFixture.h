#pragma once
// The period windows as the user reaches them: the main window with the period items wired over
// a logged-in session on the closing books (ClosingBooks). 月结, 反月结 and 数据清理 are pressed,
// their "确定" clicked and every box answered; each press says whether the run went through.

#include "core/uMain.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace test
{

enum class ClearMode { All, Business, UpTo };

class PeriodsTest : public ::testing::Test, public SessionFixture
{
protected:
    PeriodsTest();
    void SetUp() override;

    // A press that fails leaves its window open, so each returns false then.
    // 月结 pressed and "确定" clicked; true when the month was closed and the window closed.
    bool closeMonth();
    // 反月结 pressed and "确定" clicked; true when the month was reopened and the window closed.
    bool undoMonth();
    // 数据清理 pressed, the mode chosen (the third with the year and month typed), "确定" clicked
    // and "是否确定清理数据？" answered Yes (a refused entry is not asked); true when the clearing
    // ran and the window closed.
    bool clearData(ClearMode mode, const QString& year = QString(),
                   const QString& month = QString(), bool refused = false);

    // Rows of a query as text, columns joined by '|'.
    QStringList rows(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {});
    double number(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {});

    core::TFrmMain main;
    DialogScript script;
};

// Fails `run` at its commit and then at each of its statements in turn: each failure shows the
// fault's own text in the error box and leaves every table as it was, until a run goes through
// (which must have taken at least `minSteps` statements).
void ExpectEveryFaultShownWithoutTrace(db::Connection& connection, const char* name,
                                       const std::function<bool()>& run, int minSteps);

} // namespace test
