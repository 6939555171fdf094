#pragma once
// The date dialog "选择日期": a month calendar that opens on today; a double click on a day or
// Enter writes that day into the field it was opened for ("yyyy-MM-dd") and closes, Esc closes
// without writing. The grids open it from the edit button of a date column.
//
// What it keeps true: a field of a record in browse state is written only after its data set
// went into edit state; without a field nothing is written.

#include "library/dialogs/FrmDlgBase.h"

#include <QPointer>

class QCalendarWidget;

namespace db
{
class Field;
} // namespace db

namespace qv
{

class TFrmSetQueryDate : public TFrmDlgBase
{
    Q_OBJECT
public:
    explicit TFrmSetQueryDate(QWidget* parent = nullptr);

    QCalendarWidget* MonthCalendar1;
    db::Field* Field = nullptr;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // The calendar's day into the field; the dialog closes with OK.
    void MonthCalendar1DblClick();
};

// Shows the date dialog for the field (none: the dialog writes nothing).
void PickQueryDate(db::Field* field);

} // namespace qv
