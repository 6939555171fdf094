#pragma once
// A small goods bill made for the tests and the demo of the bill framework: a receipt from a
// supplier into one storage, with money paid at once from a cash or bank account. Its own
// tables (SampleIn, DetailSampleIn), module rows, line layout and print view are installed into
// an account set by InstallSampleBill. The rules post every line into stock with a goods-ledger
// row, write the bill's money-ledger rows and move the account's balance, and undo all of it from
// what was stored, as every real bill does.

#include "bills/base/BillHooks.h"
#include "bills/base/uMDIBaseBill.h"

#include <QDate>

class QDateEdit;

namespace bills {
class TMyEdit;
}

namespace test {

// Tables, BillType prefix "SI", module "FrmSampleIn" ("样本进货单"), layouts and print view.
void InstallSampleBill(db::Connection& connection);
// Goods G1 苹果 (barcode 690001) and G2 香蕉 (690002) with opening stock in storage S1, storage S2,
// supplier K1 上海百货, staff Y1 王五 and the account 现金 holding 1000.
void InstallSampleData(db::Connection& connection);

struct SampleHeader {
    QDate date;
    QString supplier;
    QString supplierName;
    QString clerk;
    QString storage;
    QString account;
    double total = 0; // the lines' amount total
    double paid = 0;
    QString remark;
};

// The bill kind's rules, usable without a window.
class SampleBillRules : public bills::BillHooks {
public:
    SampleHeader header;
    bool refuseSave = false;
    bool alwaysPosts = false;

    bool CheckBeforeSave() override { return !refuseSave; }
    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;
    bool AlwaysPostsStock() const override { return alwaysPosts; }

private:
    void undoMoney(bills::BillWrite& w);
};

// The stored line Ids of a sample bill in line order; the stock of a goods item in storage S1.
QList<qint64> SampleLineIds(db::Connection& connection, const QString& number);
double SampleStock(db::Connection& connection, const QString& goods);

// A line as the grid hands it to the save.
bills::BillRecord SampleLine(const QString& goods, double quantity, double price, const QVariant& id = QVariant());

// The sample bill's window: the base with a header of date, supplier, clerk, storage, account,
// payment and remark.
class TFrmSampleIn : public bills::TMDIBaseBill {
    Q_OBJECT
public:
    TFrmSampleIn();

    void SetupForm() override;
    void SetBrowseControls() override;
    void ShowMaster() override;
    void PreparePrint() override;
    void FillDefaultPrice() override;
    void BindLineFields() override;
    bool CheckBeforeSave() override;
    void WriteMaster(bills::BillWrite& w) override;
    void WriteLine(bills::BillWrite& w, bills::BillRecord& line) override;
    void DeleteMoneyRecords(bills::BillWrite& w) override;
    void ReverseLine(bills::BillWrite& w, const bills::BillRecord& storedLine) override;

    QDateEdit* DateTime;
    bills::TMyEdit* EditSupplier;
    bills::TMyEdit* EditClerk;
    bills::TMyEdit* EditStorage;
    QLineEdit* EditAccount;
    QLineEdit* EditPay;
    QLineEdit* EditRemark;
    SampleBillRules Rules;

private:
    void takeHeader();
};

} // namespace test
