/*
 * Declares the password dialog: three entry fields and two buttons made by the constructor, with
 * the checks and the storing done in BtOkClick.
 */
#pragma once
// Change of one's own password ("更换口令").

#include "core/uBaseD.h"

class QLineEdit;
class QPushButton;

namespace core {

class TFrmChangePassword : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmChangePassword(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtOkClick();

    QLineEdit* EditOld;
    QLineEdit* EditNew;
    QLineEdit* EditNew1;
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

} // namespace core
