#pragma once
// The user administration ("权限设置"): the account set's users with adding, editing and
// deleting, and the way into each user's rights.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"

class QPushButton;

namespace qv {
class TQvDBGrid;
}

namespace admin {

class TFrmRightSet : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmRightSet(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtAddClick();
    void BtEditClick();
    void BtDeleteClick();
    void BtRightClick();
    void BtExitClick();

    QPushButton* BtAdd;
    QPushButton* BtEdit;
    QPushButton* BtDelete;
    QPushButton* BtRight;
    QPushButton* BtExit;
    qv::TQvDBGrid* DBGrid1;
    db::DataSource DataSource1;

protected:
    void FormClose() override;

private:
    // Reopens the list on the given user, or on its first row.
    void OpenList(const QString& code = QString());
    QString Current(const char* field) const;
};

} // namespace admin
