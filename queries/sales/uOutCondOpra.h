#pragma once
// The condition dialog of the sales performance analysis: the period (range form, up to midnight
// of its last day) and optional filters on the client (its code picked or typed, or its name
// typed) and the salesman. It builds no summary: the window prints the period alone.

#include "framework/bases/uBaseCond.h"

class QLineEdit;
class QToolButton;

namespace queries {

class TFrmOutCondOper : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmOutCondOper(QWidget* parent = nullptr);

    QLineEdit* EditClient;
    QToolButton* SpeedButton1;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;

    void SpeedButton1Click();
    void SpeedButton3Click();
    void BtConfirmClick() override;
};

} // namespace queries
