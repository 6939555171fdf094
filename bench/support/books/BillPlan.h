#pragma once
// One bill as a clerk would enter it: what its kind plans against the books and its writer turns
// into rows. Everything a save path takes from the window is here (indexes into the books' lists
// for the base data), so the same bill can also be saved through the program's own stores.

#include <QDate>
#include <QString>
#include <QVector>

namespace bench::books {

struct BillKind;

struct LinePlan {
    int Goods = -1;
    int Storage = -1;  // the line's storage; a transfer's out storage
    int Storage2 = -1; // a transfer's in storage
    double Quantity = 0, Price = 0, Rebate = 0, TaxRate = 0, Sums = 0, TaxSums = 0;
    double Quantity1 = 0, Quantity2 = 0; // a count's book and counted quantity (Quantity: the difference)
    double Price1 = 0;                    // a cost adjustment's former cost price
    qint64 SourceLine = 0;                // a return's purchase or sales line (its Id)
    QString OrderNo;                      // the order a purchase or sale delivers
    bool Out = false;                     // an assembly's out-line (upper grid); else an in-line
};

// One allocation line of a receipt or payment, as the open-bill list offers the bill.
struct AllocationPlan {
    QString BillNo;
    QString Dates;
    double TotalSum = 0, DecSum = 0, BePay = 0, NotPay = 0, ThisPay = 0, ThisDecSum = 0;
};

// One item line of an expense, other income or other expenditure bill.
struct ItemPlan {
    QString FareId;
    QString Brief;
    double ItemSum = 0;
};

struct BillPlan {
    const BillKind* Kind = nullptr;
    int Day = 0;
    QDate Dates;
    int Partner = -1, Clerk = -1;
    int Storage = -1, Storage2 = -1; // header storages (a transfer: out, in; an assembly: out, in)
    int Account = -1, Account2 = -1; // the money's account (a bank transfer: out, in)
    QString FormType, Type, SourceBill, OriginalNo, Remark, Department;
    QDate GiveDate;
    double TotalSum = 0, TotalOutSum = 0, Discount = 0, Payment = 0;
    // What the clerk saw as the partner's balance before a new purchase or sales bill.
    double PartnerBalance = 0;
    QVector<LinePlan> Lines;
    QVector<AllocationPlan> Allocations;
    QVector<ItemPlan> Items;
    // Filled by the writer: the number the bill was saved under.
    QString Number;
};

} // namespace bench::books
