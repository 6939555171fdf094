#pragma once
// The dialog of one user: code, name, duty and password, for a new user ("用户新增") or an
// existing one ("用户修改"). It saves the user itself and returns the saved code.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace admin {

class TFrmUseradd : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUseradd(QWidget* parent = nullptr);

    // 0 adds a user; 1 edits the user given by the caller.
    int UserEditMode = 0;
    QString EditedCode;
    QString EditedName;
    QString EditedDuty;
    // The saved user code, empty when nothing was saved.
    QString ResultCode;

    void FormActivate();
    void EditPassword1Exit();
    void BtOkClick();
    void BtCancelClick();

    QLineEdit* EditCode;
    QLineEdit* Editname;
    QComboBox* ComboBox1;
    QLineEdit* Editpassword;
    QLineEdit* EditPassword1;
    QPushButton* BtOk;
    QPushButton* BtCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_activated = false;
};

} // namespace admin
