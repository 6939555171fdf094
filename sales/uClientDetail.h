#pragma once
// "客户资料": a client's card for the sales documents. The caller looks the client up, sets
// ClientId, fills the card (ShowClient) and runs it; only the remarks can be changed, and
// "保存" writes them to that client (a code that matches no client changes nothing).

#include "core/uBaseD.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sales {

class TFrmClientDetail : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmClientDetail(QWidget* parent = nullptr);

    QString ClientId;
    QLineEdit* EditName;
    QLineEdit* EditContact;
    QLineEdit* EditTel;
    QLineEdit* EditFax;
    QLineEdit* EditAddr;
    QLineEdit* EditBank;
    QLineEdit* EditBankNo;
    QLineEdit* EditTaxNo;
    QPlainTextEdit* EditRemarks;
    QPushButton* SpeedButton1; // 保存
    QPushButton* BitBtn1;      // 退出

    // Fills the card from the client's row (Name, Contact, Tel, Fax, Addr, Bank, BankNo, TaxNo,
    // Remarks); false when no client has the code.
    bool ShowClient(const QString& clientId);

    void FormShow() override;
    void EditRemarksDblClick();
    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The card of the client whose code is typed (else of `code`), shown modally over `owner`.
void ShowClientCard(QWidget* owner, const QString& typed, const QString& code);

} // namespace sales
