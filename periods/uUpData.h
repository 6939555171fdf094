#pragma once
// "升级数据": fills the current account set from an older database of this program or a backup
// of one, at the depth of the older version, and then ends the program.

#include "core/uBaseD.h"
#include "platform/db/Connection.h"

class QLabel;
class QLineEdit;
class QFrame;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace periods {

class TFrmUpData : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmUpData(QWidget* parent = nullptr);

    void FormShow() override;
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();

    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QFrame* Panel1;
    QLineEdit* EdtPath;
    QToolButton* SpeedButton2;
    QLabel* Label21;
    QProgressBar* Pb1;
    // The older database, opened read-only when it is chosen.
    db::Connection adosConnection;
    QLabel* Label1;
    QRadioButton* Rb2;
    QRadioButton* Rb1;
};

} // namespace periods
