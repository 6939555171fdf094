/*
 * Shows a month calendar and writes the chosen day into a data field. PickQueryDate hands over the
 * field and runs the dialog; a double click and Enter both end in MonthCalendar1DblClick, which
 * writes the day and closes with an accepted result. With no field it still closes as accepted,
 * but writes nothing.
 */
#include "library/grids/dialogs/FrmSetQueryDate.h"

#include "library/controls/QvPanel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QVBoxLayout>

namespace qv
{

TFrmSetQueryDate::TFrmSetQueryDate(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmSetQueryDate"));
    setWindowTitle(QStringLiteral("选择日期"));
    PnlTop->hide();
    MonthCalendar1 = new QCalendarWidget(PnlClient);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* layout = new QVBoxLayout(PnlClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MonthCalendar1);
    // A double click on a day (and Enter in the calendar) picks it.
    ui::onEvent(MonthCalendar1, &QCalendarWidget::activated, this, &TFrmSetQueryDate::MonthCalendar1DblClick);
    resize(300, 220);
}

void TFrmSetQueryDate::FormShow()
{
    TFrmDlgBase::FormShow();
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    MonthCalendar1->setFocus(Qt::OtherFocusReason);
}

void TFrmSetQueryDate::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Clearing the key tells the caller it was used, and the early return keeps the base class
        // from handling Enter as well.
        key = 0;
        MonthCalendar1DblClick();
        return;
    }
    TFrmDlgBase::FormKeyDown(key, shift);
}

void TFrmSetQueryDate::MonthCalendar1DblClick()
{
    if (Field) {
        db::DataSet* ds = Field->dataSet();
        if (ds && !ds->isEditing()) ds->edit();
        // Month and day are padded to two digits whatever the system's date format.
        Field->setText(MonthCalendar1->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    setResult(QDialog::Accepted);
    done(QDialog::Accepted);
}

void PickQueryDate(db::Field* field)
{
    auto* dialog = new TFrmSetQueryDate(QApplication::activeWindow());
    dialog->Field = field;
    ExecAndFree(dialog);
}

} // namespace qv
