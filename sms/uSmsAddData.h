#pragma once
// "短信充值": the messages bought from the SMS service, for reference (the balance always comes
// from the service). Added, edited and deleted through the list base's rights, listed for a span
// of days with "查询", printed with "SendAddData.rmf".

#include "framework/bases/uMDIBaseData.h"

namespace ui
{
class DateEdit;
}

namespace sms
{

class TFrmSmsAddData : public framework::TMDIBaseData
{
    Q_OBJECT
public:
    explicit TFrmSmsAddData(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtAddClick() override;
    void BtEditClick() override;
    // "查询": the top-ups from the first date to the second, both days included.
    void SbtFindClick();

    ui::DateEdit* DtpFrom;
    ui::DateEdit* DtpTo;

private:
    // Runs the edit dialog on the list (1 add, 2 edit) and comes back to the row that was current.
    void OpenDialog(int editMode);
};

} // namespace sms
