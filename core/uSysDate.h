#pragma once
// The business-date dialog: fixes the session's working date once per start. A date before the
// month of the accounts' start date cannot leave the dialog, whichever way the user leaves.

#include "core/uBaseD.h"
#include "platform/ui/DateEdit.h"

class QPushButton;

namespace core {

// A business date passes when its month is not before the month of the start date; days are
// not compared. An empty start date lets every date pass.
bool BusinessDatePasses(const QDate& date, const QDate& startDate);

class TFrmSysDate : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSysDate(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtOkClick();

    ui::DateEdit* DTPDate;
    QPushButton* BtOk;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    // Takes the picked date as the business date, or shows why not.
    bool TakeDate();
};

void RunBusinessDateDialog();

} // namespace core
