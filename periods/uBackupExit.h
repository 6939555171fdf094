#pragma once
// The backup offered when the program ends: copy the open set's database to a backup file, or
// leave directly.

#include "core/uBaseD.h"

class QPushButton;
class QPlainTextEdit;

namespace periods {

class TFrmBackupExit : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmBackupExit(QWidget* parent = nullptr);

    void FormShow() override;
    void BtBackupClick();
    void BtExitClick();

    QPushButton* BtBackup;
    QPushButton* BtExit;
    QPlainTextEdit* Memo1;
};

} // namespace periods
