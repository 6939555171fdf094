// The eleven bill-list condition dialogs as one table: each member filled as a user fills it
// (typing, picking, the audit state) and its condition run over its master table, against the
// bills it must find. A bill number is found inside the text, a money bill's number only whole; a
// partner typed over a pick forgets the pick while a storage keeps it; the bank dialog matches a
// clerk's name; the income dialog's period follows the clock; quotes and wildcards are text.

#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "ledgers/browsers/uBillListCond.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using ledgers::ListField;
using ledgers::TFrmBillListCond;

namespace {

// SetUp fills the master tables with a few bills that differ in every field a dialog can ask
// about. The test then opens one dialog per case, lets the case fill it in, confirms it and passes
// the dialog to found, which runs its condition as real SQL. What is compared is the bills found,
// not the wording of the condition, so that wording can change freely as long as its meaning
// holds.
class BillListCondTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallBrowserBooks(db());
        // Three bills of each goods kind (two in March, one in February) and of each money kind.
        const char* goods[][3] = {{"GoodsOut", "DetailGsO", "Client"},       {"GoodsIn", "DetailGsIn", "Supplier"},
                                  {"GoodsOutOrder", "DetailOutOrder", "Client"}, {"GoodsInOrder", "DetailInOrder", "Supplier"},
                                  {"GoodsOtherIn", "DetailOtherIn", ""}};
        // Master table, line table and the column that names the partner. Other receipts have no
        // partner, so the last entry leaves the column empty and addGoodsBill writes a clerk
        // instead.
        for (const auto& g : goods) {
            const QString master = QString::fromLatin1(g[0]);
            const QString partner = QString::fromLatin1(g[2]);
            // The first two bills differ in partner, salesman, department, state and storage, so
            // one condition is enough to tell them apart. The third repeats the first in
            // everything but number and date, so only the period keeps it out.
            addGoodsBill(master, g[1], partner, "XD240310001", "2024-03-10", "C1", "Y1", "D1", "已审核", "S1");
            addGoodsBill(master, g[1], partner, "XD240312002", "2024-03-12", "O'Neil%", "Y2", "D2", "未审核", "S2");
            addGoodsBill(master, g[1], partner, "XD240210003", "2024-02-10", "C1", "Y1", "D1", "已审核", "S1");
        }
        db().execute(QStringLiteral("INSERT INTO GoodsMove (BillNo, Dates, Clerk, CheckStr) VALUES "
                                    "('DB240310001', '2024-03-10', 'Y1', '已审核'), ('DB240312002', '2024-03-12', 'Y2', '未审核')"));
        // The two transfers run in opposite directions between the same storages. A condition that
        // mixed up the sending and the receiving side would find the wrong one.
        db().execute(QStringLiteral("INSERT INTO DetailGsM (BillNo, GoodsId, StorageNo1, StorageNo2) VALUES "
                                    "('DB240310001', 'G1', 'S1', 'S2'), ('DB240312002', 'G1', 'S2', 'S1')"));
        for (const char* master : {"GoodsGet", "GoodsPay", "GoodsFare", "GoodsIncome"}) {
            // Only the payments name a supplier; the other three tables have a client column.
            const QString partner = QString::fromLatin1(master) == u"GoodsPay" ? QStringLiteral("Supplier")
                                                                                : QStringLiteral("Client");
            db().execute(QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, %2, Clerk, CheckStr) VALUES "
                                        "('SK240310001', '2024-03-10', 'C1', 'Y1', '已审核'), "
                                        "('SK240312002', '2024-03-12', 'C2', 'Y2', '未审核')")
                             .arg(QString::fromLatin1(master), partner));
        }
        // The income dialog is tested with the period it sets itself, so one bill has to carry
        // today's date. The two bills of March 2024 in the same table show that the period is
        // applied.
        db().execute(QStringLiteral("INSERT INTO GoodsIncome (FundBillNo, Dates, Clerk) VALUES ('SR-TODAY', :d, 'Y1')"),
                     {{":d", QDate::currentDate().toString(Qt::ISODate)}});
        // The accounts are swapped between the two bills for the same reason as the storages of
        // the transfers.
        db().execute(QStringLiteral("INSERT INTO GoodsBank (FundBillNo, Dates, AccountNo1, AccountNo2, Clerk, CheckStr) VALUES "
                                    "('ZZ240310001', '2024-03-10', '现金', '银行', 'Y1', '已审核'), "
                                    "('ZZ240312002', '2024-03-12', '银行', '现金', 'Y2', '未审核')"));
    }

    // Writes one master row and one line. The values are bound as parameters, which a partner such
    // as O'Neil% needs because of its quote; only table and column names are put into the SQL
    // text.
    void addGoodsBill(const QString& master, const char* detail, const QString& partner, const char* no,
                      const char* date, const char* who, const char* salesman, const char* dept, const char* state,
                      const char* storage)
    {
        const bool traded = !partner.isEmpty();
        // One statement serves both shapes of master. With a partner column it stores who, and
        // without one it stores the salesman in Clerk.
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, Dates, %2, Department, CheckStr) VALUES (:n, :d, :p, :dept, :s)")
                         .arg(master, traded ? partner : QStringLiteral("Clerk")),
                     {{":n", QString::fromLatin1(no)},
                      {":d", QString::fromLatin1(date)},
                      {":p", traded ? QString::fromUtf8(who) : QString::fromLatin1(salesman)},
                      {":dept", QString::fromLatin1(dept)},
                      {":s", QString::fromUtf8(state)}});
        // The salesman has a column of his own only where the partner column was filled; otherwise
        // he has already been stored as the clerk.
        if (traded)
            db().execute(QStringLiteral("UPDATE %1 SET Operationer = :o WHERE BillNo = :n").arg(master),
                         {{":o", QString::fromLatin1(salesman)}, {":n", QString::fromLatin1(no)}});
        // Order lines have no storage, so both the column and its parameter are left out for
        // tables whose name ends in Order.
        const bool order = master.endsWith(u"Order");
        db().execute(QStringLiteral("INSERT INTO %1 (BillNo, GoodsId%2) VALUES (:n, 'G1'%3)")
                         .arg(QString::fromLatin1(detail), order ? QString() : QStringLiteral(", StorageNo"),
                              order ? QString() : QStringLiteral(", :st")),
                     order ? db::Params{{":n", QString::fromLatin1(no)}}
                           : db::Params{{":n", QString::fromLatin1(no)}, {":st", QString::fromLatin1(storage)}});
    }

    // The dialog's condition over `source` (aliased a); the keys found, in order.
    QStringList found(const TFrmBillListCond& d, const QString& source, const QString& key)
    {
        // The source is wrapped as a subquery named a. That lets the condition refer to columns
        // the source works out itself, such as the clerk's name of a bank transfer, in the same
        // way as to stored ones.
        QString sql = QStringLiteral("SELECT a.%1 FROM (%2) a").arg(key, source);
        db::Params params;
        db::Condition::appendWhere(&sql, &params, d.WhereText);
        QStringList out;
        // Sorted by the key, so the result can be compared with a fixed list. An empty list means
        // that no bill matched.
        for (const QString& row : test::Rows(db(), sql + QStringLiteral(" ORDER BY a.%1").arg(key), params)) out << row;
        return out;
    }

public:
    // Prepares the reply to the next picker of this type, so it has to be called before the button
    // that opens the picker is clicked. The lambda keeps only the two pointers, so the texts must
    // outlive it, as string literals do. It is public because the case functions reach it through
    // a reference to the fixture.
    template <typename Picker> void answerPick(const char* id, const char* name)
    {
        script.dialog<Picker>([id, name](Picker& p) {
            p.SelectedId = QString::fromUtf8(id);
            p.SelectedName = QString::fromUtf8(name);
        });
    }

protected:
    test::DialogScript script;
};

using T = BillListCondTest;
using D = TFrmBillListCond;

// One row of the table: how to make the dialog, where its bills are, what the user enters and
// which keys must come out, in ascending order.
struct Case {
    const char* what;
    // A function rather than a dialog, so that each case gets a new one when its turn comes and
    // nothing picked or typed carries over.
    std::function<std::unique_ptr<D>()> make;
    const char* source;  // the master as its browser selects it
    const char* lines;   // the opener's line table ("" for none)
    // Left empty when the dialog is confirmed just as it opens.
    std::function<void(T&, D&)> fill;
    QStringList keys;
    // When set, the dates that the dialog filled in are kept.
    bool clock = false;  // the dialog's own period, not March
};

// Wraps the making of one dialog type behind the common base, so that different dialogs fit into
// the same table.
template <typename Dialog> std::function<std::unique_ptr<D>()> make()
{
    return [] { return std::make_unique<Dialog>(); };
}

// Enters the text as key strokes at the end of what is already there. Qt reports such edits
// through textEdited, which setText does not raise, so this is the way to act as a user typing
// over a picked name.
void type(QLineEdit* edit, const char* text)
{
    edit->end(false);
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

} // namespace

TEST_F(BillListCondTest, EachMemberFindsTheBillsItsFieldsDescribe)
{
    const char* out = "SELECT * FROM GoodsOut";
    const char* in = "SELECT * FROM GoodsIn";
    // The clerk's name is joined in because this dialog compares names, not codes. A clerk without
    // a matching record gets an empty name instead of NULL.
    const char* bank = "SELECT b.*, COALESCE(o.Name, '') AS ClerkName FROM GoodsBank b LEFT JOIN Operationer o ON o.Id = b.Clerk";
    // The February bill is missing here because the cases run over March unless they change the
    // dates.
    const QStringList both = {"XD240310001", "XD240312002"};
    const QStringList first = {"XD240310001"};
    const QStringList second = {"XD240312002"};
    using namespace ledgers;
    const Case cases[] = {
        {"nothing filled: the period's bills", make<TFrmOutCondDlt1>(), out, "DetailGsO", {}, both},
        {"from February", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.DateFrom->setDate(QDate(2024, 2, 1)); }, {"XD240210003", "XD240310001", "XD240312002"}},
        {"a bill number found inside the text", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.EditBillNo->setText("0312"); }, second},
        {"a percent sign in the bill number is text", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.EditBillNo->setText("%"); }, {}},
        {"a client with a quote and a percent sign typed", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.EditClient->setText("O'Neil%"); }, second},
        {"a client picked", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T& t, D& d) {
             // The name is only shown; the bill is found by the code C1, which is what its Client
             // column holds.
             t.answerPick<framework::TFrmFindClient>("C1", "客户甲");
             d.Button(ListField::Client)->click();
         },
         first},
        {"a client picked, then typed over: the pick goes", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T& t, D& d) {
             // The edit ends up as "客户甲x", which matches no client. If the picked C1 were still in
             // force, the first bill would be found, so an empty result proves that the pick is
             // gone.
             t.answerPick<framework::TFrmFindClient>("C1", "客户甲");
             d.Button(ListField::Client)->click();
             type(d.EditClient, "x");
         },
         {}},
        {"a salesman picked, then typed over: the pick goes", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T& t, D& d) {
             // The same check for the salesman: a pick that survived would find the first bill
             // through Y1.
             t.answerPick<framework::TFrmFindOperationer>("Y1", "王五");
             d.Button(ListField::Salesman)->click();
             type(d.EditOperationer, "x");
         },
         {}},
        {"a salesman code typed", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.EditOperationer->setText("y2"); }, second},
        {"a storage picked finds the bills with a line in it", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T& t, D& d) {
             // The storage stands on the bill's lines, not on its master row, so this condition
             // depends on the line table given with the case.
             t.answerPick<framework::TFrmFindStorage>("S2", "二号仓");
             d.Button(ListField::Storage)->click();
         },
         second},
        {"a storage picked keeps its pick after typing", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T& t, D& d) {
             // The opposite of the client. The text no longer names a storage, yet S2 stays in
             // force and the second bill is still found.
             t.answerPick<framework::TFrmFindStorage>("S2", "二号仓");
             d.Button(ListField::Storage)->click();
             type(d.EditStorage, "x");
             // Shows that the key strokes did arrive, so the result is not simply that of an
             // untouched pick.
             EXPECT_EQ(d.EditStorage->text(), QStringLiteral("二号仓x"));
         },
         second},
        {"a storage code typed", make<TFrmOutCondDlt1>(), out, "DetailGsO",
         [](T&, D& d) { d.EditStorage->setText("S1"); }, first},
        {"a department", make<TFrmOutCondDlt1>(), out, "DetailGsO", [](T&, D& d) { d.EditDept->setText("D2"); },
         second},
        {"the unaudited only", make<TFrmOutCondDlt1>(), out, "DetailGsO", [](T&, D& d) { d.Chk2->setChecked(true); },
         second},
        {"the audited only", make<TFrmOutCondDlt1>(), out, "DetailGsO", [](T&, D& d) { d.Chk3->setChecked(true); },
         first},
        {"a purchase's supplier picked", make<TFrmInCondDlt1>(), in, "DetailGsIn",
         [](T& t, D& d) {
             // The purchases hold C1 in their Supplier column, so the supplier picker has to
             // answer with that code.
             t.answerPick<framework::TFrmFindSupplier>("C1", "客户甲");
             d.Button(ListField::Supplier)->click();
         },
         first},
        {"a purchase's storage and state together", make<TFrmInCondDlt1>(), in, "DetailGsIn",
         [](T&, D& d) {
             // The conditions add up. The March bill in S2 is unaudited and the audited one lies
             // in S1, so no bill meets both.
             d.EditStorage->setText("S2");
             d.Chk3->setChecked(true);
         },
         {}},
        {"a sales order's number", make<TFrmOutOrderCond1>(), "SELECT * FROM GoodsOutOrder", "",
         [](T&, D& d) { d.EditBillNo->setText("XD2403"); }, both},
        {"a purchase order's supplier typed", make<TFrmInOrderCond1>(), "SELECT * FROM GoodsInOrder", "",
         [](T&, D& d) { d.EditSupplier->setText("C1"); }, first},
        {"a transfer out of a storage", make<TFrmMoveCondDlt1>(), "SELECT * FROM GoodsMove", "DetailGsM",
         [](T&, D& d) { d.EditStorage1->setText("S2"); }, {"DB240312002"}},
        {"a transfer into a storage", make<TFrmMoveCondDlt1>(), "SELECT * FROM GoodsMove", "DetailGsM",
         [](T&, D& d) { d.EditStorage2->setText("S2"); }, {"DB240310001"}},
        {"a transfer's clerk picked keeps the pick after typing", make<TFrmMoveCondDlt1>(), "SELECT * FROM GoodsMove",
         "DetailGsM",
         [](T& t, D& d) {
             // The clerk of a transfer keeps his pick like a storage, unlike the salesman of a
             // sale.
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             d.Button(ListField::Clerk)->click();
             type(d.EditClerk, "x");
         },
         {"DB240312002"}},
        {"a stock bill's storage", make<TFrmStockCondDlt1>(), "SELECT * FROM GoodsOtherIn", "DetailOtherIn",
         [](T&, D& d) { d.EditStorage->setText("S2"); }, second},
        {"a receipt's number is found whole", make<TFrmGetCondDlt1>(), "SELECT * FROM GoodsGet", "",
         [](T&, D& d) { d.EditFundBillNo->setText("SK240310001"); }, {"SK240310001"}},
        {"a receipt's number only in part finds nothing", make<TFrmGetCondDlt1>(), "SELECT * FROM GoodsGet", "",
         [](T&, D& d) { d.EditFundBillNo->setText("SK2403"); }, {}},
        {"a receipt's client typed", make<TFrmGetCondDlt1>(), "SELECT * FROM GoodsGet", "",
         [](T&, D& d) { d.EditClient->setText("C2"); }, {"SK240312002"}},
        {"a payment's supplier and state", make<TFrmPayCondDlt1>(), "SELECT * FROM GoodsPay", "",
         [](T&, D& d) {
             // The payment to C1 is audited and the unaudited one goes to C2, so asking for both
             // finds nothing.
             d.EditSupplier->setText("C1");
             d.Chk2->setChecked(true);
         },
         {}},
        {"an expense's clerk typed", make<TFrmFareCondDlt1>(), "SELECT * FROM GoodsFare", "",
         [](T&, D& d) { d.EditOperationer->setText("Y1"); }, {"SK240310001"}},
        {"a bank transfer's clerk by name", make<TFrmBankCond>(), bank, "",
         [](T&, D& d) { d.EditOperationer->setText("王五"); }, {"ZZ240310001"}},
        {"a bank transfer's clerk picked", make<TFrmBankCond>(), bank, "",
         [](T& t, D& d) {
             // The picker returns a code and a name. The bank bill with clerk Y2 must be found, as
             // it was by the typed name in the case before.
             t.answerPick<framework::TFrmFindOperationer>("Y2", "赵六");
             d.Button(ListField::ClerkOfBank)->click();
         },
         {"ZZ240312002"}},
        {"a bank transfer's accounts", make<TFrmBankCond>(), bank, "",
         [](T&, D& d) {
             // Both bills contain both accounts, so only the direction tells them apart.
             d.EditAccountNo1->setText("银行");
             d.EditAccountNo2->setText("现金");
         },
         {"ZZ240312002"}},
        {"an income's period is this month by the clock", make<TFrmInComeCondDlt1>(), "SELECT * FROM GoodsIncome", "",
         {}, {"SR-TODAY"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<D> d = c.make();
        // Given before the dialog is shown and confirmed, as the browser that opens it would do.
        // An empty text means that there is no line table.
        d->LineTable = QString::fromLatin1(c.lines);
        // Called directly instead of running the dialog modally, so the test stays in control. It
        // sets the dialog's own period, which is why the March dates come after it; set earlier,
        // they would be overwritten.
        d->FormShow();
        if (!c.clock) {
            d->DateFrom->setDate(QDate(2024, 3, 1));
            d->DateTo->setDate(QDate(2024, 3, 31));
        }
        // Runs after the dates are set, so a case can still move them, as the one starting in
        // February does.
        if (c.fill) c.fill(*this, *d);
        // Confirming builds the condition that found reads. If the dialog was not accepted, the
        // test stops here instead of comparing bills for a condition that was not confirmed.
        d->BtConfirm->click();
        ASSERT_EQ(d->result(), QDialog::Accepted);
        // The goods bills are numbered by BillNo, the money bills by FundBillNo.
        const QString key = d->EditBillNo ? QStringLiteral("BillNo") : QStringLiteral("FundBillNo");
        EXPECT_EQ(found(*d, QString::fromUtf8(c.source), key), c.keys);
    }
}
