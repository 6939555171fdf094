/*
 * Keeps one replaceable callback in a function-local static, created on first use and empty until
 * set.
 */
#include "library/grids/FieldLookupHook.h"

namespace qv
{

namespace
{

FieldLookupFn& installed()
{
    static FieldLookupFn lookup;
    return lookup;
}

} // namespace

void SetGridFieldLookup(FieldLookupFn lookup)
{
    installed() = std::move(lookup);
}

void RunGridFieldLookup(QWidget* grid)
{
    if (installed()) installed()(grid);
}

} // namespace qv
