#pragma once
// The condition dialog of "年销售报表统计": the year, and optional filters on the client, the
// goods (by code or by category with its sub-categories), model, standard, salesman and storage
// over the sales and return lines. Client, goods, salesman and storage are matched exactly: the
// picked Id, or the typed text against the code or the name; model and standard are contained.
// The summary names the year (and month) and the filled filters, model and standard aside.

#include "queries/sales/statistics/uCalendarCond.h"

class QRadioButton;
class QToolButton;

namespace queries {

class TFrmOutSaleYearCond : public TFrmCalendarCond {
    Q_OBJECT
public:
    explicit TFrmOutSaleYearCond(QWidget* parent = nullptr);

    QLineEdit* EditClient;
    QToolButton* SpeedButton1;
    QRadioButton* Radio1; // "按商品编码"
    QRadioButton* Radio2; // "按商品类别"
    QLineEdit* EditGoods;
    QToolButton* SpeedButton2;
    QLineEdit* EditModel;
    QLineEdit* EditStd;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;
    QLineEdit* EditStorage;
    QToolButton* SpeedButton4;

    void SpeedButton1Click();
    // The goods picker, or the goods category tree by the switch.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void BtConfirmClick() override;

protected:
    TFrmOutSaleYearCond(QWidget* parent, bool withMonth);
};

} // namespace queries
