#pragma once
// "年结": the year whose twelve months are closed goes into a new account set that starts on
// 1 January of the next year with the stock, balances and debts at the end of it.

#include "core/uBaseD.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace periods {

class TFrmYearStat : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmYearStat(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* EditYear;
    QLineEdit* EditCode;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo1;
    QProgressBar* Pb1;
    QLabel* Label3;
    QLineEdit* EditName;
    QLabel* Label4;
};

} // namespace periods
