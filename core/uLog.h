#pragma once
// The operation-log viewer ("操作日志"): the log rows of a date range, narrowed by module and
// user, and their clean-up.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/ui/DateEdit.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {
class TQvDBGrid;
}

namespace core {

class TFrmLog : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmLog(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtQueryClick();
    void BtCleanClick();

    ui::DateEdit* Date1;
    ui::DateEdit* Date2;
    QLineEdit* Edit1;
    QComboBox* CmbName;
    QPushButton* BtQuery;
    QPushButton* BtClean;
    QPushButton* BtExit;
    qv::TQvDBGrid* DBGrid1;
    db::DataSource DataSource1;

protected:
    void FormClose() override;

private:
    void ResetDates();
    bool SettleDates();
    void List(bool withFilters);
};

} // namespace core
