#pragma once
// The number boxes of the two price dialogs: numbers only, shown with four decimals; a box that
// holds no complete number is refused with a message before anything is written.

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace framework
{

QLineEdit* NewPriceBox(QWidget* parent);
void ShowPrice(QLineEdit* box, double value);
// The box's number; nullopt for an empty box. A text that is no number shows "请输入正确的数字!",
// puts the focus into the box and ends the handler (silent abort).
std::optional<double> PriceBoxValue(QLineEdit* box);

} // namespace framework
