#pragma once
// The condition dialog of "年销售及回款统计": the year, and optional filters on the client (its
// code picked or typed, or its name typed) and the salesman, who is found by picking him or by
// his name typed, never by a typed code.

#include "queries/sales/statistics/uCalendarCond.h"

class QToolButton;

namespace queries {

class TFrmOutCondtj2 : public TFrmCalendarCond {
    Q_OBJECT
public:
    explicit TFrmOutCondtj2(QWidget* parent = nullptr);

    QLineEdit* EditClient;
    QToolButton* SpeedButton1;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton2;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void BtConfirmClick() override;

protected:
    TFrmOutCondtj2(QWidget* parent, bool withMonth);
};

} // namespace queries
