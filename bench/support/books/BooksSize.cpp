/*
 * Supplies the two ready sizes and the text that tells sizes apart; both sizes share the first day
 * and the seed.
 */
#include "bench/support/books/BooksSize.h"

namespace bench {

BooksSize BooksSize::Full()
{
    return BooksSize();
}

BooksSize BooksSize::Small()
{
    BooksSize s;
    s.Goods = 150;
    s.Categories = 20;
    s.Storages = 4;
    s.Partners = 60;
    s.Staff = 6;
    s.Departments = 3;
    s.ExpenseItems = 12;
    s.GoodsBills = 400;
    s.Days = 40;
    return s;
}

// A new field that shapes the books has to be added here, or two different sizes would share one
// cached file.
QString BooksSize::Key() const
{
    return QStringLiteral("g%1-c%2-s%3-p%4-e%5-d%6-b%7-n%8-f%9-r%10-x%11")
        .arg(Goods)
        .arg(Categories)
        .arg(Storages)
        .arg(Partners)
        .arg(Staff)
        .arg(Departments)
        .arg(GoodsBills)
        .arg(Days)
        .arg(FirstDay.toString(QStringLiteral("yyyyMMdd")))
        .arg(Seed)
        .arg(ExpenseItems);
}

} // namespace bench
