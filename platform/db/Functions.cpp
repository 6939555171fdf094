/*
 * Scales by a power of ten, rounds to nearest, then restores the caller's rounding mode; 2.5
 * becomes 2.
 */
#include "platform/db/Functions.h"

#include <cfenv>
#include <cmath>

namespace db {

double roundHalfEven(double value, int decimals)
{
    const double p = std::pow(10.0, decimals);
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * p) / p;
    std::fesetround(old);
    return r;
}

} // namespace db
