#pragma once
// "价格方式": the price a stock window values its stock by (0 stock cost, 1 进货价, 2 最近进价,
// 3 批发价, 4 零售价, 5 销价1, 6 销价2). The caller sets PriceBasis, shows the dialog and reads it
// back after OK; Esc cancels.

#include "core/uBaseD.h"

#include <QList>

class QPushButton;
class QRadioButton;

namespace ledgers {

class TFrmPriceType : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmPriceType(QWidget* parent = nullptr);

    void FormShow() override;
    void BtOkClick();

    int PriceBasis = 0;
    QList<QRadioButton*> Radios;
    QPushButton* BtOk;
};

} // namespace ledgers
