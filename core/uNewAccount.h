#pragma once
// The new-set dialog: a code, a name, the firm's data and a start date make a new account set
// from the empty template: a file, or a database on the server when the installation names one.

#include "core/uBaseD.h"
#include "platform/ui/DateEdit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace core {

class TFrmNewAccount : public TFrmBaseD {
    Q_OBJECT
public:
    // index: the chooser's connection to the index database.
    explicit TFrmNewAccount(db::Connection& index, QWidget* parent = nullptr);

    void SetupForm() override;
    void BtOkClick();

    QLineEdit* EditCode;
    QLineEdit* EditAccount;
    QLineEdit* EditCorp;
    QLineEdit* EditTel;
    QLineEdit* EditAddr;
    ui::DateEdit* DTPDate;
    // Shown only when the installation names a database server.
    QCheckBox* ChkServer;
    QPushButton* BtOk;
    QPushButton* BtCancel;

private:
    db::Connection& m_index;
};

} // namespace core
