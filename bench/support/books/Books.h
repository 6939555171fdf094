#pragma once
// The generated books as they stand while the bills are written: the base lists, every stock
// row, each partner's ledger balance and open bills, the accounts' balances, the price memories,
// the bills later bills refer to (returns answer purchase and sales lines, bills deliver orders)
// and the running bill numbers. The bill kinds plan against it and update it as the save paths
// would update the tables, so the rows written from it are the rows the program would hold.
//
// What it keeps true:
// - Everything is drawn from one seeded sequence in one order: the same size gives the same books.
// - Texts are kept twice, as shown (QString) and as bound (UTF-8), so no row converts a name.
// - Money and cost arithmetic goes through the program's own rounding (core::RoundHalfAway,
//   bills::TradeLineMath), in the order the save paths do it.

#include "bench/support/books/BooksSize.h"
#include "bills/base/TradeLineMath.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <deque>
#include <optional>

struct sqlite3;

namespace bench::books {

// A small, fully specified generator (SplitMix64), so the books do not depend on a library's
// distributions.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next();
    int below(int n);                // 0 .. n-1
    int between(int low, int high);  // low .. high
    double unit();                   // [0, 1)
    bool chance(double p) { return unit() < p; }

private:
    quint64 m_state;
};

// A text as shown and as bound.
struct Text {
    Text() = default;
    Text(const QString& s) : Q(s), U(s.toUtf8()) {}
    QString Q;
    QByteArray U;
    bool isEmpty() const { return Q.isEmpty(); }
};

struct Category {
    Text Key, Name, Parent;
};

struct GoodsItem {
    Text Id, Name;
    QString Unit, Model, Standard, Brand, Factory, Barcode;
    int Category = 0;
    int Supplier = -1;    // the usual supplier (a partner index)
    bool Service = false; // "服务/劳务": never in stock
    double InPrice = 0, SinglePrice = 0, BatchPrice = 0, SalePrice1 = 0;
    QVector<int> Storages; // the storages that keep it (each has its stock row from the opening)
    // Set by the bills.
    double LastInPrice = 0, LastSalePrice = 0;
    bool Touched = false;
};

struct StorageItem {
    Text Id, Name;
    QVector<int> Goods; // the goods it keeps
};

struct StaffItem {
    Text Id, Name;
    QString Department;
};

struct AccountItem {
    Text Id;
    double Opening = 0;
    double Balance = 0;
};

// A bill a receipt or payment may settle: a sale or return of a client, a purchase or return of a
// supplier, or the opening debt. Settled is what allocation lines have settled on it so far.
struct OpenItem {
    QString BillNo;
    QString Dates;
    double TotalSum = 0, DecSum = 0, Settled = 0;
};

struct Partner {
    Text Id, Name;
    QString Addr, Contact, Tel, SortCode, SortName;
    bool IsClient = false, IsSupplier = false;
    double FirstOwe = 0, SFirstOwe = 0;
    // Σ(PaySum − GetSum) of its money-ledger rows.
    double Moved = 0;
    // What the bill windows show as the client's debt (the supplier's is its negation): the
    // opening debt less the opening credit, plus the ledger rows.
    double Debt() const { return (FirstOwe - SFirstOwe) + Moved; }
    QVector<OpenItem> Receivable, Payable;
};

struct StockRow {
    qint64 RowId = 0;
    double Quantity = 0, CostPrice = 0, CostSum = 0, LastInPrice = 0;
    double FirstQty = 0, FirstPrice = 0, FirstSum = 0;
    bool Touched = false;
};

// A stored line of a purchase or sales bill a return may answer.
struct TradeLine {
    qint64 Id = 0;
    int Goods = 0;
    double Quantity = 0, Returned = 0;
    double Price = 0, Rebate = 0, TaxRate = 0;
};

// A stored purchase or sales bill, kept a while for the returns that answer it.
struct TradeBill {
    QString BillNo;
    int Day = 0;
    int Partner = 0;
    int Storage = 0;
    QString FormType;
    QVector<TradeLine> Lines;
};

// A stored order line and what bills delivered of it.
struct OrderLine {
    qint64 Id = 0;
    int Goods = 0;
    double Quantity = 0, Delivered = 0;
    double Price = 0, Rebate = 0, TaxRate = 0;
};

struct OrderBill {
    QString BillNo;
    int Day = 0;
    int Partner = 0;
    int Storage = 0;
    QVector<OrderLine> Lines;
};

// The supplier's five latest purchase prices of one goods item (SupplierPrice).
struct PriceMemory {
    qint64 RowId = 0;
    QString Dates[5];
    std::optional<double> Prices[5];
    double Average = 0, Rebate = 0;
    bool Changed = false; // moved on since its row was inserted
};

// The client's last sales price of one goods item (ClientPrice).
struct ClientPriceRow {
    qint64 RowId = 0;
    double Price = 0, Rebate = 0;
    bool Changed = false;
};

// The account set's own settings that the save paths read from the session.
struct SetSettings {
    int QuantDeci = 2, PriceDeci = 2, SumDeci = 2;
    bool TaxInPrice = false;
    double TaxRate = 0.13;
    int Billfmt = 0;
    QDate StartDate;
    Text UserName; // the operator of every bill: user "Admin"
};

class Books {
public:
    explicit Books(const BooksSize& size);

    const BooksSize Size;
    Rng Random;
    SetSettings Settings;
    bills::TradeLineMath LineMath;

    QVector<Category> Categories; // tops first, then their children
    QVector<GoodsItem> Goods;
    QVector<StorageItem> Storages;
    QVector<Partner> Partners;
    QVector<int> Clients, Suppliers; // partner indexes
    QVector<int> ServiceGoods;
    QStringList PartnerSorts; // the partner tree's categories, keys "0001" ...
    static QString PartnerSortKey(int sort);
    QVector<StaffItem> Staff;
    QStringList Departments;
    QVector<AccountItem> Accounts;
    QStringList ExpenseItems, IncomeItems, OutcomeItems, Summaries;

    // The day being written and its texts.
    int Day = 0;
    QDate Date;
    Text DateText;

    StockRow& Stock(int goods, int storage) { return m_stock[size_t(goods) * size_t(Storages.size()) + size_t(storage)]; }
    bool HasStock(int goods, int storage) const;
    void SetDay(int day);

    // The next number of the table's number column with the prefix, as NextBillNo draws it on the
    // day being written.
    QString NextNumber(const QString& table, const QString& prefix);
    // The BillType prefix of a master table, read from the set.
    QString Prefix(const QString& masterTable) const { return m_prefixes.value(masterTable.toLower()); }

    // Reads the settings and the number prefixes of the set the books are written into.
    void ReadSet(sqlite3* db);

    double Money(double v) const;  // SumDeci
    double Price(double v) const;  // PriceDeci
    static double Currency(double v); // four decimals
    // An amount as a clerk types it: its text with the set's decimals, read back.
    double Typed(double v) const;
    QString TypedText(double v) const;

    // Rows a later bill refers to: recent purchase and sales bills, open orders.
    std::deque<TradeBill> RecentPurchases, RecentSales;
    std::deque<OrderBill> OpenPurchaseOrders, OpenSalesOrders;
    QHash<QString, PriceMemory> SupplierPrices; // by goods index and supplier index
    QHash<QString, ClientPriceRow> ClientPrices;
    static QString PairKey(int a, int b) { return QString::number(a) + u':' + QString::number(b); }

    // Draws from the lists.
    int AnyClerk() { return Random.below(int(Staff.size())); }
    int AnyAccount() { return Random.below(int(Accounts.size())); }

private:
    void makeBaseData();
    QVector<StockRow> m_stock;
    QHash<QString, int> m_sequences;
    QHash<QString, QString> m_prefixes;
    QString m_datePart;
};

// The base lists, the accounts with their opening balances and the partners with their opening
// debts, written as the list windows store them.
void WriteBaseData(sqlite3* db, const Books& books);

} // namespace bench::books
