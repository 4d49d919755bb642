// Range<T>: a start and an end, used for time windows of motions and for
// random ranges.
#pragma once

template <typename T>
struct Range {
    T min;
    T max;

    Range() : min(0), max(0) {}
    Range(T lo, T hi) : min(lo), max(hi) {}

    T Span() const { return max - min; }
    T Lerp(T t) const { return min + (max - min) * t; }
};
