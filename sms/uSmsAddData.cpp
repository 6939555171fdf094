/*
 * Lists the top-ups in id order and replaces the list base's find box with a span of days. The
 * first list has no date condition; the pickers take effect only when the search button is
 * pressed. Adding and editing both run through OpenDialog, which lends the list's own data set to
 * the dialog, so the list must be open and back on its row once the dialog ends.
 */
#include "sms/uSmsAddData.h"

#include "core/uFunction.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"
#include "sms/uSmsAddDataEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sms
{

TFrmSmsAddData::TFrmSmsAddData(QWidget* parent) : TMDIBaseData(parent)
{
    setObjectName(QStringLiteral("FrmSmsAddData"));
    setWindowTitle(QStringLiteral("短信充值"));
    ChkAdd->hide();
    LbFind->hide();
    EditFind->hide();
    DtpFrom = new ui::DateEdit(Panel1);
    DtpTo = new ui::DateEdit(Panel1);
    // The position is read once, before anything is inserted. Each insert pushes the button one
    // place right, so a button at 2 ends at 6 with the four new widgets in 2 to 5.
    const int at = SearchRow()->indexOf(SbtFind);
    SearchRow()->insertWidget(at, new QLabel(QStringLiteral("日期从："), Panel1));
    SearchRow()->insertWidget(at + 1, DtpFrom);
    SearchRow()->insertWidget(at + 2, new QLabel(QStringLiteral("到"), Panel1));
    SearchRow()->insertWidget(at + 3, DtpTo);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmSmsAddData::SbtFindClick);
    // Amounts with the set's decimals, in the list and in the dialog, whenever the list opens.
    ADOqData.afterOpen = [](db::DataSet& rows) {
        // SumDeci is read at each open and not captured, so a changed setting shows after the next
        // reopen.
        db::Field& sum = rows.fieldByName(QStringLiteral("AddSum"));
        sum.setDisplayFormat(core::DecimalMask(core::Session().AcctSettings.SumDeci));
        sum.setEditFormat(core::DecimalMask(core::Session().AcctSettings.SumDeci));
    };
    resize(720, 460);
}

void TFrmSmsAddData::SetupForm()
{
    TMDIBaseData::SetupForm();
    ReportFile = QStringLiteral("SendAddData.rmf");
    const core::TSession& s = core::Session();
    DtpFrom->setDate(s.AcctSettings.StartDate.isValid() ? s.AcctSettings.StartDate
                                                        : s.BusinessDate);
    DtpTo->setDate(s.BusinessDate);
    ShowSelection(db::Condition(), QStringLiteral(" ORDER BY id"));
}

void TFrmSmsAddData::SbtFindClick()
{
    // Both dates must settle before the condition is built; otherwise the present list stays. A
    // last date of the 10th becomes "before the 11th", which keeps top-ups with a time on the
    // 10th.
    if (!DtpFrom->settle() || !DtpTo->settle()) return;
    ShowSelection(
        db::Condition::compare(QStringLiteral("AddDate"), QStringLiteral(">="), DtpFrom->date()) &&
            db::Condition::compare(QStringLiteral("AddDate"), QStringLiteral("<"),
                                   DtpTo->date().addDays(1)),
        QStringLiteral(" ORDER BY id"));
}

void TFrmSmsAddData::OpenDialog(int editMode)
{
    // Read before the dialog runs, because a save there closes and reopens the data set and loses
    // the position. After an add the list therefore returns to the earlier row, not to the new
    // one.
    const QString current = CurrentCode();
    TFrmSmsAddDataEdit dialog(this);
    dialog.EditMode = editMode;
    dialog.DSEdit.setDataSet(&ADOqData);
    ui::DialogService::exec(&dialog);
    if (!ADOqData.isActive()) ADOqData.open();
    LocateCode(current);
    ShowRecordCount();
}

void TFrmSmsAddData::BtAddClick()
{
    TMDIBaseData::BtAddClick();
    OpenDialog(1);
}

void TFrmSmsAddData::BtEditClick()
{
    TMDIBaseData::BtEditClick();
    // An edit needs a row to work on, so a closed or empty list ends here; adding has no such
    // condition.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return;
    OpenDialog(2);
}

} // namespace sms
