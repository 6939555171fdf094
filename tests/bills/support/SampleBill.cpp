/*
 * Provides a small purchase bill for testing the shared bill code: its tables and settings, sample
 * goods and stock, posting rules, and a window on top of them. On saving, the window checks its
 * inputs, copies them into the header held by the rules, and passes the write steps on to those
 * rules. The rules fill in the master and lines and post through the write's Poster to stock, the
 * goods ledger, the money ledger and account balances. Edits and deletes undo the stored amounts,
 * not those on screen. The tables must be installed before a bill is saved.
 */
#include "tests/bills/support/SampleBill.h"

#include "bills/base/MyEdit.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/FieldGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"

#include <QDateEdit>
#include <QLineEdit>

namespace test {

using bills::BillRecord;
using bills::BillWrite;

// Creates the bill's tables and registers its type, module and columns. The statements have no "if
// not exists", so this runs once per database. The view's left joins keep a line whose goods or
// storage is not on file, with null names.
void InstallSampleBill(db::Connection& c)
{
    const char* statements[] = {
        "CREATE TABLE SampleIn (BillNo TEXT(13) COLLATE NOCASE PRIMARY KEY, Dates DATETIME, "
        "Supplier TEXT(30) COLLATE NOCASE, Operationer TEXT(30) COLLATE NOCASE, Operator TEXT(20), OriginalNo TEXT(30), "
        "Department TEXT(30), TotalSum REAL DEFAULT 0, PaySum REAL DEFAULT 0, AccountNo TEXT(30) COLLATE NOCASE, "
        "Remark TEXT(200), IsRk BOOLEAN DEFAULT 0, CheckStr TEXT(6), isRed BOOLEAN DEFAULT 0, Confirms BOOLEAN DEFAULT 0)",
        "CREATE TABLE DetailSampleIn (Id INTEGER PRIMARY KEY AUTOINCREMENT, BillNo TEXT(13) COLLATE NOCASE, "
        "ItemIndex INTEGER, GoodsId TEXT(30) COLLATE NOCASE, StorageNo TEXT(30) COLLATE NOCASE, Quantity REAL DEFAULT 0, "
        "Price REAL DEFAULT 0, Sums REAL DEFAULT 0, CostPrice REAL DEFAULT 0, CostSum REAL DEFAULT 0, "
        "BackQty REAL DEFAULT 0, ReMarks TEXT(200) DEFAULT '无')",
        "CREATE VIEW QuerySampleIn AS SELECT d.*, g.Name AS GoodsName, g.Unit AS Unit, g.Standard AS Standard, "
        "g.Barcode AS Barcode, s.Name AS StorageName FROM DetailSampleIn d LEFT JOIN Goods g ON g.Id = d.GoodsId "
        "LEFT JOIN Storage s ON s.Id = d.StorageNo",
        "INSERT INTO BillType VALUES ('SampleIn', 'SI')",
        "INSERT INTO SystemModule VALUES ('FrmSampleIn', '样本进货单')",
        "INSERT INTO ModuleTable (ModuleCode, TableCode, IsMaster) VALUES ('FrmSampleIn', 'SampleIn', 1), "
        "('FrmSampleIn', 'DetailSampleIn', 0)",
        "INSERT INTO TableStructure (TableCode, ColumnsCode, ColumnsName, ColumnsNameb, ColumnsLength, TableOrder, IsKey) "
        "VALUES ('SampleIn', 'BillNo', '单号', '单号', 110, 1, 1), "
        "('DetailSampleIn', 'ItemIndex', '序号', '序号', 40, 1, 0), "
        "('DetailSampleIn', 'GoodsId', '商品编码', '商品编码', 90, 2, 0), "
        "('DetailSampleIn', 'GoodsName', '商品名称', '商品名称', 150, 3, 0), "
        "('DetailSampleIn', 'Standard', '规格', '规格', 70, 4, 0), "
        "('DetailSampleIn', 'Unit', '单位', '单位', 45, 5, 0), "
        "('DetailSampleIn', 'StorageNo', '仓库编码', '仓库编码', 70, 6, 0), "
        "('DetailSampleIn', 'StorageName', '仓库名称', '仓库名称', 90, 7, 0), "
        "('DetailSampleIn', 'Quantity', '数量', '数量', 70, 8, 0), "
        "('DetailSampleIn', 'Price', '单价', '单价', 70, 9, 0), "
        "('DetailSampleIn', 'Sums', '金额', '金额', 80, 10, 0), "
        "('DetailSampleIn', 'ReMarks', '备注', '备注', 120, 11, 0)",
    };
    // The statements hold Chinese text, so they are read as UTF-8.
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

// Opening and current stock agree, 10 at 2.5 making 25 and 4 at 3 making 12, so with no ledger
// rows the stock check has nothing to report before the first bill.
void InstallSampleData(db::Connection& c)
{
    const char* statements[] = {
        "insert into Goods (Id, Name, Unit, Standard, InPrice, Barcode) values ('G1', '苹果', '斤', '一级', 2.5, '690001'), "
        "('G2', '香蕉', '斤', '', 3, '690002')",
        "insert into Storage (Id, Name) values ('S1', '一号仓'), ('S2', '二号仓')",
        "insert into Client (Id, Name, IsSupplier) values ('K1', '上海百货', 1)",
        "insert into Operationer (Id, Name) values ('Y1', '王五')",
        "insert into AccountSet (Id, BalanceSum) values ('现金', 1000)",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) values "
        "('G1', 'S1', 10, 2.5, 25, 10, 2.5, 25), ('G2', 'S1', 4, 3, 12, 4, 3, 12)",
    };
    for (const char* sql : statements) c.execute(QString::fromUtf8(sql));
}

// The ids come in line order, so a test can pass the id of a given line to SampleLine when it
// edits a stored bill.
QList<qint64> SampleLineIds(db::Connection& c, const QString& number)
{
    QList<qint64> ids;
    db::Statement st(c, QStringLiteral("SELECT Id FROM DetailSampleIn WHERE BillNo = :n ORDER BY ItemIndex"));
    st.bind(QStringLiteral(":n"), number);
    while (st.step()) ids.append(st.value(0).toLongLong());
    return ids;
}

// Reads storage S1 alone; goods posted to S2 do not show here.
double SampleStock(db::Connection& c, const QString& goods)
{
    return c.scalar(QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = 'S1'"),
                    {{QStringLiteral(":g"), goods}})
        .toDouble();
}

// A valid id marks a line already stored; without one the record has no Id field and stands for a
// new line. No storage is set, so WriteLine puts in the header's.
BillRecord SampleLine(const QString& goods, double quantity, double price, const QVariant& id)
{
    BillRecord r;
    if (id.isValid()) r.set(QStringLiteral("Id"), id);
    r.set(QStringLiteral("GoodsId"), goods);
    r.set(QStringLiteral("Quantity"), quantity);
    r.set(QStringLiteral("Price"), price);
    // Halves round away from zero: 1.5 at 2.25 is 3.375 and gives 3.38.
    r.set(QStringLiteral("Sums"), core::RoundHalfAway(2, quantity * price));
    return r;
}

namespace {

// Builds one money-ledger row. Callers fill either `get` or `pay` and pass 0 for the other, so
// each row moves money one way.
bills::FundLedgerEntry fundRow(const QString& number, const QString& optype, const QString& account, double get,
                               double pay, const SampleHeader& h)
{
    bills::FundLedgerEntry e;
    e.FundBillNo = number;
    e.Dates = h.date;
    e.AccountNo = account;
    e.Name = h.supplierName;
    e.GetSum = get;
    e.PaySum = pay;
    e.Optype = optype;
    e.Client = h.supplier;
    e.ClientName = h.supplierName;
    e.Clerk = h.clerk;
    return e;
}

} // namespace

// Takes back what the stored bill did to money: its ledger rows go, and the amount paid returns to
// the account it came from. Account and amount are read from the stored master, so the old payment
// is returned even when the edit names another account.
void SampleBillRules::undoMoney(BillWrite& w)
{
    bills::FundLedgerEntry number;
    number.FundBillNo = w.BillNo;
    w.Poster->WriteFundLedger(bills::TVLExportStock::FundDelete, number);
    // An empty account means that nothing was paid, because WriteMaster stores the account just
    // for a payment other than 0.
    if (!w.Stored.text(QStringLiteral("AccountNo")).isEmpty())
        w.Poster->AdjustAccountBalance(bills::TVLExportStock::BalanceAdd, w.Stored.text(QStringLiteral("AccountNo")),
                                       w.Stored.number(QStringLiteral("PaySum")));
}

// An edit is written as undo and redo. With 1000 in the account, a stored payment of 100 has left
// 900; changed to 60, the balance goes back to 1000 and then to 940.
void SampleBillRules::WriteMaster(BillWrite& w)
{
    // The undo comes first because the new ledger rows carry the same bill number and would be
    // caught by a later delete.
    if (!w.IsNew) undoMoney(w);
    w.Master.set(QStringLiteral("TotalSum"), header.total);
    w.Master.set(QStringLiteral("Dates"), header.date);
    w.Master.set(QStringLiteral("Supplier"), header.supplier);
    w.Master.set(QStringLiteral("Operationer"), header.clerk);
    w.Master.set(QStringLiteral("Operator"), core::Session().CurUserName);
    w.Master.set(QStringLiteral("PaySum"), header.paid);
    // The account is left empty when nothing is paid, even if one was typed; undoMoney relies on
    // this.
    w.Master.set(QStringLiteral("AccountNo"), header.paid != 0 ? header.account : QString());
    w.Master.set(QStringLiteral("Remark"), header.remark);
    // The purchase is recorded at its full total whatever was paid, and moves no account balance.
    // For a total of 50 with 20 paid, the ledger gets 50 in on this row and 20 out on the payment
    // row.
    w.Poster->WriteFundLedger(bills::TVLExportStock::FundInsert,
                              fundRow(w.BillNo, QStringLiteral("采购进货"), QStringLiteral("库存商品"), header.total, 0, header));
    if (header.paid != 0) {
        w.Poster->WriteFundLedger(bills::TVLExportStock::FundInsert,
                                  fundRow(w.BillNo, QStringLiteral("进货付款"), header.account, 0, header.paid, header));
        w.Poster->AdjustAccountBalance(bills::TVLExportStock::BalanceSubtract, header.account, header.paid);
    }
}

void SampleBillRules::WriteLine(BillWrite& w, BillRecord& line)
{
    const double qty = line.number(QStringLiteral("Quantity"));
    const double sums = line.number(QStringLiteral("Sums"));
    // A line that names its own storage keeps it; the header's fills the gap.
    if (line.text(QStringLiteral("StorageNo")).isEmpty()) line.set(QStringLiteral("StorageNo"), header.storage);
    // The line number also goes into the goods ledger, where ReverseLine uses it to find the row
    // again.
    line.set(QStringLiteral("ItemIndex"), w.LineNumber);
    line.set(QStringLiteral("CostSum"), sums);
    // The unit cost is rounded and for display and the ledger's price: 3 for 10 gives 3.33, while
    // the cost sum stays 10. A quantity of 0 gives 0 and avoids a division by zero.
    line.set(QStringLiteral("CostPrice"), qty != 0 ? core::RoundHalfAway(2, sums / qty) : 0.0);
    const QString goods = line.text(QStringLiteral("GoodsId"));
    // The cost fields are set above this return, so lines that are not posted, and service goods,
    // are still stored with their cost but touch neither stock nor ledger.
    if (!w.PostsNow || w.Poster->GetGoodsProp(goods) == bills::TVLExportStock::ServiceGoods) return;
    const QString storage = line.text(QStringLiteral("StorageNo"));
    // Stock takes the line's sum as its cost. Quantity times the rounded price would lose cents,
    // 9.99 in place of 10 in the example above.
    w.Poster->PostAtGivenCost(bills::TVLExportStock::ModeIn, goods, storage, qty, sums);
    bills::GoodsLedgerEntry e;
    e.OpType = QStringLiteral("进货入仓");
    e.Dates = header.date;
    e.BillNo = w.BillNo;
    e.GoodsId = goods;
    e.StorageNo = storage;
    e.Qty = qty;
    e.Price = line.number(QStringLiteral("CostPrice"));
    e.CostSum = sums;
    e.ItemIndex = w.LineNumber;
    e.Sum = sums;
    e.Client = header.supplier;
    e.ClientName = header.supplierName;
    w.Poster->WriteGoodsLedger(bills::TVLExportStock::ModeIn, e);
}

// Deleting a bill undoes its money just as an edit does, with nothing written back.
void SampleBillRules::DeleteMoneyRecords(BillWrite& w)
{
    undoMoney(w);
}

// Mirrors WriteLine for a stored line. It asks whether the stored bill was posted, not whether the
// present write posts, so stock that was never booked in is not taken out.
void SampleBillRules::ReverseLine(BillWrite& w, const BillRecord& stored)
{
    const QString goods = stored.text(QStringLiteral("GoodsId"));
    if (!w.StoredPosted || w.Poster->GetGoodsProp(goods) == bills::TVLExportStock::ServiceGoods) return;
    const QString storage = stored.text(QStringLiteral("StorageNo"));
    // The goods leave at the cost sum they came in with, so quantity and value both return by the
    // amounts once added.
    w.Poster->PostAtGivenCost(bills::TVLExportStock::ModeOut, goods, storage, stored.number(QStringLiteral("Quantity")),
                              stored.number(QStringLiteral("CostSum")));
    // The line number tells apart two lines of the same goods and storage.
    w.Poster->DeleteGoodsLedgerRow(w.BillNo, goods, storage, stored.value(QStringLiteral("ItemIndex")).toInt());
}

// ---------------------------------------------------------------------------------------------

TFrmSampleIn::TFrmSampleIn()
{
    // The name matches the module code that InstallSampleBill registers for the window's tables.
    setObjectName(QStringLiteral("FrmSampleIn"));
    db::Connection* c = &core::DMData()->ADOConnection1;
    DateTime = new QDateEdit(Panel2);
    DateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTime->setCalendarPopup(true);
    // Makes an input that looks up a record by its Id. Its Hint holds the code and its text the
    // name, which is how takeHeader reads it.
    auto lookup = [&](const char* table) {
        auto* e = new bills::TMyEdit(Panel2);
        e->SetBorderType(bills::TBorderType::btUnder);
        e->SetAConnection(c);
        e->SetTableName(QString::fromLatin1(table));
        e->TableKey = QStringLiteral("Id");
        return e;
    };
    EditSupplier = lookup("Client");
    EditClerk = lookup("Operationer");
    EditStorage = lookup("Storage");
    EditAccount = new QLineEdit(Panel2);
    EditPay = new QLineEdit(Panel2);
    EditRemark = new QLineEdit(Panel2);
    framework::FieldGrid grid(Panel2, 3);
    grid.add(QStringLiteral("供应商:"), EditSupplier);
    grid.add(QStringLiteral("日  期:"), DateTime);
    grid.add(QStringLiteral("仓  库:"), EditStorage);
    grid.add(QStringLiteral("经办人:"), EditClerk);
    grid.add(QStringLiteral("付款帐户:"), EditAccount);
    grid.add(QStringLiteral("付款额:"), EditPay);
    grid.add(QStringLiteral("备  注:"), EditRemark, 3);
    // The current storage follows the input when the clerk leaves it, not with each key typed.
    connect(EditStorage, &bills::TMyEdit::Exited, this, [this] { CurStorageNo = EditStorage->Hint; });
}

void TFrmSampleIn::SetupForm()
{
    TMDIBaseBill::SetupForm();
    // The sample bill has no report formats of its own and borrows those of GoodsIn.
    ReportFile = QStringLiteral("GoodsIn.rmf");
    ReportClass = QStringLiteral("GoodsIn");
    LastEntryColumn = QStringLiteral("Price");
    DateTime->setDate(core::Session().BusinessDate);
}

// Clears code and name together, so no supplier, clerk or storage of the last bill stays behind in
// a Hint. The date goes back to the session's business date.
void TFrmSampleIn::SetBrowseControls()
{
    TMDIBaseBill::SetBrowseControls();
    for (bills::TMyEdit* e : {EditSupplier, EditClerk, EditStorage}) e->SetCodeAndName(QString(), QString());
    for (QLineEdit* e : {EditAccount, EditPay, EditRemark}) e->clear();
    DateTime->setDate(core::Session().BusinessDate);
}

void TFrmSampleIn::ShowMaster()
{
    TMDIBaseBill::ShowMaster();
    const BillRecord m = ShownMaster();
    DateTime->setDate(db::dateTimeFromSql(m.value(QStringLiteral("Dates"))).date());
    // The master stores codes, so the names are looked up. The table name comes from the literals
    // below and is joined into the SQL; the id is bound.
    auto nameOf = [](const char* table, const QString& id) {
        return core::DMData()
            ->ADOConnection1
            .scalar(QStringLiteral("SELECT Name FROM %1 WHERE Id = :id").arg(QString::fromLatin1(table)),
                    {{QStringLiteral(":id"), id}})
            .toString();
    };
    EditSupplier->SetCodeAndName(m.text(QStringLiteral("Supplier")), nameOf("Client", m.text(QStringLiteral("Supplier"))));
    EditClerk->SetCodeAndName(m.text(QStringLiteral("Operationer")),
                              nameOf("Operationer", m.text(QStringLiteral("Operationer"))));
    EditAccount->setText(m.text(QStringLiteral("AccountNo")));
    // A payment of 0 is shown as an empty input, which takeHeader reads back as 0.
    EditPay->setText(m.number(QStringLiteral("PaySum")) != 0 ? sys::floatToStr(m.number(QStringLiteral("PaySum")))
                                                             : QString());
    EditRemark->setText(m.text(QStringLiteral("Remark")));
    // SampleIn has no storage column, so the header's storage is taken from the current line, and
    // is empty when the bill has no lines.
    const QString storage = AdoqBillDlt.isActive() && !AdoqBillDlt.isEmpty()
                                ? AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).asString()
                                : QString();
    EditStorage->SetCodeAndName(storage, nameOf("Storage", storage));
    CurStorageNo = storage;
}

void TFrmSampleIn::PreparePrint()
{
    PrintView = QStringLiteral("QuerySampleIn");
    TMDIBaseBill::PreparePrint();
    ADOqPrint.close();
    // Replaces the query in ADOqPrint after the base has prepared it. The aliases become the field
    // names of the result, and the left joins keep the bill printable when its supplier or clerk
    // is not on file.
    ADOqPrint.setSql(QStringLiteral("SELECT m.BillNo AS 单号, m.Dates AS 录单日期, m.OriginalNo AS 票号, c.Name AS 供应商, "
                                    "o.Name AS 业务员, m.Operator AS 操作员, m.Remark AS 备注, m.PaySum AS 付款额, "
                                    "m.AccountNo AS 付款帐号 FROM SampleIn m LEFT JOIN Client c ON c.Id = m.Supplier "
                                    "LEFT JOIN Operationer o ON o.Id = m.Operationer WHERE m.BillNo = :n"),
                     {{QStringLiteral(":n"), CurBillNo}});
}

// Gives a line the purchase price of its goods, 2.5 for G1 in the sample data, and the header's
// storage.
void TFrmSampleIn::FillDefaultPrice()
{
    const QString goods = AdoqBillDlt.fieldByName(QStringLiteral("GoodsId")).asString();
    AdoqBillDlt.fieldByName(QStringLiteral("Price"))
        .setValue(core::DMData()->ADOConnection1.scalar(QStringLiteral("SELECT InPrice FROM Goods WHERE Id = :g"),
                                                        {{QStringLiteral(":g"), goods}}));
    // A storage already on the line is kept; code and name are filled together so that they agree.
    if (AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).asString().isEmpty()) {
        AdoqBillDlt.fieldByName(QStringLiteral("StorageNo")).setValue(EditStorage->Hint);
        AdoqBillDlt.fieldByName(QStringLiteral("StorageName")).setValue(EditStorage->text());
    }
}

void TFrmSampleIn::BindLineFields()
{
    TMDIBaseBill::BindLineFields();
    // Runs when text is set into quantity or price. The new value is stored first, because the sum
    // is then worked out from both fields of the row: a quantity of 4 at 2.5 gives 10, rounded to
    // the account set's decimals. Cleared text counts as 0.
    auto amount = [](db::Field& f, const QString& text) {
        f.setAsString(text.isEmpty() ? QStringLiteral("0") : text);
        db::DataSet& ds = *f.dataSet();
        ds.fieldByName(QStringLiteral("Sums"))
            .setValue(core::RoundHalfAway(core::Session().AcctSettings.SumDeci,
                                          ds.fieldByName(QStringLiteral("Quantity")).asFloat() *
                                              ds.fieldByName(QStringLiteral("Price")).asFloat()));
    };
    AdoqBillDlt.fieldByName(QStringLiteral("Quantity")).onSetText = amount;
    AdoqBillDlt.fieldByName(QStringLiteral("Price")).onSetText = amount;
}

// Copies the inputs into the header that the rules read; codes come from Hint and names from the
// text. WriteMaster and WriteLine see nothing typed after this call.
void TFrmSampleIn::takeHeader()
{
    Rules.header.date = DateTime->date();
    Rules.header.supplier = EditSupplier->Hint;
    Rules.header.supplierName = EditSupplier->text();
    Rules.header.clerk = EditClerk->Hint;
    Rules.header.storage = EditStorage->Hint;
    Rules.header.account = EditAccount->text();
    // Empty or unreadable text gives 0, which the rules treat as no payment.
    Rules.header.paid = EditPay->text().toDouble();
    Rules.header.remark = EditRemark->text();
    Rules.header.total = Edit2->text().toDouble();
}

// Missing supplier or lines stop the save with a message before the header is touched. The header
// must be taken before the rules' own check, and the later write steps use it as it stands then.
bool TFrmSampleIn::CheckBeforeSave()
{
    if (EditSupplier->Hint.isEmpty()) {
        core::ShowInfo(QStringLiteral("请选择供应商!"));
        return false;
    }
    if (ScreenLines().isEmpty()) {
        core::ShowInfo(QStringLiteral("请输入商品明细!"));
        return false;
    }
    takeHeader();
    return Rules.CheckBeforeSave();
}

// Relies on the header taken in CheckBeforeSave and does not read the inputs again.
void TFrmSampleIn::WriteMaster(BillWrite& w)
{
    Rules.WriteMaster(w);
}

void TFrmSampleIn::WriteLine(BillWrite& w, BillRecord& line)
{
    Rules.WriteLine(w, line);
}

// The header is refreshed here too, but the undo itself works from the bill number and the stored
// master.
void TFrmSampleIn::DeleteMoneyRecords(BillWrite& w)
{
    takeHeader();
    Rules.DeleteMoneyRecords(w);
}

void TFrmSampleIn::ReverseLine(BillWrite& w, const BillRecord& storedLine)
{
    Rules.ReverseLine(w, storedLine);
}

} // namespace test
