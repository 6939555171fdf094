#pragma once
// Puts the lines of a recipe on the lines of a goods bill, as the sales bill and the material
// issue load them from the recipe picker: each recipe line becomes a line of its own (the current
// line when it holds no goods yet, else a new one), with the goods columns of the recipe, the
// quantity scaled by the recipe's product quantity and the batch typed in the picker, the bill's
// own default price and its quantity handler run so that amounts and second units follow.

#include "bills/base/BillRecord.h"

#include <functional>

namespace db {
class DataSet;
class Field;
} // namespace db

namespace sales {

struct RecipeLoad {
    std::function<double(double recipeQuantity)> Quantity; // the line quantity of a recipe line
    std::function<void()> FillDefaultPrice;
    std::function<void(db::Field&, const QString&)> QuantityText;
};

void LoadRecipeLines(db::DataSet& lines, const QList<bills::BillRecord>& recipe, const RecipeLoad& how);

} // namespace sales
