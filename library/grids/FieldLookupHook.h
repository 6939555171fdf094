#pragma once
// The field lookup of the layout tables lies above the grids (it opens the selection dialog);
// the grids' edit buttons reach it through this hook, which the layout library installs at
// start-up. Until it is installed an edit button of a text field does nothing.

#include <functional>

class QWidget;

namespace qv
{

using FieldLookupFn = std::function<void(QWidget* control)>;

void SetGridFieldLookup(FieldLookupFn lookup);
// Runs the installed lookup for the grid; nothing when none is installed.
void RunGridFieldLookup(QWidget* grid);

} // namespace qv
