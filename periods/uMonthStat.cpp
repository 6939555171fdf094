/*
 * Closes one month of the accounts with MonthClosing and shows the progress in the shared month
 * window. FormActivate fills the year and month fields with the proposal from MonthToClose, and
 * the confirm handler reads them back from there, so the fields carry the month between the two.
 */
#include "periods/uMonthStat.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/MonthClosing.h"
#include "periods/RunFeedback.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QPushButton>

namespace periods
{

using namespace core;

TFrmMonthStat::TFrmMonthStat(QWidget* parent)
    : TMonthFormBase(parent, {QStringLiteral("请注意："), QString(),
                              QStringLiteral("   月结必须从建帐日期的当月开始,每月一次。"),
                              QStringLiteral("   月结时必须确定录入本月所有数据，并关闭所有窗口。"),
                              QStringLiteral("   月结后不要再录入本月数据，因此在结帐前，应首先检"),
                              QStringLiteral("查本期发生的业务是否都已经入帐。")})
{
    setObjectName(QStringLiteral("FrmMonthStat"));
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmMonthStat::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmMonthStat::BitBtn2Click);
}

void TFrmMonthStat::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("月结"));
}

void TFrmMonthStat::FormActivate()
{
    // The proposal is worked out anew whenever this handler runs, and it overwrites what the
    // fields held.
    const YearMonth month =
        MonthToClose(DMData()->ADOConnection1, Session().AcctSettings.StartDate);
    EditYear->setText(QString::number(month.Year));
    EditMonth->setText(QString::number(month.Month));
}

void TFrmMonthStat::BitBtn1Click()
{
    // The year comes first. toInt gives 0 for text that is not a number, so "2024" with an empty
    // month becomes {2024, 0}.
    const YearMonth month{EditYear->text().toInt(), EditMonth->text().toInt()};
    {
        // The block ends the feedback before the success message; an exception from Run leaves by
        // the same way and skips the message and Close.
        RunFeedback feedback(this, ProgressBar1);
        MonthClosing closing(DMData()->ADOConnection1, Session().AcctSettings.StartDate);
        closing.Run(month, Session().BusinessDate, [&feedback](int percent) { feedback(percent); });
    }
    ShowInfo(QStringLiteral("月结成功!"));
    RefreshMonthFlags();
    Close();
}

void TFrmMonthStat::BitBtn2Click()
{
    Close();
}

} // namespace periods
