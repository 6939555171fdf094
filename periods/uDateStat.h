#pragma once
// "数据结转新帐套": the current books go into a new account set that starts at a chosen date,
// without month closings: the stock, the balances and the partners' debts as they stand.

#include "core/uBaseD.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class DateEdit;
}

namespace periods {

class TFrmDateStat : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmDateStat(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel* Label2;
    QLineEdit* EditCode;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo1;
    QProgressBar* Pb1;
    QLabel* Label3;
    QLineEdit* EditName;
    ui::DateEdit* DtpDate;
    QLabel* Label4;
    QLabel* Label1;
};

} // namespace periods
