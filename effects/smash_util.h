// Small sums the destruction effects share: piece counts that follow the
// detail level, grid placement and the outward direction of a piece.
#pragma once

#include <cmath>

namespace Smash {

const float kPi = 3.14159265358979323846f;

// int(factor * g + 0.5): pieces along one side of a grid at detail g.
inline int DetailCount(float factor, float g) { return int(factor * g + 0.5f); }

// Column or row fraction of index k on a side of n pieces; 0.5 for fewer
// than two.
inline float GridFraction(int k, int n) { return n < 2 ? 0.5f : float(k) / float(n - 1); }

// The angle of (dx, -dy): the direction from a centre to a piece on the
// y-down screen. Straight up or down when dx is all but zero.
inline float OutwardAngle(float dx, float dy) {
    if (std::fabs(dx) <= 1.1920929e-7f) return -dy < 0.0f ? -kPi * 0.5f : kPi * 0.5f;
    return std::atan2(-dy, dx);
}

}  // namespace Smash
