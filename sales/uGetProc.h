#pragma once
// "收款过程": what a stored sales bill is owed (its lines' amounts), what has been received
// against it by any receipt (the money taken on the bill and later allocations in DetailGet),
// what is still open, and the receipts themselves. The caller sets SalesBillNo and runs it;
// nothing is read back and nothing is written.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace sales {

class TFrmGetProc : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmGetProc(QWidget* parent = nullptr);

    QString SalesBillNo;
    QString ClientId; // found by the dialog

    QLineEdit* EditNo;
    QLineEdit* EditClient;
    QLineEdit* EditTotal;
    QLineEdit* EditBePay;
    QLineEdit* EditNotPay;
    qv::TDBGridEh* DBGrid1;
    QPushButton* BtCancel;
    db::Query AdoqGets;
    db::DataSource DsGets;

    void SetupForm() override;
    void BtCancelClick();
};

} // namespace sales
