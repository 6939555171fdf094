#pragma once
// What the assembly bill's templates print under each product: the bill's out-lines, each under
// the in-line (the product) it was taken out for. The bill stores no such tie, so it is read from
// the lines as the clerk put them in: a recipe brings its materials in one run, in the order of
// its products.
//
// What it keeps true:
// - Every out-line prints exactly once, under one product.
// - Walking the out-lines in line order, a line stays with the product of the line before it
//   while that product's recipe lists its goods and has not had all of them yet; otherwise it
//   goes to the first later product whose recipe still has room for it, or stays where it is when
//   none has. So each recipe's run lands under its product even when two recipes share a material
//   or one recipe is taken twice, and a bill of one product prints all its out-lines under it.

#include "bills/reports/PrintQuery.h"

#include <QString>

namespace db {
class Connection;
}

namespace stock {

// The out-lines of the stored bill `billNo` for printing, as the line layout of DetailComb1
// shows them, each with "入仓序号": the line number ("序号") of the product it prints under.
bills::PrintQuery CombOutLinePrintQuery(db::Connection& connection, const QString& billNo);

} // namespace stock
