// The read-only bill view: every opening window's set over each kind it opens (the window that
// comes up, the one bill with its lines and footer sums, and the buttons its options leave), the
// receipt, payment and bank paths, kinds that open nothing, a refused browse right, the unsaved
// question of a window in the middle of a bill, and footers of the bill loaded, not of one before.

#include "bills/base/MyEdit.h"
#include "bills/base/uMDIBaseBill.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "framework/bases/uMDIBase.h"
#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "library/grids/DBSumList.h"
#include "money/other/uMDIBaseOther.h"
#include "money/other/uOtherBank.h"
#include "money/uBaseFund.h"
#include "stock/production/uBillComb.h"
#include "tests/support/BillButtons.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using framework::ReadOnlyOptions;
using ledgers::OpeningWindow;

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A goods bill has the lines G1 3 × 2 and G2 4 × 2.5, the assembly bill one more out-line, an
// item-line money bill the items 10 and 15, a receipt or payment one allocation of 16.
constexpr double GoodsQuantity = 7;
// The items 10 and 15 of a bill at scale 1. The 7 above is the quantity 3 + 4 of the two goods
// lines.
constexpr double ItemTotal = 25;

// Builds a full bill number from a prefix: "JH" and 2 give JH24031500002. The opener reads the
// kind from the number, and one digit for n keeps the length equal.
QString numberOf(const QString& kind, int n = 1)
{
    return kind + QStringLiteral("2403150000") + QString::number(n);
}

// Fixture with one stored bill of each kind and a real main window. Tests open a bill by its
// number, take the active window and read it through shown(), which hides the differences between
// the families of bill windows.
class ReadOnlyBillViewTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        db().execute(QStringLiteral("INSERT INTO Goods (Id, Name) VALUES ('G1', '螺丝'), ('G2', '螺母')"));
        db().execute(QStringLiteral("INSERT INTO Storage (Id, Name) VALUES ('S1', '一号仓'), ('S2', '二号仓')"));
        db().execute(QStringLiteral("INSERT INTO Client (Id, Name, IsClient, IsSupplier) VALUES ('K1', '华东五金', 1, 1)"));
        db().execute(QStringLiteral("INSERT INTO Operationer (Id, Name) VALUES ('Y1', '王五')"));
        db().execute(QStringLiteral("INSERT INTO AccountSet (Id, BalanceSum) VALUES ('现金', 100), ('银行', 100)"));
        // Driven by the program's own list of kinds, so a new kind gets a bill here too; its lines
        // need an entry in the table of storeBill().
        for (const ledgers::BillKind& k : ledgers::BillKinds()) storeBill(k, 1);
        // Ten times the amounts of bill 1, so quantity 70 against 7 and items 250 against 25. A
        // footer left from the bill shown before cannot be taken for the right one.
        storeBill(*ledgers::FindBillKind("JH"), 2, 10);
        storeBill(*ledgers::FindBillKind("FY"), 2, 10);
        // Header rows alone. They exist so that the test of kinds that open nothing fails to open
        // for the kind's sake, not for want of a bill.
        for (const char* kind : {"JA", "JC"})
            insert("GoodstzAcct", {{"FundBillNo", numberOf(QString::fromLatin1(kind))}, {"Dates", "2024-03-15"}});
        main.MarkSessionStarted();
        main.resize(1100, 800);
        main.show();
    }
    // Also called inside tests to start a case afresh. It touches windows alone; the stored bills
    // stay.
    void TearDown() override
    {
        // State 0 comes before the closing, since a window in the middle of a bill would ask about
        // unsaved data and find no answer queued.
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<framework::TMDIBase*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        // Lets the events left by the closing run before the next window is opened or the main
        // window goes away.
        QCoreApplication::processEvents();
    }

    // Inserts those of the given values for which the table has a column and drops the rest, so
    // one list of values serves tables of different shape. A misspelt column name is dropped in
    // the same silent way.
    void insert(const QString& table, const QList<std::pair<const char*, QVariant>>& values)
    {
        QSet<QString> known;
        // Compared in lower case, as column names are in SQL.
        for (const db::ColumnInfo& c : db().columns(table)) known.insert(c.name.toLower());
        QStringList names, marks;
        db::Params params;
        for (const auto& [name, value] : values) {
            if (!known.contains(QString::fromLatin1(name).toLower())) continue;
            names << QString::fromLatin1(name);
            marks << u':' + QString::fromLatin1(name);
            params.append({u':' + QString::fromLatin1(name), value});
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), params);
    }
    // Bill n of a kind with its lines; `scale` multiplies the quantities and amounts.
    void storeBill(const ledgers::BillKind& k, int n, double scale = 1)
    {
        // The adjustments keep their direction in tztype. For other prefixes the lookup gives an
        // empty string, which is stored just where the table has such a column.
        static const QHash<QString, QString> tzTypes = {{"GA", "应收款增加"}, {"GC", "应收款减少"},
                                                        {"PA", "应付款增加"}, {"PC", "应付款减少"}};
        // Line tables by prefix. ZC has two, one for each side of the assembly. A prefix without
        // an entry, such as YH, gets a header and no lines.
        static const QHash<QString, QStringList> lineTables = {
            {"PD", {"DetailGsC"}},        {"TJ", {"DetailChgPrice"}},  {"JH", {"DetailGsIn"}},   {"JT", {"DetailGsInT"}},
            {"DB", {"DetailGsM"}},        {"QJ", {"DetailOtherIn"}},   {"QC", {"DetailOtherOut"}},
            {"XS", {"DetailGsO"}},        {"XT", {"DetailGsOutT"}},    {"LC", {"DetailMatOut"}}, {"LR", {"DetailMatIn"}},
            {"CR", {"DetailProdIn"}},     {"XD", {"DetailOutOrder"}},  {"JD", {"DetailInOrder"}},
            {"ZC", {"DetailComb2", "DetailComb1"}}, {"SK", {"DetailGet"}}, {"FK", {"DetailPay"}},
            {"FY", {"DetailFare"}},       {"QS", {"DetailIncome"}},    {"QZ", {"DetailOutcome"}}, {"GA", {"DetailtzAcct"}},
            {"GC", {"DetailtzAcct"}},     {"PA", {"DetailtzAcct"}},    {"PC", {"DetailtzAcct"}}};
        const QString number = numberOf(k.prefix, n);
        const bool money = k.family != ledgers::BillFamily::Goods;
        // The union of the header columns of all families; insert() keeps what the table knows.
        // Sums 500 is the amount the bank transfer shows, PaySum 16 that of a receipt or payment.
        insert(k.masterTable, {{money ? "FundBillNo" : "BillNo", number}, {"Dates", "2024-03-15"},
                               {"Supplier", "K1"}, {"Client", "K1"}, {"Operationer", "Y1"}, {"Clerk", "Y1"},
                               {"Operator", "张三"}, {"tztype", tzTypes.value(k.prefix)}, {"FareSum", ItemTotal * scale},
                               {"PaySum", 16 * scale}, {"Sums", 500 * scale}, {"AccountNo1", "现金"},
                               {"AccountNo2", "银行"}, {"TotalSum", 16 * scale}});
        for (const QString& table : lineTables.value(k.prefix)) {
            if (k.family == ledgers::BillFamily::Receipt) {
                // One allocation, in full, against the stored sale XS, whose own lines come to the
                // same 16.
                insert(table, {{"FundBillNo", number}, {"BillNo", numberOf("XS")}, {"Dates", "2024-03-15"},
                               {"TotalSum", 16}, {"NotPay", 16}, {"ThisPay", 16 * scale}});
            } else if (k.family == ledgers::BillFamily::Items) {
                // Two items, 10 + 15 = 25 at scale 1 and 100 + 150 = 250 at scale 10.
                for (const auto& [index, sum] : {std::pair{1, 10.0}, std::pair{2, 15.0}})
                    insert(table, {{"FundBillNo", number}, {"ItemIndex", index}, {"FareId", "x"}, {"ItemSum", sum * scale}});
            } else {
                const bool outLines = table == u"DetailComb1";
                // 3 × 2 + 4 × 2.5 = 16 with quantity 7. The scale goes to quantity and sum but not
                // to the price, so the line stays consistent.
                for (const auto& [index, goods, qty, price] :
                     {std::tuple{1, "G1", 3.0, 2.0}, std::tuple{2, "G2", 4.0, 2.5}}) {
                    // The second table of the assembly gets the first goods alone, which makes 2 +
                    // 1 = 3 lines for ZC.
                    if (outLines && index == 2) continue;
                    insert(table, {{"BillNo", number}, {"ItemIndex", index}, {"GoodsId", goods}, {"StorageNo", "S1"},
                                   {"StorageNo1", "S1"}, {"StorageNo2", "S2"}, {"Quantity", qty * scale},
                                   {"Price", price}, {"Sums", qty * price * scale}});
                }
            }
        }
    }

    QWidget* active() const
    {
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    int windowCount() const { return int(main.MdiArea->subWindowList().size()); }

    // The bill shown: its number, its line count and the footer sum of its lines.
    struct Shown {
        QString number;
        int lines = 0;
        double footer = 0;
    };
    // Finds the family by trying the window classes in turn, because number, lines and footer sit
    // in different members. The window given must belong to one of the three families; the last
    // cast is used without a check.
    static Shown shown(framework::TMDIBase* w)
    {
        if (auto* goods = dynamic_cast<bills::TMDIBaseBill*>(w)) {
            int lines = goods->AdoqBillDlt.isActive() ? goods->AdoqBillDlt.recordCount() : 0;
            // The assembly window has a second set of lines. They count as lines, but the footer
            // read below is that of the two-line table: 7 and not 7 + 3.
            if (auto* comb = dynamic_cast<stock::TFrmBillComb*>(w)) lines += comb->AdoqBillDlt1.recordCount();
            return {goods->EditNo->text(), lines, w->DBSumList1->SumValue(QStringLiteral("Quantity"))};
        }
        if (auto* fund = dynamic_cast<money::TMDIBaseFund*>(w))
            return {fund->EditNo->text(), int(fund->GridRows().size()), w->DBSumList1->SumValue(QStringLiteral("ThisPay"))};
        auto* other = dynamic_cast<money::TFrmBaseOther*>(w);
        return {other->EditNo->text(), int(other->Lines().size()), w->DBSumList1->SumValue(QStringLiteral("ItemSum"))};
    }

    // Built after the base classes, so the session and its database exist before the main window.
    core::TFrmMain main;
    test::DialogScript script;
};

struct OpeningCase {
    OpeningWindow window;
    // Prefixes separated by a single blank; split() would make an empty kind of a doubled one.
    const char* kinds;
    const char* buttons; // as test::BillButtons shows them
};

} // namespace

TEST_F(ReadOnlyBillViewTest, EachOpeningWindowOpensItsKindsWithItsOptions)
{
    using W = OpeningWindow;
    // A window stands twice where its options depend on the kind. GetNot opens XS with "caedxNP"
    // but GA with "caedxNp".
    const OpeningCase cases[] = {
        {W::QryBill, "PD TJ JH JT DB QJ QC XS XT LC LR CR XD JD", "CAEDXNP"},
        {W::StockDlt, "PD TJ JH JT DB QJ QC XS XT LC LR CR", "caedxNP"},
        {W::GetNot, "XS XT", "caedxNP"},
        {W::GetNot, "GA GC", "caedxNp"},
        {W::PayNot, "JH JT", "caedxNP"},
        {W::PayNot, "PA PC", "caedxNp"},
        {W::BankDlt, "SK", "caedxNP"},
        {W::BankDlt, "FK FY QS QZ", "caedxNp"},
        {W::ClientAcct, "SK XS XT FK JH JT", "caedxNP"},
        {W::ClientAcct, "FY QS QZ", "caedxNp"},
        {W::GetClientDlt, "SK XS XT", "caedXnp"},
        {W::GetClientDlt, "FY QS QZ", "caedxNp"},
        {W::PaySupplierDlt, "FK JH JT", "caedXnp"},
        {W::PaySupplierDlt, "FY QS QZ", "caedxNp"},
        {W::MonGainDlt, "PD XS XT QJ QC DB QS QZ FY CR TJ GA GC PA PC", "CaedxNP"},
        {W::MonGainDlt, "LR LC", "caedxNP"},
        {W::OutGainStatDlt, "PD XS XT QJ QC DB LR LC", "caEdxNP"},
        {W::OutGainStatDlt, "QS QZ FY", "CaEdxNP"},
        {W::CombGoods, "ZC", "CAEDXNp"},
        {W::OutOrderBill, "XD", "CaedxNP"},
        {W::MatOutDept, "LC", "CaedxNP"},
        {W::LineQuery, "JH", "caedxNP"},
        {W::LineQuery, "QS", "caedxNP"},
    };
    for (const OpeningCase& c : cases) {
        for (const QString& kind : QString::fromLatin1(c.kinds).split(u' ')) {
            // Buttons an opening disabled stay so while the window is open: each case starts afresh.
            TearDown();
            SCOPED_TRACE(QStringLiteral("opening %1, kind %2").arg(int(c.window)).arg(kind).toStdString());
            const ledgers::BillKind* k = ledgers::FindBillKind(kind);
            ASSERT_TRUE(k);
            // A line query has no set of its own and is told its kinds by the caller; the other
            // windows bring theirs, so the list stays empty for them.
            const framework::BillOpening opening =
                ledgers::OpeningOf(c.window, c.window == W::LineQuery ? QStringList{kind} : QStringList{});
            const QString number = numberOf(kind);
            ledgers::ShowBillReadOnly(number, opening);
            auto* w = dynamic_cast<framework::TMDIBase*>(active());
            ASSERT_TRUE(w);
            // The class name comes with its namespace, such as bills::TFrmBillIn; the part after
            // the last colon is compared with the name in the kind's entry.
            EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()).section(u':', -1), k->window);
            EXPECT_EQ(w->State, 0);
            const Shown s = shown(w);
            EXPECT_EQ(s.number, number);
            const bool items = k->family == ledgers::BillFamily::Items;
            const bool receipt = k->family == ledgers::BillFamily::Receipt;
            // One allocation for a receipt or payment, three lines for the assembly, two for the
            // rest.
            EXPECT_EQ(s.lines, receipt ? 1 : kind == u"ZC" ? 3 : 2);
            EXPECT_DOUBLE_EQ(s.footer, items ? ItemTotal : receipt ? 16 : GoodsQuantity);
            EXPECT_EQ(test::BillButtons(w), QString::fromLatin1(c.buttons));
        }
    }
}

TEST_F(ReadOnlyBillViewTest, TheBankTransferShowsItsHeaderWithNothingToAddDeleteOrSave)
{
    // Tested apart from the table above because the transfer has neither lines nor a footer for
    // shown() to read.
    ledgers::ShowBillReadOnly(numberOf("YH"), ledgers::OpeningOf(OpeningWindow::BankDlt));
    auto* w = dynamic_cast<money::TFrmOtherBank*>(active());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EditNo->text(), numberOf("YH"));
    EXPECT_EQ(w->EditSum->text(), "500");
    EXPECT_EQ(w->EditAccount1->text(), QStringLiteral("现金"));
    EXPECT_EQ(w->EditAccount2->text(), QStringLiteral("银行"));
    EXPECT_EQ(w->EditClerk->text(), QStringLiteral("王五"));
    for (QWidget* b : std::initializer_list<QWidget*>{w->BtAdd, w->BtDelete, w->BtSave}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w->Panel2->isEnabled()) << "the stored transfer is shown, not typed";
}

TEST_F(ReadOnlyBillViewTest, ATransferBeingTypedIsLeftOnlyWhenTheUserSaysSo)
{
    auto* w = core::ShowMdiChild<money::TFrmOtherBank>();
    ASSERT_EQ(w->State, 1);
    // Differs from the stored 500, so the field tells which of the two transfers is on screen.
    w->EditSum->setText("70");
    script.answer(QMessageBox::No);
    // The window of this class is already open and is used again, so the question comes from it.
    // With No the typed 70 and State 1 both stay.
    ledgers::ShowBillReadOnly(numberOf("YH"), ledgers::OpeningOf(OpeningWindow::BankDlt));
    EXPECT_EQ(w->EditSum->text(), "70");
    EXPECT_EQ(w->State, 1);
    script.answer(QMessageBox::Yes);
    ledgers::ShowBillReadOnly(numberOf("YH"), ledgers::OpeningOf(OpeningWindow::BankDlt));
    EXPECT_EQ(w->EditSum->text(), "500");
    // The script was not cleared, so both openings count: each asked once.
    EXPECT_EQ(script.texts(), (QStringList{"数据未存盘，是否继续？", "数据未存盘，是否继续？"}));
}

TEST_F(ReadOnlyBillViewTest, KindsOutsideTheOpenersSetOpenNothing)
{
    // Numbers that lead nowhere: a prefix outside the opener's set, JC and ZC even when a line
    // query names them, a prefix in lower case although JH belongs to the set, and an empty
    // number.
    const struct {
        const char* number;
        framework::BillOpening opening;
    } cases[] = {
        {"JA24031500001", ledgers::OpeningOf(OpeningWindow::QryBill)},
        {"JC24031500001", ledgers::OpeningOf(OpeningWindow::LineQuery, {"JC"})},
        {"jh24031500001", ledgers::OpeningOf(OpeningWindow::QryBill)},
        {"SK24031500001", ledgers::OpeningOf(OpeningWindow::StockDlt)},
        {"ZC24031500001", ledgers::OpeningOf(OpeningWindow::QryBill)},
        {"ZC24031500001", ledgers::OpeningOf(OpeningWindow::LineQuery, {"JH", "ZC"})},
        {"", ledgers::OpeningOf(OpeningWindow::LineQuery, {"JH"})},
    };
    for (const auto& c : cases) {
        ledgers::ShowBillReadOnly(QString::fromLatin1(c.number), c.opening);
        EXPECT_EQ(windowCount(), 0) << c.number;
    }
    // The opener stays silent as well: a number it does not serve causes no message.
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ReadOnlyBillViewTest, ARefusedBrowseRightShowsItsMessageAndOpensNothing)
{
    // The right belongs to the module of the window that would open, here that of the expense
    // bill.
    db().execute("UPDATE UserModule SET RBrow = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = 'FrmOtherFare'");
    script.answer(QMessageBox::Ok);
    ledgers::ShowBillReadOnly(numberOf("FY"), ledgers::OpeningOf(OpeningWindow::LineQuery, {"FY"}));
    EXPECT_EQ(script.texts(), QStringList{"对不起,你没有查询权限!"});
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(ReadOnlyBillViewTest, TheFootersAreThoseOfTheBillLoadedNotOfOneBefore)
{
    for (const char* kind : {"FY", "JH"}) {
        SCOPED_TRACE(kind);
        // Closes the window of the pass before, so that the count of one window below belongs to
        // this kind.
        TearDown();
        const framework::BillOpening opening = ledgers::OpeningOf(OpeningWindow::LineQuery, {kind});
        // The tenfold bill goes first. If its sums were kept, the footer would read 70 or 250, or
        // 77 and 275 if they were added up.
        ledgers::ShowBillReadOnly(numberOf(kind, 2), opening);
        ledgers::ShowBillReadOnly(numberOf(kind, 1), opening);
        EXPECT_EQ(windowCount(), 1) << "the window is reused";
        const Shown s = shown(dynamic_cast<framework::TMDIBase*>(active()));
        EXPECT_EQ(s.number, numberOf(kind, 1));
        EXPECT_DOUBLE_EQ(s.footer, QString::fromLatin1(kind) == u"JH" ? GoodsQuantity : ItemTotal);
    }
    // The last pass was JH and its window is still open, because the clearing stands at the start
    // of a pass.
    auto* bill = dynamic_cast<bills::TMDIBaseBill*>(main.MdiArea->subWindowList().first()->widget());
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->Edit1->text(), "7");
    // The sum of the bill's lines, 3 × 2 + 4 × 2.5.
    EXPECT_EQ(bill->Edit2->text(), "16");
}

TEST_F(ReadOnlyBillViewTest, ABillUnderWayIsLeftOnlyWhenTheUserSaysSo)
{
    const framework::BillOpening opening = ledgers::OpeningOf(OpeningWindow::LineQuery, {"JH"});
    auto* w = core::ShowMdiChild<bills::TFrmBillIn>();
    // Starts a new bill, which sets State to 1 and makes the window ask before it is left.
    w->BtAddClick();
    w->AdoqBillDlt.append();
    w->AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).setAsString(QStringLiteral("G2"));
    w->AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).setAsFloat(9);
    // Posts the line to the window's own dataset. It is not stored in the database, as the count
    // at the end of the test shows.
    w->AdoqBillDlt.post();
    // Kept to prove that No leaves the very bill being typed, number included.
    const QString typed = w->EditNo->text();

    script.answer(QMessageBox::No);
    ledgers::ShowBillReadOnly(numberOf("JH"), opening);
    EXPECT_EQ(script.texts(), QStringList{"数据未存盘，是否继续？"});
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->EditNo->text(), typed);
    EXPECT_EQ(w->ScreenLines().size(), 1);
    EXPECT_TRUE(w->BtSave->isEnabled());

    script.clear();
    script.answer(QMessageBox::Yes);
    ledgers::ShowBillReadOnly(numberOf("JH"), opening);
    EXPECT_EQ(script.texts(), QStringList{"数据未存盘，是否继续？"});
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), numberOf("JH"));
    // The two lines of the stored bill have replaced the one that was typed.
    EXPECT_EQ(w->ScreenLines().size(), 2);
    // The two receipts are JH 1 and JH 2 from SetUp; a third would be the draft.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM GoodsIn").toInt(), 2) << "nothing of the bill under way was saved";
}

TEST_F(ReadOnlyBillViewTest, AMoneyBillUnderWayIsLeftOnlyWhenTheUserSaysSo)
{
    const framework::BillOpening opening = ledgers::OpeningOf(OpeningWindow::LineQuery, {"FY"});
    // Bill 2 is opened first to bring up the window; the new bill is then begun in it, so the
    // later question comes from a window already used for viewing.
    ledgers::ShowBillReadOnly(numberOf("FY", 2), opening);
    auto* w = dynamic_cast<money::TFrmBaseOther*>(active());
    ASSERT_TRUE(w);
    w->BtAddClick();
    // A single draft line, while the stored bill has two, so the line count after No shows which
    // bill is there.
    w->SetLines({money::OtherLine{QStringLiteral("x"), QStringLiteral("草稿"), 7}});

    script.answer(QMessageBox::No);
    ledgers::ShowBillReadOnly(numberOf("FY"), opening);
    EXPECT_EQ(w->State, 1);
    EXPECT_EQ(w->Lines().size(), 1);
    script.answer(QMessageBox::Yes);
    ledgers::ShowBillReadOnly(numberOf("FY"), opening);
    EXPECT_EQ(w->State, 0);
    EXPECT_EQ(w->EditNo->text(), numberOf("FY"));
    // One question for each of the two openings; the first opening of all, with nothing under way,
    // asked none.
    EXPECT_EQ(script.texts(), (QStringList{"数据未存盘，是否继续？", "数据未存盘，是否继续？"}));
}
