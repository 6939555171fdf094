/*
 * Gives grid columns the number of decimals the account set prescribes for the figure they hold.
 * FigureOf classifies a field name, FigureMask turns the class into a display mask from the
 * session's settings, and ShowFiguresWithSetDecimals applies the two to a grid.
 */
#include "framework/layouts/FigureColumns.h"

#include "core/uFunction.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"

#include <QRegularExpression>

namespace framework {

Figure FigureOf(const QString& fieldName)
{
    // The patterns look at the end of the name and exclude one another, so their order does not
    // matter: QuantitySum is an amount, Price2 a price. Balance and QtyUnit must be the whole
    // name.
    static const QRegularExpression amount(QStringLiteral("sums?$|^balance$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quantity(QStringLiteral("(qty|quantity\\d*)$|^qtyunit$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression price(QStringLiteral("price\\d*$"), QRegularExpression::CaseInsensitiveOption);
    if (amount.match(fieldName).hasMatch()) return Figure::Amount;
    if (quantity.match(fieldName).hasMatch()) return Figure::Quantity;
    if (price.match(fieldName).hasMatch()) return Figure::Price;
    return Figure::None;
}

QString FigureMask(Figure figure)
{
    const core::TAcctSettings& s = core::Session().AcctSettings;
    switch (figure) {
    case Figure::Amount:
        return core::DecimalMask(s.SumDeci);
    case Figure::Quantity:
        return core::DecimalMask(s.QuantDeci);
    case Figure::Price:
        return core::DecimalMask(s.PriceDeci);
    case Figure::None:
        break;
    }
    return QString();
}

void ShowFiguresWithSetDecimals(qv::TDBGridEh& grid)
{
    qv::TDBGridColumnsEh* columns = grid.Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        Figure figure = FigureOf(c->FieldName());
        // The footer decides only where the name gives no figure, so a summed Quantity column
        // keeps the quantity decimals.
        if (figure == Figure::None && c->FooterCount() > 0 && c->Footer()->ValueType() == qv::TFooterValueType::fvtSum)
            figure = Figure::Amount;
        const QString mask = FigureMask(figure);
        // The footer takes the column's mask, so a sum shows as its cells do.
        if (!mask.isEmpty()) c->SetDisplayFormat(mask);
    }
}

} // namespace framework
