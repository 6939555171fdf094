#pragma once
// "开帐"/"反开帐": starts the account set's books after its openings are entered, or undoes the
// start while no business bill exists.

#include "core/uBaseD.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace periods {

class TFrmStartAcct : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmStartAcct(QWidget* parent = nullptr);

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QFrame* Panel1;
    QPlainTextEdit* Memo1;
};

} // namespace periods
