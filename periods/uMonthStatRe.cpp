/*
 * Undoes the closing of the month shown, with MonthClosingUndo. FormActivate looks up the last
 * closed month and puts it in the fields, and the confirm handler parses those fields again for
 * the run. With no closed month the confirm button is off, so that handler is not reached by a
 * click.
 */
#include "periods/uMonthStatRe.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "periods/MonthClosingUndo.h"
#include "periods/RunFeedback.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QPushButton>

namespace periods
{

using namespace core;

TFrmMonthStatRe::TFrmMonthStatRe(QWidget* parent)
    : TMonthFormBase(parent, {QString(), QStringLiteral("请注意："),
                              QStringLiteral("   反月结时必须停止所有的业务操作，并关闭所有窗口。"),
                              QStringLiteral("   反月结后可以继续录入本月数据，恢复到没有月结前的"),
                              QStringLiteral("状态。")})
{
    setObjectName(QStringLiteral("FrmMonthStatRe"));
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, &TFrmMonthStatRe::BitBtn1Click);
    ui::onEvent(BitBtn2, &QPushButton::clicked, this, &TFrmMonthStatRe::BitBtn2Click);
}

void TFrmMonthStatRe::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("反月结"));
}

void TFrmMonthStatRe::FormActivate()
{
    const std::optional<YearMonth> last = LastClosedMonth(DMData()->ADOConnection1);
    EditYear->setText(last ? QString::number(last->Year) : QString());
    EditMonth->setText(last ? QString::number(last->Month) : QString());
    // Both fields are empty when nothing is closed and would parse to year 0 and month 0, hence
    // the button follows the same lookup. A later activation that finds a closed month turns it on
    // again.
    BitBtn1->setEnabled(last.has_value());
}

void TFrmMonthStatRe::BitBtn1Click()
{
    const YearMonth month{EditYear->text().toInt(), EditMonth->text().toInt()};
    {
        RunFeedback feedback(this, ProgressBar1);
        // The temporary undo object lives until the end of this statement, which covers the whole
        // run and its progress calls.
        MonthClosingUndo(DMData()->ADOConnection1).Run(month, [&feedback](int percent) {
            feedback(percent);
        });
    }
    ShowInfo(QStringLiteral("反月结成功!"));
    RefreshMonthFlags();
    Close();
}

void TFrmMonthStatRe::BitBtn2Click()
{
    Close();
}

} // namespace periods
