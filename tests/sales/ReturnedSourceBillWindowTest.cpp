// A purchase bill and a sales bill that returns answer, edited and deleted through their windows:
// a line the returns name is neither lowered below what they took back, nor taken off the bill,
// nor given other goods, and the bill is not deleted while they stand; once the returns are gone
// it may be. One table over both sides, since both keep the same rule.

#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "platform/db/Connection.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/sales/support/GoodsBillWindows.h"
#include "tests/support/Rows.h"

#include <QAction>
#include <QPushButton>
#include <memory>

using bills::BillRecord;
using bills::BillStore;
using bills::TMDIBaseBill;

namespace {

// What differs between the two sides: the window and the return that answers it.
struct Side {
    const char* name;
    const char* item;        // the menu item of the bill
    const char* detailTable; // the bill's lines
    const char* masterTable; // the bill
    std::function<std::unique_ptr<bills::BillHooks>(const QString& source)> returnRules;
    const char* returnMaster;
    const char* returnDetail;
};

class ReturnedSourceBillWindowTest : public test::GoodsBillWindows {
protected:
    static bool onLine(TMDIBaseBill* w, const char* goods) { return w->AdoqBillDlt.locate("GoodsId", goods); }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
};

// A return of 8 G1 typed against `source`, as its window would save it.
template <typename Rules, typename Header>
std::unique_ptr<bills::BillHooks> returnOf(std::function<void(Header&)> fill)
{
    auto rules = std::make_unique<Rules>();
    rules->Header.Dates = QDate(2024, 3, 15);
    rules->Header.StorageNo = "S1";
    rules->Header.FormType = QStringLiteral("发票");
    rules->Header.TotalSum = 40;
    fill(rules->Header);
    return rules;
}

} // namespace

TEST_F(ReturnedSourceBillWindowTest,
       ALineItsReturnsNameKeepsWhatTheyTookBackAndTheBillStaysUntilTheyAreGone)
{
    const Side sides[] = {
        {"purchase", "Nin", "DetailGsIn", "GoodsIn",
         [](const QString& source) {
             return returnOf<bills::PurchaseReturnRules, bills::PurchaseReturnHeader>(
                 [&](bills::PurchaseReturnHeader& h) {
                     h.Supplier = "K1";
                     h.BillInno = source;
                 });
         },
         "GoodsInT", "DetailGsInT"},
        {"sale", "NOut", "DetailGsO", "GoodsOut",
         [](const QString& source) {
             return returnOf<sales::SalesReturnRules, sales::SalesReturnHeader>(
                 [&](sales::SalesReturnHeader& h) {
                     h.Client = "K1";
                     h.BillOutNo = source;
                 });
         },
         "GoodsOutT", "DetailGsOutT"},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        TMDIBaseBill* w = open(side.item);
        ASSERT_TRUE(w);
        enterLine(w, "G1", "10", "5");
        enterLine(w, "SV", "1", "50");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        const QString no = w->EditNo->text();
        const auto rules = side.returnRules(no);
        BillRecord line;
        for (const auto& [name, value] : {std::pair<const char*, QVariant>{"GoodsId", "G1"},
                                          {"StorageNo", "S1"},
                                          {"Quantity", 8.0},
                                          {"Price", 5.0},
                                          {"Sums", 40.0}})
            line.set(name, value);
        BillStore returns(db(), *rules);
        returns.MasterTable = side.returnMaster;
        returns.DetailTable = side.returnDetail;
        ASSERT_EQ(returns.Save(BillStore::NewBillText, {{line}}), BillStore::Result::Done);
        const QString lineOfG1 =
            QStringLiteral("select Quantity, BackQty from %1 where GoodsId = 'G1'").arg(side.detailTable);
        ASSERT_EQ(test::joined(db(), lineOfG1, {}, "|"), "10|8");

        const struct {
            const char* name;
            std::function<void(TMDIBaseBill*)> change;
            QString refusal;
        } cases[] = {
            {"lowered below the returned quantity",
             [](TMDIBaseBill* w) {
                 onLine(w, "G1");
                 type(w, "Quantity", "5");
             },
             QStringLiteral("G1 已退货 8，数量不能小于已退货数量!")},
            {"taken off the bill",
             [](TMDIBaseBill* w) {
                 onLine(w, "G1");
                 w->LineEntry->N2->trigger();
             },
             QStringLiteral("G1 已退货 8，不能删除该明细!")},
            {"given other goods",
             [](TMDIBaseBill* w) {
                 onLine(w, "G1");
                 type(w, "GoodsId", "SV");
             },
             QStringLiteral("G1 已退货 8，不能删除该明细!")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            expectEditRefused(w, no, c.change, c.refusal);
        }

        // Down to what was returned, the edit is saved.
        showStored(w);
        w->BtEdit->click();
        ASSERT_TRUE(onLine(w, "G1"));
        type(w, "Quantity", "8");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        EXPECT_EQ(test::joined(db(), lineOfG1, {}, "|"), "8|8");

        // The bill itself stays while the return stands.
        script.clear();
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("是否确定删除此单据？"),
                                               QStringLiteral("该单据已有退货，不能删除!")}));
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(side.masterTable)), "1");
        EXPECT_EQ(w->EditNo->text(), no);

        // The return deleted first, the bill goes too, and stock is as the ledger says.
        ASSERT_EQ(returns.Delete(returns.SavedNumber()), BillStore::Result::Done);
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(one(QStringLiteral("select count(*) from %1").arg(side.masterTable)), "0");
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        closeWindows();
    }
}
