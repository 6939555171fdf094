#pragma once
// "定时发送日期时间": the date and time of a timed send. It starts at the current moment; no check
// that the moment lies ahead (the service answers for that).

#include "core/uBaseD.h"
#include "platform/ui/DateEdit.h"

class QPushButton;
class QTimeEdit;

namespace sms
{

class TFrmNtDate : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmNtDate(QWidget* parent = nullptr);

    // Out: whether "确定(&O)" was pressed, and the moment as "yyyy-MM-dd HH:mm:ss".
    bool Confirmed = false;
    QString SendTimeText;

    void SetupForm() override;
    void BtOkClick();
    void BtCancelClick();

    ui::DateEdit* DtpDate;
    QTimeEdit* DtpTime;
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

} // namespace sms
