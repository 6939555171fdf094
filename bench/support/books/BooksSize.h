#pragma once
// How big the generated books are: the base lists, the goods bills and the days they spread
// over, and the seed every choice draws from. The same size gives the same books, row for row.

#include <QDate>
#include <QString>

namespace bench {

struct BooksSize {
    int Goods = 5000;
    int Categories = 200; // leaves of the goods tree: a tenth of them are top categories
    int Storages = 20;
    int Partners = 2000;  // clients, suppliers and partners that are both
    int Staff = 50;
    int Departments = 20;
    int ExpenseItems = 100; // items of the expense bills (Fare)
    int GoodsBills = 200000;
    int Days = 730;
    QDate FirstDay = QDate(2024, 1, 1); // also the set's start date
    quint64 Seed = 20240101;

    // Two years of a firm with 5,000 goods: the benchmarks' books.
    static BooksSize Full();
    // Four hundred goods bills over forty days, for a test that runs in a second or two.
    static BooksSize Small();
    // Every parameter in one text: the cache key's part that the size decides.
    QString Key() const;
};

} // namespace bench
