#pragma once
// "供应商资料": a supplier's card as the caller read it (name, contact, telephone, address, bank,
// account, tax number, fax) and its remarks, which the user may change and store with "保存".
// The caller sets SupplierCode and the card's texts (ShowSupplier) and runs the dialog.
//
// What it keeps true: "保存" writes only the remarks of the supplier's Client row, as a bound
// value; nothing else of the card changes.

#include "core/uBaseD.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bills {

class TFrmSupplierDetail : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmSupplierDetail(QWidget* parent = nullptr);

    QString SupplierCode;
    void ShowSupplier(const QString& name, const QString& contact, const QString& tel, const QString& fax,
                      const QString& addr, const QString& bank, const QString& bankNo, const QString& taxNo,
                      const QString& remarks);

    QLineEdit* EditName;
    QLineEdit* EditContact;
    QLineEdit* EditTel;
    QLineEdit* EditAddr;
    QLineEdit* EditBank;
    QLineEdit* EditBankNo;
    QLineEdit* EditTaxNo;
    QLineEdit* EditFax;
    QPlainTextEdit* Memo1;
    QPushButton* BtSave;
    QPushButton* BtExit;

    void SetupForm() override;
    // A double click on the remarks: the remarks editor.
    void Memo1DblClick();
    void BtSaveClick();
    void BtExitClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The card of the supplier whose code is typed (else of `code`), shown modally over `owner`.
void ShowSupplierCard(QWidget* owner, const QString& typed, const QString& code);

} // namespace bills
