// How the purchase window prices its lines and what it checks before a save, through the cells
// and buttons a clerk uses: the line arithmetic in both tax modes, the default price of a new
// line by the supplier's or the set's rule, the whole-bill discount, the footer, and every check
// with its message in order.

#include "bills/base/BillStore.h"
#include "library/grids/DBSumList.h"
#include "platform/db/Statement.h"
#include "tests/bills/purchase/PurchaseWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using bills::TFrmBillIn;

namespace {

using PurchaseLineTest = test::PurchaseWindowTest;

// A line whose storage was never given (typing an empty storage would open the picker).
void clearStorage(TFrmBillIn* w)
{
    // Changes the current record only, so the cursor has to stand on the line meant. Code and name
    // are cleared together, which keeps the line from showing a storage it no longer has.
    w->AdoqBillDlt.edit();
    w->AdoqBillDlt.fieldByName("StorageNo").setValue(QVariant());
    w->AdoqBillDlt.fieldByName("StorageName").setValue(QVariant());
    w->AdoqBillDlt.post();
}

} // namespace

// Each case opens a window, enters one line and types the listed fields in their order. That order
// matters: an amount typed last works back to the price, while a price or quantity typed last
// works forward to the amount.
TEST_F(PurchaseLineTest, LineAmountsFollowWhicheverFieldWasTypedInBothTaxModes)
{
    struct Typed {
        const char* field;
        const char* text;
    };
    // Without tax in the price, 10 × 5 × 0.9 = 45 plus 7.65 tax plus 3 freight gives 55.65. With
    // it, 58.5 already contains 58.5 × 0.17 / 1.17 = 8.5. Backwards, an amount of 120 less 3
    // freight is 117, and 117 / 1.17 / 10 gives the price 10. Lines without a typed price start
    // from the goods' purchase price, 4 for G1 and 2.5 for G2.
    struct Case {
        const char* name;
        bool taxInPrice;
        const char* goods;
        std::vector<Typed> typed;
        double price, sums, taxSums, quantity, qtyUnit;
    } cases[] = {
        {"without tax", false, "G1", {{"TaxRate", "0.17"}, {"Price", "5"}, {"Quantity", "10"}}, 5, 58.5, 8.5, 10, 0},
        {"without tax, 10% off", false, "G1", {{"TaxRate", "0.17"}, {"Price", "5"}, {"Quantity", "10"}, {"Rebate", "0.9"}},
         5, 52.65, 7.65, 10, 0},
        {"without tax, off and freight", false, "G1",
         {{"TaxRate", "0.17"}, {"Price", "5"}, {"Quantity", "10"}, {"Rebate", "0.9"}, {"ysFare", "3"}}, 5, 55.65, 7.65, 10,
         0},
        {"with tax", true, "G1", {{"TaxRate", "0.17"}, {"Price", "5.85"}, {"Quantity", "10"}}, 5.85, 58.5, 8.5, 10, 0},
        {"with tax, freight rounded with the goods", true, "G1",
         {{"TaxRate", "0.17"}, {"Price", "5.85"}, {"Quantity", "10"}, {"ysFare", "3.004"}}, 5.85, 61.5, 8.5, 10, 0},
        {"with tax, off and freight", true, "G1",
         {{"TaxRate", "0.17"}, {"Price", "5.85"}, {"Quantity", "10"}, {"Rebate", "0.9"}, {"ysFare", "3"}}, 5.85, 55.65,
         7.65, 10, 0},
        // The amount typed gives the price back; the tax stays as it was (10 × 4 × 0.17).
        {"amount 117 without tax", false, "G1", {{"TaxRate", "0.17"}, {"Quantity", "10"}, {"Sums", "117"}}, 10, 117, 6.8,
         10, 0},
        {"amount 117 without tax, 10% off", false, "G1",
         {{"TaxRate", "0.17"}, {"Quantity", "10"}, {"Rebate", "0.9"}, {"Sums", "117"}}, 11.11, 117, 6.12, 10, 0},
        {"amount with freight", false, "G1",
         {{"TaxRate", "0.17"}, {"Quantity", "10"}, {"ysFare", "3"}, {"Sums", "120"}}, 10, 120, 6.8, 10, 0},
        {"amount 117 with tax", true, "G1", {{"TaxRate", "0.17"}, {"Quantity", "10"}, {"Sums", "117"}}, 11.7, 117, 5.81,
         10, 0},
        {"amount on a line without quantity", false, "G1", {{"Quantity", "0"}, {"Sums", "117"}}, 4, 117, 0, 0, 0},
        {"empty fields count as 0", false, "G1", {{"Quantity", "10"}, {"TaxRate", ""}, {"Price", ""}}, 0, 0, 0, 10, 0},
        {"quantity gives the second unit", false, "G2", {{"TaxRate", "0"}, {"Quantity", "25"}}, 2.5, 62.5, 0, 25, 2.5},
        {"second unit gives the quantity", false, "G2", {{"TaxRate", "0.13"}, {"QtyUnit", "3"}}, 2.5, 84.75, 9.75, 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tax mode is set before the window opens and the line is entered, so all amounts of a
        // case are worked out in one mode.
        core::Session().AcctSettings.IfTaxPrice = c.taxInPrice;
        TFrmBillIn* w = open();
        ASSERT_TRUE(w);
        header(w);
        enterLine(w, c.goods);
        for (const Typed& t : c.typed) type(w, t.field, QString::fromUtf8(t.text));
        // The comparison allows only a few units in the last place, so the cell must hold the
        // rounded value: 11.11, not 11.1111.
        EXPECT_DOUBLE_EQ(cell(w, "Price"), c.price);
        EXPECT_DOUBLE_EQ(cell(w, "Sums"), c.sums);
        EXPECT_DOUBLE_EQ(cell(w, "TaxSums"), c.taxSums);
        EXPECT_DOUBLE_EQ(cell(w, "Quantity"), c.quantity);
        EXPECT_DOUBLE_EQ(cell(w, "QtyUnit"), c.qtyUnit);
        closeWindows();
    }
}

// The rule and percentage come from the settings unless the supplier has a rule of its own. The
// price found is multiplied by the percentage, then discount and 13 % tax give the amount.
TEST_F(PurchaseLineTest, ANewLineTakesTheSuppliersOrTheSetsDefaultPrice)
{
    // G1: InPrice 4, SinglePrice 9, BatchPrice 8, SalePrice1 7, SalePrice2 6. K1 follows the set;
    // K2 has its own rule (批发参考价 at 90 percent).
    db().execute("insert into SupplierPrice (Goodsid, Supplier, InDate, Price, Rebate) values ('G1', 'K3', "
                 "'2024-03-01', 5, 0.9)");
    // K3 has the rule "无", so like K1 it follows the set, and its own percentage of 0 does not
    // count. Its remembered price 5 at the set's 80 percent makes 4; with the remembered 0.9 the
    // amount is 3.6 × 1.13 = 4.068, so 4.07.
    db().execute("insert into Client (Id, Name, IsSupplier, SelInPrice, InPricexs) values ('K3', '北方', 1, '无', 0)");
    // For K2 the set's rule is passed over: its own one takes BatchPrice 8 at 90 percent, 7.2, and
    // 7.2 × 1.13 = 8.136 becomes 8.14. A rebate of 0 means no discount, not a free line.
    struct Case {
        const char* supplier;
        const char* setRule;
        int setPercent;
        const char* discount;
        double price, rebate;
        double sums; // one unit at 13 % tax
    } cases[] = {
        {"K1", "上次进货价", 100, "", 4, 0, 4.52},  // no purchase yet: the goods' purchase price
        {"K3", "上次进货价", 80, "", 4, 0.9, 4.07}, // the last price and discount of this supplier
        {"K2", "上次进货价", 100, "", 7.2, 0, 8.14}, // the supplier's own rule wins
        {"K1", "零售参考价", 50, "", 4.5, 0, 5.09},  // 5.085: half a cent rounds up
        {"K1", "批发参考价", 100, "", 8, 0, 9.04},
        {"K1", "销售参考价1", 100, "", 7, 0, 7.91},
        {"K1", "销售参考价2", 100, "", 6, 0, 6.78},
        {"K1", "进货参考价", 110, "", 4.4, 0, 4.97},
        {"K1", "无", 100, "", 0, 0, 0},           // no rule: the line keeps its (empty) price
        {"K1", "上次进货价", 100, "95", 4, 0.95, 4.29}, // the whole-bill discount is the line's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.supplier) + " " + c.setRule);
        core::TAcctSettings& s = core::Session().AcctSettings;
        s.SelInPrice = QString::fromUtf8(c.setRule);
        s.InPricexs = c.setPercent;
        s.TaxRate = 0.13;
        TFrmBillIn* w = open();
        header(w, QString::fromUtf8(c.supplier), "S2");
        // The discount has to be there before the line is entered, since the new line copies it:
        // 95 becomes 0.95, and 4 × 0.95 × 1.13 = 4.294 is stored as 4.29.
        w->EditZhe->setText(QString::fromUtf8(c.discount));
        enterLine(w, "G1");
        EXPECT_DOUBLE_EQ(cell(w, "Price"), c.price);
        EXPECT_DOUBLE_EQ(cell(w, "Rebate"), c.rebate);
        EXPECT_DOUBLE_EQ(cell(w, "TaxRate"), 0.13);
        EXPECT_DOUBLE_EQ(cell(w, "Quantity"), 1);
        // The line was entered without a storage, so S2 and its name can only come from the
        // header.
        EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageNo").asString(), "S2");
        EXPECT_EQ(w->AdoqBillDlt.fieldByName("StorageName").asString(), QStringLiteral("二号仓"));
        EXPECT_DOUBLE_EQ(cell(w, "Sums"), c.sums);
        closeWindows();
    }
}

TEST_F(PurchaseLineTest, TheWholeBillDiscountTheFooterAndFullPayment)
{
    // Set before any line is entered, because a new line takes its tax rate from here.
    core::Session().AcctSettings.TaxRate = 0.17;
    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G1", "10"); // 10 × 4 × 1.17
    type(w, "Rebate", "0.8");
    enterLine(w, "G2", "6");  // 6 × 2.5 × 1.17
    EXPECT_EQ(w->Edit2->text(), "54.99"); // 37.44 + 17.55
    EXPECT_EQ(w->Edit3->text(), "7.99");  // 5.44 + 2.55

    // A discount of 0 leaves every line as it is; 95 gives every line 0.95.
    w->EditZhe->setText("0");
    // Setting the text from code does not make the field lose focus, so the exit handler is called
    // by hand.
    w->EditZheExit();
    w->AdoqBillDlt.first();
    EXPECT_DOUBLE_EQ(cell(w, "Rebate"), 0.8);
    w->EditZhe->setText("95");
    w->EditZheExit();
    // Back to the first line, as cell() reads the current record.
    w->AdoqBillDlt.first();
    EXPECT_DOUBLE_EQ(cell(w, "Rebate"), 0.95);
    // 10 × 4 × 0.95 = 38, and 38 × 1.17 = 44.46. The 0.8 typed on this line earlier is replaced,
    // not combined with the new discount.
    EXPECT_DOUBLE_EQ(cell(w, "Sums"), 44.46);
    w->AdoqBillDlt.next();
    EXPECT_DOUBLE_EQ(cell(w, "Rebate"), 0.95);
    // 6 × 2.5 × 0.95 = 14.25, and with 17 % tax 16.6725, rounded to 16.67.
    EXPECT_DOUBLE_EQ(cell(w, "Sums"), 16.67);
    EXPECT_EQ(w->Edit2->text(), "61.13");
    EXPECT_EQ(w->Edit3->text(), "8.88"); // 6.46 + 2.42

    // "全付(&K)": the whole amount less the reduction; an empty reduction becomes 0.
    w->BtAllPay->click();
    EXPECT_EQ(w->EditDecSum->text(), "0");
    EXPECT_EQ(w->EditPay->text(), "61.13");
    w->EditDecSum->setText("1.13");
    // The button works the payment out again from the reduction now in the field: 61.13 - 1.13 =
    // 60, shown without decimals.
    w->BtAllPay->click();
    EXPECT_EQ(w->EditPay->text(), "60");
}

// Each case starts from a bill that would be saved, ten G1 in the default storage, and arranges
// one deviation. Cases share one database, so bills saved by earlier ones remain and the order of
// the table matters.
TEST_F(PurchaseLineTest, EveryCheckBeforeSaveRefusesWithItsMessageInOrder)
{
    core::TAcctSettings& s = core::Session().AcctSettings;
    // Closes February 2024, so the bill dated 2024-02-20 is refused while the March bills pass
    // this check.
    db().execute("insert into Monstat (Years, Months) values (2024, 2)");
    // The stock the G2 cases count on. The case expecting "3, 2 short" has to run before "negative
    // stock allowed", which saves a return of 5 and leaves -2.
    db().execute("insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values ('G2', 'S1', 3, 2, 6)");
    struct Case {
        const char* name;
        std::function<void(TFrmBillIn*)> arrange;
        QString message; // empty: the bill is saved
    } cases[] = {
        {"before the start of accounts",
         [&](TFrmBillIn* w) {
             // Changed after the window is open, so the check must read the setting at the save
             // and not a value kept from opening.
             s.StartDate = QDate(2024, 3, 10);
             w->DateTime->setDate(QDate(2024, 3, 9));
         },
         QStringLiteral("录单日期小于建帐日期,请重新输入!")},
        {"a closed month", [](TFrmBillIn* w) { w->DateTime->setDate(QDate(2024, 2, 20)); },
         QStringLiteral("此月数据已经月结,请将录单日期修改正确!")},
        {"no supplier", [](TFrmBillIn* w) { w->EditSupplier->SetCodeAndName(QString(), QString()); },
         QStringLiteral("请输入供应商,否则不能保存!")},
        {"no lines",
         [](TFrmBillIn* w) {
             w->AdoqBillDlt.first();
             // The bill has a single line, so deleting it leaves none.
             w->AdoqBillDlt.deleteRecord();
         },
         QStringLiteral("请输入业务明细数据,否则不能保存!")},
        {"a payment without account",
         [&](TFrmBillIn* w) {
             s.isselacct = true;
             w->EditPay->setText("10");
         },
         QStringLiteral("请先选择付款帐号,否则不能保存!")},
        {"a payment of 0 needs no account",
         [&](TFrmBillIn* w) {
             // The account is just as compulsory as in the case before; only the amount of 0 makes
             // the difference.
             s.isselacct = true;
             w->EditPay->setText("0");
         },
         QString()},
        {"quantity 0", [this](TFrmBillIn* w) { type(w, "Quantity", "0"); }, QStringLiteral("G1数量为零,不能存盘!")},
        {"no storage",
         [](TFrmBillIn* w) {
             // The window's current storage is cleared along with the line's, so neither names one
             // any more.
             w->CurStorageNo.clear();
             clearStorage(w);
         },
         QStringLiteral("G1仓库编码为空,不能存盘!")},
        {"a return without stock",
         [&](TFrmBillIn* w) {
             s.IfExcess = false;
             // A negative quantity makes the line a return, which takes goods out of stock and is
             // therefore measured against it.
             type(w, "Quantity", "-5");
             w->AdoqBillDlt.edit();
             w->AdoqBillDlt.fieldByName("StorageNo").setValue("S2"); // G1 has stock in S1 only
             w->AdoqBillDlt.post();
         },
         QStringLiteral("G1 没有库存数量!")},
        {"a return beyond the stock",
         [&](TFrmBillIn* w) {
             s.IfExcess = false;
             // 5 are to go out and S1 holds 3, so 2 are short.
             enterLine(w, "G2", "-5");
         },
         QStringLiteral("G2 库存数量不足!\n库存为:3,少了2")},
        {"negative stock allowed",
         [&](TFrmBillIn* w) { enterLine(w, "G2", "-5"); },
         QString()},
        {"stock waits for the audit",
         [&](TFrmBillIn* w) {
             s.IfExcess = false;
             // Going below zero is forbidden here too, yet the bill is saved: with stock moving
             // only at the audit, the save does not check it.
             s.Ischeck = true;
             enterLine(w, "G2", "-5");
         },
         QString()},
        {"a service line needs no storage nor stock",
         [&](TFrmBillIn* w) {
             s.IfExcess = false;
             enterLine(w, "SV", "-1");
             clearStorage(w);
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrangements change the session, which outlives the window, so the settings they
        // touch are put back for each case. A null date sets no start of accounts.
        s.StartDate = QDate();
        s.isselacct = false;
        s.IfExcess = true;
        s.Ischeck = false;
        TFrmBillIn* w = open();
        header(w);
        enterLine(w, "G1", "10");
        c.arrange(w);
        // Drops messages left from preparing the bill, so that the texts compared below come from
        // the save alone.
        script.clear();
        // An answer is queued only where a message is expected; a case that saves must not leave
        // one over.
        if (!c.message.isEmpty()) script.answer(QMessageBox::Ok);
        // Counted anew for each case because earlier cases have stored bills.
        const int billsBefore = db().scalar("select count(*) from GoodsIn").toInt();
        w->BtSave->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(w->State, 0);
            EXPECT_EQ(db().scalar("select count(*) from GoodsIn").toInt(), billsBefore + 1);
            EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" ").toStdString();
        } else {
            // Compares the whole list, so a second message after the expected one fails the case
            // as well.
            ASSERT_EQ(script.texts(), QStringList{c.message});
            EXPECT_EQ(w->State, 1); // entries kept
            EXPECT_EQ(db().scalar("select count(*) from GoodsIn").toInt(), billsBefore);
        }
        closeWindows();
    }
}

TEST_F(PurchaseLineTest, ABillDatedAfterTheBusinessDateIsAQuestion)
{
    // The bill is entered under the business date 2024-03-15 and then moved five days ahead, which
    // brings up a question instead of a refusal.
    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G1", "10");
    w->DateTime->setDate(QDate(2024, 3, 20));
    script.answer(QMessageBox::No);
    w->BtSave->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().last().caption, QStringLiteral("提示！"));
    EXPECT_EQ(script.texts().last(), QStringLiteral("录单日期:2024-03-20大于业务日期:2024-03-15,是否保存？"));
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(db().scalar("select count(*) from GoodsIn").toInt(), 0);
    // The same window is saved again without typing anything, so the entries must have survived
    // the No.
    script.answer(QMessageBox::Yes);
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // The date typed is stored, not the business date.
    EXPECT_EQ(rows("select Dates from GoodsIn"), QStringList{"2024-03-20"});
}

TEST_F(PurchaseLineTest, EditingAStoredLineBelowWhatTheStockStillHoldsIsRefused)
{
    core::Session().AcctSettings.IfExcess = false;
    TFrmBillIn* w = open();
    header(w);
    enterLine(w, "G1", "10");
    w->BtSave->click();
    ASSERT_EQ(w->State, 0);
    db().execute("update GoodsStock set Quantity = 3 where GoodsId = 'G1'"); // 7 went out since
    w->BtEditClick();
    w->AdoqBillDlt.first();
    // The stored 10 have to come out before the 4 go in. With 3 in stock, 3 + 4 = 7 covers only
    // part of the 10, so 3 are short.
    type(w, "Quantity", "4");
    script.answer(QMessageBox::Ok);
    w->BtSave->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("G1 库存数量不足!\n库存为:3,少了3")});
    // The window stays in editing, which lets the next quantity be typed and saved without
    // reopening the bill.
    EXPECT_EQ(w->State, 2);
    type(w, "Quantity", "7"); // 10 ≤ 3 + 7
    w->BtSave->click();
    EXPECT_EQ(w->State, 0);
    // 3 - 10 + 7 = 0: the exact limit is still allowed.
    EXPECT_EQ(rows("select Quantity from GoodsStock where GoodsId = 'G1'"), QStringList{"0"});
}
