#pragma once
// "付款过程": what a stored purchase bill owes (its lines' amounts less its reduction), what has
// been paid against it by any payment bill (the payment at once and later allocations in
// DetailPay), what is still open, and the payments themselves. The caller sets BillNo (and the
// supplier, which the dialog replaces by the bill's own) and runs it; nothing is read back and
// nothing is written.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace bills {

class TFrmPayProc : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmPayProc(QWidget* parent = nullptr);

    QString BillNo;
    QString SupplierCode; // in; replaced by the bill's stored supplier

    QLineEdit* EditBillNo;
    QLineEdit* EditSupplier;
    QLineEdit* EditDue;    // 本单应付
    QLineEdit* EditPaid;   // 本单已付
    QLineEdit* EditNotPaid; // 本单未付
    qv::TDBGridEh* DBGrid1;
    QPushButton* BtExit;
    db::Query AdoqPays;
    db::DataSource DsPays;

    void SetupForm() override;
    void BtExitClick();

    // The amounts as computed at currency precision.
    double Due = 0;
    double Paid = 0;
    double NotPaid = 0;
};

} // namespace bills
