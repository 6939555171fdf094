// A purchase bill and a sales bill that returns answer, edited and deleted through their windows:
// a line the returns name is neither lowered below what they took back, nor taken off the bill,
// nor given other goods, and the bill is not deleted while they stand; once the returns are gone
// it may be. One table over both sides, since both keep the same rule.

#include "bills/BillsMenu.h"
#include "bills/base/BillLineEntry.h"
#include "bills/base/BillStore.h"
#include "bills/base/MyEdit.h"
#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "sales/SalesMenu.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "sales/uBillOut.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using bills::BillRecord;
using bills::BillStore;
using bills::TMDIBaseBill;

namespace
{

// What differs between the two sides: the window, its partner and the return that answers it.
struct Side {
    const char* name;
    const char* item;        // the menu item of the bill
    const char* detailTable; // the bill's lines
    const char* masterTable; // the bill
    std::function<void(TMDIBaseBill*)>
        header; // partner K1 and storage S1, as the pickers leave them
    std::function<std::unique_ptr<bills::BillHooks>(const QString& source)> returnRules;
    const char* returnMaster;
    const char* returnDetail;
};

class ReturnedSourceBillWindowTest : public ::testing::Test, public test::SessionFixture
{
protected:
    void SetUp() override
    {
        for (const char* sql : {
                 "insert into Goods (Id, Name, Unit, InPrice) values ('G1', '螺丝', '个', 1)",
                 "insert into Goods (Id, Name, Unit, GsProp) values ('SV', '安装费', '次', "
                 "'服务/劳务')",
                 "insert into Storage (Id, Name) values ('S1', '一号仓')",
                 "insert into Client (Id, Name, IsSupplier, IsClient) values ('K1', '华东五金', 1, "
                 "1)",
                 "insert into Operationer (Id, Name) values ('Y1', '王五')",
                 "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, "
                 "FirstQty, "
                 "FirstPrice, FirstSum) values ('G1', 'S1', 20, 1, 20, 20, 1, 20)",
             })
            db().execute(QString::fromUtf8(sql));
        core::TAcctSettings& s = core::Session().AcctSettings;
        s.SumDeci = 2;
        s.PriceDeci = 2;
        s.QuantDeci = 2;
        s.TaxRate = 0;
        s.IfExcess = false;
        s.Ischeck = false;
        s.StartDate = QDate(2024, 1, 1);
        main.MarkSessionStarted();
        main.show();
        bills::WireMainWindow(main);
        sales::WireMainWindow(main);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TMDIBaseBill*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        core::Session().CurUserCode.clear();
    }
    TMDIBaseBill* open(const Side& side)
    {
        main.Item(QString::fromLatin1(side.item))->trigger();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<TMDIBaseBill*>(sub->widget())) return w;
        return nullptr;
    }
    static void type(TMDIBaseBill* w, const char* field, const QString& text)
    {
        w->AdoqBillDlt.edit();
        w->AdoqBillDlt.fieldByName(field).setText(text);
        w->AdoqBillDlt.post();
    }
    static void enterLine(TMDIBaseBill* w, const char* goods, const char* quantity,
                          const char* price)
    {
        w->AdoqBillDlt.append();
        w->AdoqBillDlt.fieldByName("GoodsId").setText(goods);
        type(w, "Quantity", quantity);
        type(w, "Price", price);
    }
    static bool onLine(TMDIBaseBill* w, const char* goods)
    {
        return w->AdoqBillDlt.locate("GoodsId", goods);
    }
    // The stored bill shown again as the clerk pages to it.
    static void showStored(TMDIBaseBill* w)
    {
        if (w->State != 0) w->BtClose->click();
        w->BtFirst->click();
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }

    core::TFrmMain main;
    test::DialogScript script;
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
         [](TMDIBaseBill* w) {
             auto* bill = static_cast<bills::TFrmBillIn*>(w);
             bill->EditSupplier->SetCodeAndName("K1", QStringLiteral("华东五金"));
             bill->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
         },
         [](const QString& source) {
             return returnOf<bills::PurchaseReturnRules, bills::PurchaseReturnHeader>(
                 [&](bills::PurchaseReturnHeader& h) {
                     h.Supplier = "K1";
                     h.BillInno = source;
                 });
         },
         "GoodsInT", "DetailGsInT"},
        {"sale", "NOut", "DetailGsO", "GoodsOut",
         [](TMDIBaseBill* w) {
             auto* bill = static_cast<sales::TFrmBillOut*>(w);
             bill->EditClient->SetCodeAndName("K1", QStringLiteral("华东五金"));
             bill->EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
         },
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
        TMDIBaseBill* w = open(side);
        ASSERT_TRUE(w);
        side.header(w);
        w->CurStorageNo = "S1";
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
            QStringLiteral("select printf('%g|%g', Quantity, BackQty) from %1 where GoodsId = 'G1'")
                .arg(side.detailTable);
        ASSERT_EQ(one(lineOfG1), "10|8");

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
            showStored(w);
            ASSERT_EQ(w->EditNo->text(), no);
            w->BtEdit->click();
            ASSERT_EQ(w->State, 2);
            c.change(w);
            const auto before = test::SnapshotTables(db());
            script.clear();
            script.answer(QMessageBox::Ok);
            w->BtSave->click();
            EXPECT_EQ(w->State, 2);
            EXPECT_EQ(script.texts(), QStringList{c.refusal});
            EXPECT_EQ(test::SnapshotDifference(before, test::SnapshotTables(db())), "");
        }

        // Down to what was returned, the edit is saved.
        showStored(w);
        w->BtEdit->click();
        ASSERT_TRUE(onLine(w, "G1"));
        type(w, "Quantity", "8");
        w->BtSave->click();
        ASSERT_EQ(w->State, 0) << script.texts().join(' ').toStdString();
        EXPECT_EQ(one(lineOfG1), "8|8");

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
        main.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
