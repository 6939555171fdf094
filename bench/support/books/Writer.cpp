/*
 * Turns filled row structs into inserts on the goods and money ledger tables, caching prepared
 * statements by their text. A caller starts from LineRow, adds figures and text, then hands the
 * row to Writer, which resolves the partner, clerk, goods and storage indexes against the shared
 * Books. A money row also changes the partner's running balance there, so the order of postings
 * shows in later reads.
 */
#include "bench/support/books/Writer.h"

namespace bench::books {

GoodsLedgerRow LineRow(const BillPlan& bill, bool in, const QString& opType, int goods, int storage, int item)
{
    GoodsLedgerRow r;
    r.In = in;
    r.OpType = opType;
    r.BillNo = bill.Number;
    r.Goods = goods;
    r.Storage = storage;
    r.ItemIndex = item;
    r.Partner = bill.Partner;
    r.Clerk = bill.Clerk;
    return r;
}

Writer::Writer(sqlite3* db, Books& books) : Raw(db), m_books(books) {}

Writer::~Writer() = default;

Insert& Writer::Into(const char* table, std::initializer_list<const char*> columns)
{
    // The key joins table and columns in order, as in "T,A,B". Values are given by position, so
    // the same columns in another order need their own statement.
    QByteArray key(table);
    for (const char* c : columns) (key += ',') += c;
    // The shared pointer keeps the Insert at one address when the hash grows, so a reference
    // returned earlier still holds.
    std::shared_ptr<Insert>& insert = m_inserts[key];
    if (!insert) insert = std::make_shared<Insert>(Raw, table, columns);
    return *insert;
}

sqlite3_stmt* Writer::Statement(const char* sql)
{
    sqlite3_stmt*& s = m_statements[QByteArray(sql)];
    if (!s) s = Raw.prepare(sql);
    return s;
}

void Writer::GoodsLedger(const GoodsLedgerRow& r)
{
    static const char* const in[] = {"InQty", "Inprice", "InCostSum", "InSum"};
    static const char* const out[] = {"OutQty", "OutPrice", "OutCostSum", "OutSum"};
    const char* const* side = r.In ? in : out;
    Insert& ledger = Into("GsInOutDlt", {"Dates", "BillNo", "OpType", "GoodsId", "StorageNo", side[0], side[1], side[2],
                                         side[3], "Brief", "ItemIndex", "Client", "ClientName", "Clerk", "ClerkName"});
    const Books& b = m_books;
    const Partner* p = r.Partner >= 0 ? &b.Partners[r.Partner] : nullptr;
    const StaffItem* k = r.Clerk >= 0 ? &b.Staff[r.Clerk] : nullptr;
    // Goods and Storage are used as indexes unchecked, so both must be set; only partner and clerk
    // may be -1.
    ledger.row({b.DateText, r.BillNo, r.OpType, b.Goods[r.Goods].Id, b.Storages[r.Storage].Id, r.Qty, r.Price, r.CostSum,
                r.Sum, r.Brief, r.ItemIndex, p ? Value(p->Id) : Value(""), p ? Value(p->Name) : Value(""),
                k ? Value(k->Id) : Value(""), k ? Value(k->Name) : Value("")});
    ++GoodsLedgerRows;
}

void Writer::FundLedger(const FundLedgerRow& r)
{
    Insert& ledger = Into("FundGetPayDlt", {"Dates", "AccountNo", "Brief", "OriginalNo", "FundBillNo", "Name", "GetSum",
                                            "PaySum", "Optype", "Client", "ClientName", "Clerk", "ClerkName", "Operator",
                                            "CostSum"});
    Books& b = m_books;
    Partner* p = r.Partner >= 0 ? &b.Partners[r.Partner] : nullptr;
    const StaffItem* k = r.Clerk >= 0 ? &b.Staff[r.Clerk] : nullptr;
    ledger.row({b.DateText, r.AccountNo, r.Brief, r.OriginalNo, r.FundBillNo, r.Name, r.GetSum, r.PaySum, r.Optype,
                p ? Value(p->Id) : Value(""), p ? Value(p->Name) : Value(""), k ? Value(k->Id) : Value(""),
                k ? Value(k->Name) : Value(""), b.Settings.UserName, r.CostSum ? Value(*r.CostSum) : Value()});
    // Paying 100 and getting 30 adds 70. This follows the insert, so an exception there leaves the
    // balance alone.
    if (p) p->Moved += r.PaySum - r.GetSum;
    ++FundLedgerRows;
}

} // namespace bench::books
