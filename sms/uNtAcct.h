#pragma once
// "帐户登记": the SMS account row (the first row of NtAcct; a new one when there is none) with the
// firm's contact data and the account the service knows. The password box never shows the stored
// password: it opens empty, a password typed into it replaces the stored one (kept encrypted),
// and left empty it keeps the stored one.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;

namespace ui
{
class DBEdit;
}

namespace sms
{

class TFrmNtAcct : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmNtAcct(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtSaveClick();
    void BtCancelClick();

    ui::DBEdit* EditCorpName;
    ui::DBEdit* EditAddr;
    ui::DBEdit* EditLinker;
    ui::DBEdit* EditPostCode;
    ui::DBEdit* EditTel;
    ui::DBEdit* EditFax;
    ui::DBEdit* EditEmail;
    ui::DBEdit* EditHandTel;
    ui::DBEdit* EditCorpCode;
    ui::DBEdit* EditUserName;
    QLineEdit* EditPassword;
    ui::DBEdit* EditExtendNo;
    QPushButton* BtSave;
    QPushButton* BtCancel;
    db::Query ADOqAcct;
    db::DataSource DataSource1;

protected:
    void FormClose() override;
};

} // namespace sms
