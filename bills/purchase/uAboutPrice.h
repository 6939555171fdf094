#pragma once
// "选择单价": the reference prices of a goods item and what it was bought and sold for lately,
// for the price of a bill line. It serves the purchase side (partner a supplier) and the sales
// side (partner a client). The caller sets GoodsCode, PartnerCode, PriceMode and the shown texts,
// runs it, and on OK reads ChosenPrice.
//
// What it keeps true: the price rows are built afresh in a memory table every time the dialog
// is shown; the latest purchase shows only to users who may see cost prices (SysCostPrice);
// every price row is listed even without history (price 0, no bill). Nothing is written.

#include "core/uBaseD.h"
#include "library/data/QvMemTable.h"
#include "platform/db/DataLink.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {
class TDBGridEh;
}

namespace bills {

class TFrmAboutPrice : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmAboutPrice(QWidget* parent = nullptr);
    ~TFrmAboutPrice() override;

    static constexpr int SalesMode = 1;    // partner is a client
    static constexpr int PurchaseMode = 2; // partner is a supplier

    QString GoodsCode;
    QString PartnerCode; // may be empty
    int PriceMode = PurchaseMode;
    double ChosenPrice = 0;
    // The texts shown beside the goods code: its name, its Standard and the partner's name.
    void ShowCaller(const QString& goodsName, const QString& standard, const QString& partnerName);

    QLineEdit* EditCode;
    QLineEdit* EditName;
    QLineEdit* EditStandard;
    QLineEdit* EditPartner;
    qv::TDBGridEh* DBGrid1;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    qv::TQvMemTable TblPrice;
    db::DataSource DsPrice;

    void SetupForm() override;
    // "选中(&O)", a double click or Enter in the list: the price of the row under the cursor.
    void BtOkClick();
    void BtCancelClick();

private:
    void addRow(const QString& title, double price, const QString& billNo = QString(),
                const QVariant& date = QVariant());
    // The last row of a saved query of lines in date order, for the goods item (and partner).
    void addLatest(const QString& title, const QString& view, const QString& partnerColumn, bool byPartner);
};

} // namespace bills
