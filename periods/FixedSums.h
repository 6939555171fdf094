#pragma once
// Amounts summed by the closing and the clearing in SQL: each value is taken to four decimals as
// an integer of ten-thousandths before it is added, as the stock repair adds them, so a sum is
// exact whatever the order of its rows; a result is written back as a decimal (÷ 10000.0).

#include <QString>

namespace periods
{

// The value of `expr` (0 when null) in ten-thousandths.
inline QString Fixed(const QString& expr)
{
    return QStringLiteral("CAST(RoundEven(COALESCE(") + expr +
           QStringLiteral(", 0) * 10000, 0) AS INTEGER)");
}

// The sum of `fixedExpr` over the rows, 0 over none.
inline QString Total(const QString& fixedExpr)
{
    return QStringLiteral("COALESCE(SUM(") + fixedExpr + QStringLiteral("), 0)");
}

} // namespace periods
