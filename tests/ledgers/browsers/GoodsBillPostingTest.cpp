// What the browser's audit, un-audit and reversal write, kind by kind, pressed in the browser:
// an audit writes exactly the stock rows, line costs and ledger rows of the same bill saved while
// stock moves at once (dated as the audit dates them), the un-audit takes all of it back, also for
// a count whose stock cost moved between its entry and its audit; a reversal writes the negated
// copy, the red ledger rows and money-ledger row, links both bills and leaves stock as it was
// before the bill; its number follows Billfmt; what a line added to an order or to a return's
// source line is taken back, a return's own share only.

#include "bills/base/ReturnPosting.h"
#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "platform/db/Statement.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/ledgers/support/BrowserFixture.h"

using ledgers::GoodsBillKind;
using ledgers::TFrmQryBill;
using K = GoodsBillKind;

namespace {

// The kinds that move stock, which the two kind-by-kind tests loop over. The order kinds are left
// out, since here they serve only as the source of a delivery. A kind added to the list is run
// through save, audit, un-audit and, where its type is Reversible, reversal.
const K kStockMoving[] = {K::Purchase, K::PurchaseReturn, K::Sale,  K::SalesReturn, K::Transfer, K::OtherIn,
                          K::OtherOut, K::Count,          K::MatOut, K::MatIn,      K::ProdIn};

// Helpers over the fixture's current books. Each reads through db(), so after freshBooks they
// answer for the new books, and a figure wanted from the old ones has to be taken first.
class GoodsBillPostingTest : public test::BrowserFixture {
protected:
    const ledgers::GoodsBillType& type(K kind) { return ledgers::GoodsBillTypeOf(kind); }
    QString master(K kind) { return type(kind).MasterTable; }
    // The money-ledger rows of a number: type, money in, money out.
    QStringList fundRows(const QString& number)
    {
        // The cells come back joined by '|' in the order of the SELECT. The money test matches the
        // first three as a prefix and Dates as the suffix, so the column order matters to it.
        return test::Rows(db(), "SELECT Optype, RoundEven(GetSum, 4), RoundEven(PaySum, 4), RoundEven(COALESCE(CostSum, 0), 4), Dates "
                                "FROM FundGetPayDlt WHERE FundBillNo = :n ORDER BY Id",
                          {{":n", number}});
    }
    // What a partner owes (clients) or is owed (suppliers) in the money ledger.
    double owed(const QString& partner)
    {
        // The inner COALESCEs let a row with only one side filled count, and the outer one gives 0
        // for a partner without rows, where SUM is NULL. A red sale row with 950 in GetSum lowers
        // the figure by 950, and a red purchase row with 950 in PaySum raises it by 950, so the
        // tests compare before and after rather than reading the sign.
        return db().scalar("SELECT COALESCE(SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)), 0) FROM FundGetPayDlt "
                           "WHERE Client = :p",
                           {{":p", partner}})
            .toDouble();
    }
};

} // namespace

// The expected figures are not written out. They are read from a second account set, E, where the
// same bill posted at the save, and compared with set A, where the audit posts it. A change to
// what both ways write alike passes here, and only a difference between them fails.
TEST_F(GoodsBillPostingTest, AnAuditPostsWhatTheSaveWouldHaveAndTheUnAuditTakesItAllBack)
{
    // Numbers the account sets, E1 and A1 for the first kind, so that no kind sees the stock or
    // the bill numbers of another.
    int n = 0;
    for (const K kind : kStockMoving) {
        const ledgers::GoodsBillType& t = type(kind);
        SCOPED_TRACE(t.Item.toStdString());
        ++n;
        // The bill saved while stock moves at once, on books of its own.
        installation.createAccountSet(QStringLiteral("E%1").arg(n));
        // A connection apart from db(), which stays on the fixture's own books. The set must exist
        // before it is opened, and the browser's books are installed before the bill is saved into
        // it.
        std::unique_ptr<db::Connection> at = installation.openBusiness(QStringLiteral("E%1").arg(n));
        test::InstallBrowserBooks(*at);
        // The last argument of SaveBill chooses when stock moves: false at the save, true at the
        // audit.
        const QString savedNo = test::SaveBill(*at, test::TwoLineBill(kind), false);
        const QStringList stock = test::StockRows(*at);
        const QStringList lines = test::PostedLineFields(*at, t, savedNo);
        // The audit dates its rows with the business date, a purchase receipt with its own.
        QStringList ledger = test::LedgerRows(*at, savedNo);
        // 2024-03-10 is the date the bill carries and 2024-03-15 the business date. Only the
        // expected rows are rewritten; the audited ones are compared as they are.
        if (kind != K::Purchase) ledger.replaceInStrings(QStringLiteral("2024-03-10"), QStringLiteral("2024-03-15"));
        // The cost on the money row is compared apart from the goods ledger. For a kind that
        // writes neither of these two Optypes both lists are empty and the comparison holds by
        // itself.
        const QStringList saleCost = test::Rows(*at, "SELECT RoundEven(COALESCE(CostSum, 0), 4) FROM FundGetPayDlt "
                                                     "WHERE FundBillNo = :n AND Optype IN ('销售出仓', '销售退货')",
                                                {{":n", savedNo}});
        // What is needed from set E is held in string lists by now, so its connection can be
        // closed.
        at.reset();

        // The same bill saved while stock waits for the audit, then audited in the browser.
        freshBooks(QStringLiteral("A%1").arg(n));
        const QString number = test::SaveBill(db(), test::TwoLineBill(kind), true);
        // Each set holds just this one bill, so both must give it the same number. The test stops
        // here if not, as the comparisons below take the two for the same bill.
        ASSERT_EQ(number, savedNo);
        // Taken after the save and before the audit, this is the state the un-audit has to return
        // to.
        const QStringList stockBefore = test::StockRows(db());
        EXPECT_EQ(test::LedgerRows(db(), number), QStringList());
        // The whole list is compared, so a second message beside the success text fails as well.
        EXPECT_EQ(press(kind, number, &TFrmQryBill::SbtCheck), QStringList{"审核成功!"});
        EXPECT_EQ(test::StockRows(db()), stock);
        EXPECT_EQ(test::LedgerRows(db(), number), ledger);
        EXPECT_EQ(test::PostedLineFields(db(), t, number), lines);
        EXPECT_EQ(test::Rows(db(), "SELECT RoundEven(COALESCE(CostSum, 0), 4) FROM FundGetPayDlt WHERE FundBillNo = :n "
                                   "AND Optype IN ('销售出仓', '销售退货')",
                             {{":n", number}}),
                  saleCost);
        EXPECT_EQ(field(t.MasterTable, number, "CheckStr"), QStringLiteral("已审核"));
        // IsRk tells whether the bill's stock is posted: 1 after the audit, and 0 again after the
        // un-audit.
        EXPECT_EQ(field(t.MasterTable, number, "IsRk"), QStringLiteral("1"));
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());

        // The un-audit takes back every posting of the audit.
        EXPECT_EQ(press(kind, number, &TFrmQryBill::SbtCheckt), QStringList{"反审核成功!"});
        EXPECT_EQ(test::StockRows(db()), stockBefore);
        EXPECT_EQ(test::LedgerRows(db(), number), QStringList());
        EXPECT_EQ(field(t.MasterTable, number, "CheckStr"), QStringLiteral("未审核"));
        EXPECT_EQ(field(t.MasterTable, number, "IsRk"), QStringLiteral("0"));
        // The listed row shows what the un-audit left.
        TFrmQryBill* w = find<TFrmQryBill>();
        // Reads the dataset of the open form, not the table as field does, so it fails if the form
        // keeps showing the row as it was before the un-audit.
        EXPECT_EQ(w->AdoqBillMast.fieldByName("CheckStr").asString(), QStringLiteral("未审核"));
    }
}

// Guards against an un-audit that uses the cost typed at the entry. The audit adds 2 × 5.31 =
// 10.62, while the entry's cost gives 2 × 4.37 = 8.74; taking that back would leave 1.88 too much
// in stock.
TEST_F(GoodsBillPostingTest, ACountAuditedAfterItsStockCostMovedIsTakenBackAtTheCostItPosted)
{
    // Two pieces of difference at 4.37, the cost G1 has in S1 at this point: 50 pieces worth
    // 218.5. The count is saved first and stays unposted while the cost moves.
    test::FixtureBill count{K::Count, {{"G1", 2, 4.37}}};
    const QString number = test::SaveBill(db(), count, true);
    // A purchase at another price moves the cost of G1 in S1 before the audit.
    test::SaveBill(db(), {K::Purchase, {{"G1", 10, 10}}}, false);
    // Set by hand because the last save was one with stock moving at once, and the audit below is
    // to run while stock waits for it.
    core::Session().AcctSettings.Ischeck = true;
    // Includes the purchase, so G1 stands at 60 pieces worth 318.5, and the un-audit must leave
    // that purchase alone.
    const QStringList before = test::StockRows(db());
    EXPECT_EQ(press(K::Count, number, &TFrmQryBill::SbtCheck), QStringList{"审核成功!"});
    // The difference entered at the storage's cost (318.5 / 60 = 5.31), and the line says so.
    EXPECT_EQ(test::PostedLineFields(db(), type(K::Count), number), QStringList{"1|G1|5.31|10.62"});
    // The head has to follow its line to the new cost, or the bill's total would disagree with
    // what entered stock.
    EXPECT_EQ(field("GoodsCheck", number, "TotalSum"), QStringLiteral("10.62"));
    EXPECT_EQ(press(K::Count, number, &TFrmQryBill::SbtCheckt), QStringList{"反审核成功!"});
    EXPECT_EQ(test::StockRows(db()), before);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

TEST_F(GoodsBillPostingTest, AVatPurchaseTakesBackTheCostItBroughtNotItsAmount)
{
    // 10 × 11.3 with 1.3 of recoverable tax: the stock took 100, not 113.
    db().execute("INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, "
                 "FirstSum) VALUES ('G2', 'S1', 10, 5, 50, 10, 5, 50)");
    // Read after the insert, so the G2 row of 10 pieces worth 50 belongs to the opening. That
    // row's First columns repeat its quantity and sum, which keeps it in balance with a ledger
    // that has no rows for it yet.
    const QStringList opening = test::StockRows(db());
    test::FixtureBill bill{K::Purchase, {{"G2", 10, 11.3}}};
    bill.vat = true;
    const QString number = test::SaveBill(db(), bill, true);
    press(K::Purchase, number, &TFrmQryBill::SbtCheck);
    // 10 + 10 pieces and 50 + 100 of cost. Had the amount with tax gone in, the sum would be 163.
    EXPECT_EQ(test::Rows(db(), "SELECT Quantity, CostSum FROM GoodsStock WHERE GoodsId = 'G2' AND StorageNo = 'S1'"),
              QStringList{"20|150"});
    // Taking back the amount of 113 would leave 37 of cost on the 10 opening pieces instead of 50.
    press(K::Purchase, number, &TFrmQryBill::SbtCheckt);
    EXPECT_EQ(test::StockRows(db()), opening);
    // Audited once more so that the reversal is tried on the same posting as the un-audit. This
    // also shows that an un-audited bill can be audited again.
    press(K::Purchase, number, &TFrmQryBill::SbtCheck);
    press(K::Purchase, number, &TFrmQryBill::BtChong);
    EXPECT_EQ(test::StockRows(db()), opening);
    EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
}

// The ledger's OutPrice is a unit cost, so a line of quantity 0 would mean a division by zero.
// Such a line still gets its ledger row, with price 0.
TEST_F(GoodsBillPostingTest, ALineWithoutAQuantityGetsAPriceOfNothingNotOfInfinity)
{
    test::FixtureBill bill{K::Sale, {{"G1", 0, 10}, {"G2", 1, 6}}};
    const QString number = test::SaveBill(db(), bill, true);
    press(K::Sale, number, &TFrmQryBill::SbtCheck);
    // The second line is the control: its 4 is the cost of G2, not the selling price of 6, so a
    // price of 0 on every line would not pass.
    EXPECT_EQ(test::Rows(db(), "SELECT ItemIndex, OutPrice FROM GsInOutDlt WHERE BillNo = :n ORDER BY ItemIndex",
                         {{":n", number}}),
              (QStringList{"1|0", "2|4"}));
}

// Compares the books after the reversal with the opening, and then the copy with its bill: head,
// lines, ledger rows and the sums over both.
TEST_F(GoodsBillPostingTest, AReversalCancelsTheBillInStockBothLedgersAndEverySum)
{
    int n = 0;
    for (const K kind : kStockMoving) {
        const ledgers::GoodsBillType& t = type(kind);
        if (!t.Reversible) continue;
        SCOPED_TRACE(t.Item.toStdString());
        // The counter rises only for reversible kinds. Fresh books also make the copy the second
        // bill of its set, which the number expected below relies on.
        freshBooks(QStringLiteral("R%1").arg(++n));
        const QStringList opening = test::StockRows(db());
        test::FixtureBill bill = test::TwoLineBill(kind);
        // A discount other than zero, so that the DecSum check further down has something to
        // cancel.
        bill.discount = 2;
        const QString number = test::SaveBill(db(), bill, false);
        // The copy keeps the two-letter prefix of its bill, then carries the business date as
        // 240315 and the running number 00002.
        const QString copy = number.left(2) + QStringLiteral("24031500002");
        EXPECT_EQ(press(kind, number, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});

        // The copy: the bill's own date and marks, amounts negated, both bills linked.
        EXPECT_EQ(field(t.MasterTable, number, "ChongNo"), copy);
        // Both bills carry a ChongNo, so that field alone cannot tell the copy from its bill;
        // isRed does.
        EXPECT_EQ(field(t.MasterTable, copy, "ChongNo"), number);
        EXPECT_EQ(field(t.MasterTable, copy, "isRed"), QStringLiteral("1"));
        EXPECT_EQ(field(t.MasterTable, number, "isRed"), QStringLiteral("0"));
        // The copy's head keeps the bill's date, whereas its ledger rows, checked below, carry the
        // business date.
        EXPECT_EQ(field(t.MasterTable, copy, "Dates"), QStringLiteral("2024-03-10"));
        EXPECT_EQ(field(t.MasterTable, copy, "IsRk"), QStringLiteral("1"));
        EXPECT_EQ(field(t.MasterTable, copy, "Remark"), QStringLiteral("备注"));
        // The discount of 2 is not taken off this total, which is why it is -54 and not -52.
        EXPECT_DOUBLE_EQ(field(t.MasterTable, copy, "TotalSum").toDouble(), -54);
        const QString lineSums = QStringLiteral("SELECT ItemIndex, GoodsId, Quantity, Sums, CostSum, Price FROM %1 "
                                                "WHERE BillNo = :n ORDER BY ItemIndex")
                                     .arg(t.DetailTable);
        QStringList negated;
        for (const QString& row : test::Rows(db(), lineSums, {{":n", number}})) {
            QStringList cells = row.split(u'|');
            // Cells 2, 3 and 4 are Quantity, Sums and CostSum; Price, cell 5, keeps its sign.
            // QString::number writes six significant digits, so the fixture's figures must stay
            // short enough to match the database's text.
            for (int c : {2, 3, 4}) cells[c] = QString::number(-cells[c].toDouble());
            negated.append(cells.join(u'|'));
        }
        EXPECT_EQ(test::Rows(db(), lineSums, {{":n", copy}}), negated);

        // Stock as before the bill; each ledger row of the bill negated under the copy's number.
        EXPECT_EQ(test::StockRows(db()), opening);
        EXPECT_EQ(test::StockAgainstLedger(db()), QStringList());
        // The same number of rows for both bills. Without this the next check would also pass for
        // a copy with no ledger rows at all.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM GsInOutDlt WHERE BillNo = :c", {{":c", copy}}).toInt(),
                  db().scalar("SELECT COUNT(*) FROM GsInOutDlt WHERE BillNo = :c", {{":c", number}}).toInt());
        // Counts the copy's rows that break the rule, by date or by the 红冲: prefix, so 0 is the
        // good result.
        EXPECT_EQ(test::Rows(db(), "SELECT COUNT(*) FROM GsInOutDlt WHERE BillNo = :c AND (Dates <> '2024-03-15' OR "
                                   "Brief NOT LIKE '红冲:%')",
                             {{":c", copy}}),
                  QStringList{"0"});
        // Both bills together count for nothing in every sum.
        const QString amounts = t.Trade ? QStringLiteral("RoundEven(SUM(TotalSum), 4), RoundEven(SUM(DecSum), 4)")
                                        : QStringLiteral("RoundEven(SUM(TotalSum), 4)");
        // DecSum is asked only of trade bills, so the expected row has two cells for them and one
        // for the rest. Rounding keeps floating-point remains of the sums from showing as a
        // difference.
        EXPECT_EQ(test::Rows(db(), QStringLiteral("SELECT %1 FROM %2 WHERE BillNo IN (:a, :b)").arg(amounts, t.MasterTable),
                             {{":a", number}, {":b", copy}}),
                  QStringList{t.Trade ? "0|0" : "0"});
        EXPECT_EQ(test::Rows(db(), QStringLiteral("SELECT RoundEven(SUM(Quantity), 6), RoundEven(SUM(Sums), 4), "
                                                  "RoundEven(SUM(CostSum), 4) FROM %1 WHERE BillNo IN (:a, :b)")
                                       .arg(t.DetailTable),
                             {{":a", number}, {":b", copy}}),
                  QStringList{"0|0|0"});
    }
}

TEST_F(GoodsBillPostingTest, TheMoneyLedgerRowTakesBackTheAmountLessTheDiscount)
{
    // Each bill is 10 × 100 less 50, so 950. A reversed sale and a reversed sales return share the
    // Optype 红冲销售, and only the column holding the amount tells them apart.
    const struct {
        K kind;
        const char* partner;
        const char* row; // Optype, money in, money out
    } cases[] = {
        {K::Sale, "C1", "红冲销售|950|0"},
        {K::Purchase, "K1", "红冲进货|0|950"},
        {K::SalesReturn, "C1", "红冲销售|0|950"},
        {K::PurchaseReturn, "K1", "红冲进货退货|950|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(type(c.kind).Item.toStdString());
        // Read anew for each case, because the four run on the same books and two cases share each
        // partner.
        const double before = owed(c.partner);
        test::FixtureBill bill{c.kind, {{"G1", 10, 100}}};
        bill.discount = 50;
        const QString number = test::SaveBill(db(), bill, false);
        EXPECT_EQ(press(c.kind, number, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});
        const QString copy = field(type(c.kind).MasterTable, number, "ChongNo");
        const QStringList rows = fundRows(copy);
        // Must stop the test, since first() on an empty list is not allowed.
        ASSERT_EQ(rows.size(), 1);
        // The added '|' closes the third cell, so an amount that merely begins with the expected
        // digits does not match.
        EXPECT_TRUE(rows.first().startsWith(QString::fromUtf8(c.row) + u'|')) << rows.first().toStdString();
        EXPECT_TRUE(rows.first().endsWith(QStringLiteral("2024-03-15")));
        EXPECT_NEAR(owed(c.partner), before, 1e-9);
    }
}

TEST_F(GoodsBillPostingTest, TheRedCopysNumberFollowsTheSettingsDatePart)
{
    // The date part stays six digits wide whatever the setting: 240315, 240300, 240000 or 000000,
    // with zeros for what is left out, so the running number begins at the same place.
    const struct {
        int billfmt;
        const char* copy;
    } cases[] = {{0, "XS24031500002"}, {1, "XS24030000002"}, {2, "XS24000000002"}, {3, "XS00000000002"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.billfmt);
        freshBooks(QStringLiteral("F%1").arg(++n));
        // Set before the save, so that the bill and its copy are numbered under the same format.
        core::Session().AcctSettings.Billfmt = c.billfmt;
        const QString number = test::SaveBill(db(), test::TwoLineBill(K::Sale), false);
        press(K::Sale, number, &TFrmQryBill::BtChong);
        EXPECT_EQ(field("GoodsOut", number, "ChongNo"), QString::fromLatin1(c.copy));
        EXPECT_EQ(find<TFrmQryBill>()->NewBillNo, QString::fromLatin1(c.copy));
    }
}

// BeQuantity on an order line holds what has been delivered of it; the reversal has to lower it by
// the delivery's own quantities.
TEST_F(GoodsBillPostingTest, AReversedDeliveryIsNoLongerDeliveredOnItsOrder)
{
    for (const auto& [order, bill, lines] : {std::tuple{K::SalesOrder, K::Sale, "DetailOutOrder"},
                                             std::tuple{K::PurchaseOrder, K::Purchase, "DetailInOrder"}}) {
        SCOPED_TRACE(type(bill).Item.toStdString());
        const QString orderNo = test::SaveBill(db(), {order, {{"G1", 10, 10}, {"G2", 5, 6}}}, false);
        // One line delivered in part, 4 of 10, and one in full, 5 of 5, so both cases are taken
        // back.
        test::FixtureBill delivery{bill, {{"G1", 4, 10}, {"G2", 5, 6}}};
        for (test::FixtureLine& l : delivery.lines) l.orderNo = orderNo;
        const QString number = test::SaveBill(db(), delivery, false);
        const QString sql = QStringLiteral("SELECT BeQuantity FROM %1 WHERE BillNo = :o ORDER BY ItemIndex").arg(lines);
        EXPECT_EQ(test::Rows(db(), sql, {{":o", orderNo}}), (QStringList{"4", "5"}));
        press(bill, number, &TFrmQryBill::BtChong);
        EXPECT_EQ(test::Rows(db(), sql, {{":o", orderNo}}), (QStringList{"0", "0"}));
    }
}

// Two returns, of 3 and 2, answer one source line of 10. Once the first is reversed the line's
// figures must be those of the second alone, so neither clearing them nor leaving them at 5 would
// pass.
TEST_F(GoodsBillPostingTest, AReversedReturnTakesBackItsOwnShareOfTheSourceLineOnly)
{
    for (const auto& [source, ret, sourceLines, link] :
         {std::tuple{K::Sale, K::SalesReturn, "DetailGsO", "OutLineId"},
          std::tuple{K::Purchase, K::PurchaseReturn, "DetailGsIn", "InLineId"}}) {
        SCOPED_TRACE(type(ret).Item.toStdString());
        const QString sourceNo = test::SaveBill(db(), {source, {{"G1", 10, 10}}}, false);
        // The source bill has a single line, so this Id is the one both returns point to.
        const QVariant line = db().scalar(QStringLiteral("SELECT Id FROM %1 WHERE BillNo = :b").arg(sourceLines),
                                          {{":b", sourceNo}});
        test::FixtureBill first{ret, {{"G1", 3, 10, "S1", line}}};
        first.source = sourceNo;
        test::FixtureBill second{ret, {{"G1", 2, 10, "S1", line}}};
        second.source = sourceNo;
        const QString firstNo = test::SaveBill(db(), first, false);
        const QString secondNo = test::SaveBill(db(), second, false);
        const QString figures =
            QStringLiteral("SELECT BackQty, BackSum, BCostsum FROM %1 WHERE Id = :l").arg(sourceLines);
        // The columns stand in the order of the figures they are compared with: Quantity against
        // BackQty, Sums against BackSum, CostSum against BCostsum.
        const QStringList secondAlone = test::Rows(db(), QStringLiteral("SELECT Quantity, Sums, CostSum FROM %1 "
                                                                        "WHERE BillNo = :b")
                                                             .arg(type(ret).DetailTable),
                                                   {{":b", secondNo}});
        EXPECT_EQ(press(ret, firstNo, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});
        EXPECT_EQ(test::Rows(db(), figures, {{":l", line}}), secondAlone);
        // The copy answers the same line, so the returns of the line still add up to its figure.
        EXPECT_EQ(test::Rows(db(), QStringLiteral("SELECT SUM(Quantity) FROM %1 WHERE %2 = :l")
                                       .arg(type(ret).DetailTable, QString::fromLatin1(link)),
                             {{":l", line}}),
                  QStringList{"2"});
    }
}

// The money ledger is corrected even though the goods ledger has nothing to correct, so the two
// must not hang on the same condition.
TEST_F(GoodsBillPostingTest, ABillWhoseStockNeverMovedIsReversedWithoutTouchingStock)
{
    const QStringList opening = test::StockRows(db());
    const QString number = test::SaveBill(db(), test::TwoLineBill(K::Sale), true);
    // Read after the save, so the drop of 54 expected at the end is the reversal's doing alone.
    const double owes = owed("C1");
    EXPECT_EQ(press(K::Sale, number, &TFrmQryBill::BtChong), QStringList{"红冲成功!"});
    const QString copy = field("GoodsOut", number, "ChongNo");
    EXPECT_EQ(field("GoodsOut", copy, "ChongNo"), number);
    // The copy takes over the unposted state; marked 1, it would claim a stock movement that has
    // no ledger rows.
    EXPECT_EQ(field("GoodsOut", copy, "IsRk"), QStringLiteral("0"));
    EXPECT_EQ(test::StockRows(db()), opening);
    // Counts the whole table, not just the two bills, which works because no other bill is posted
    // in this test.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM GsInOutDlt").toInt(), 0);
    EXPECT_EQ(fundRows(copy).size(), 1);
    EXPECT_NEAR(owed("C1"), owes - 54, 1e-9);
}
