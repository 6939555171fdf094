#pragma once
// "清理数据": clears the account set in the mode chosen (everything, all business data, or the
// business data up to a closed month) after the user confirms. A refused entry or an error
// leaves the window open.

#include "core/uBaseD.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace periods
{

class TFrmClearData : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmClearData(QWidget* parent = nullptr);

    void FormActivate() {}
    void BitBtn1Click();
    void BitBtn2Click();
    void EditYearKeyDown(int key);

    QPushButton* BitBtn2;
    QLabel* Label1;
    QPushButton* BitBtn1;
    QProgressBar* ProgressBar1;
    QRadioButton* Radio1;
    QRadioButton* Radio2;
    QRadioButton* Radio3;
    QFrame* Panel1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* EditYear;
    QLabel* Label4;
    QLineEdit* EditMonth;
    QLabel* Label5;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace periods
