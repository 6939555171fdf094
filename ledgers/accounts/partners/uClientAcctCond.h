#pragma once
// The condition dialog of "单位往来对账": the period, a bill number (contained), a partner (a
// client or a supplier), the clerk by name and, offered only to the goods-detail mode, a storage.

#include "framework/bases/uBaseCond.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ledgers {

class TFrmClientAcctCond : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit TFrmClientAcctCond(QWidget* parent = nullptr);

    // The storage row shown (goods-detail mode) or hidden.
    void ShowStorage(bool shown);
    void BtConfirmClick() override;

    QLineEdit* EditBillNo;
    QLineEdit* EditClient;
    QToolButton* SpeedButton1;
    QLineEdit* EditOperationer;
    QToolButton* SpeedButton3;
    QLineEdit* EditStorage;
    QToolButton* Sbtn4;
    // The storage test apart from WhereText: the bill mode has no storage and leaves it out.
    db::Condition StorageCondition;

private:
    QLabel* m_storageLabel = nullptr;
};

} // namespace ledgers
