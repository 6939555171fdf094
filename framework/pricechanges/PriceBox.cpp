#include "framework/pricechanges/PriceBox.h"

#include "core/uFunction.h"
#include "platform/sys/Errors.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace framework
{

QLineEdit* NewPriceBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    auto* numbers = new QDoubleValidator(box);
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
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok) return value;
    core::ShowInfo(QStringLiteral("请输入正确的数字!"));
    box->setFocus();
    sys::Abort();
}

} // namespace framework
