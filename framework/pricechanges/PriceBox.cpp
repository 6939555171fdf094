/*
 * Creates the price boxes, fills them and reads them back, keeping an empty box distinct from a
 * zero.
 */
#include "framework/pricechanges/PriceBox.h"

#include "platform/ui/NumberBox.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace framework
{

QLineEdit* NewPriceBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    auto* numbers = new QDoubleValidator(box);
    // The C locale fixes the point as decimal sign, which matches what ShowPrice writes: 12.5
    // appears as 12.5000.
    numbers->setLocale(QLocale::c());
    numbers->setNotation(QDoubleValidator::StandardNotation);
    box->setValidator(numbers);
    box->setAlignment(Qt::AlignRight);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

void ShowPrice(QLineEdit* box, double value)
{
    box->setText(QString::number(value, 'f', 4));
}

std::optional<double> PriceBoxValue(QLineEdit* box)
{
    if (box->text().trimmed().isEmpty()) return std::nullopt;
    return ui::NumberIn(box);
}

} // namespace framework
