// Float to int without undefined behaviour, for numbers that come from files:
// a cast truncates towards zero, but a value outside the int range is
// undefined. Here such a value gives the nearest end of the range, and NaN 0.
#pragma once

#include <climits>

namespace Nox {

inline int SaturateToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return int(v);
}

}  // namespace Nox
