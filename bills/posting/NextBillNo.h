#pragma once
// Bill numbers: a two-character prefix and eleven digits that begin with the date part of the
// session's business date (by the setting Billfmt) and end with a running sequence, the highest
// stored number of the same prefix and date part plus one. One rule numbers goods bills (their
// master table's BillNo, prefix from BillType), money bills (FundBillNo) and the receipts and
// payments a goods bill makes (fixed prefixes "SK" and "FK").
//
// What it keeps true:
// - A number is drawn only inside the save's write transaction (refused outside one): the
//   transaction begins with BEGIN IMMEDIATE, so a second workstation reads the highest number
//   only after the first one's bill is committed, and the two never draw the same number.
// - Table and column names are checked against the schema; the key is a bound value.
// - A sequence that has run out for its date part, or a highest number that is not the prefix
//   and eleven digits, fails the save instead of drawing a number of another date part.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace bills {

// The fixed prefixes of the receipt and the payment that a goods bill makes for money taken or
// paid at once.
inline const QString ReceiptPrefix = QStringLiteral("SK");
inline const QString PaymentPrefix = QStringLiteral("FK");

// BillType.BillType of the row whose BillCode is the master table; raises when the table has
// no prefix, so a bill kind without its row cannot be saved.
QString BillPrefix(db::Connection& connection, const QString& masterTable);

// The date part of a number: "yymmdd", "yymm", "yy" or nothing for Billfmt 0 to 3; raises for
// any other format.
QString BillDatePart(const QDate& businessDate, int billfmt);

// The next number of `table`.`numberColumn` for the prefix, dated by the session's business
// date and Billfmt.
QString NextBillNo(db::Connection& connection, const QString& table, const QString& numberColumn,
                   const QString& prefix);
// The same with the date and format given.
QString NextBillNo(db::Connection& connection, const QString& table, const QString& numberColumn,
                   const QString& prefix, const QDate& businessDate, int billfmt);

} // namespace bills
