/*
 * Converts colours between packed words, float vectors and HSV, without any shared state. Float
 * results return to bytes through Channel, which clamps and truncates, before Pack or a shift puts
 * them in place. The HSV pair splits the hue circle into six sectors of 60 degrees.
 */
#include "foundation/color.h"

#include <cmath>

namespace {

const float kTiny = 1.1920929e-7f;  // 2^-23

// Truncates to a channel; out-of-range values are clamped rather than
// spilling into the neighbouring channels.
unsigned Channel(float v) {
    // The negated test also sends NaN to 0; converting NaN or a negative value to unsigned would
    // be undefined.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return unsigned(v);
}

unsigned Pack(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

}  // namespace

unsigned ModulateColor(unsigned a, unsigned b, float t) {
    unsigned out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        // Alpha is blended like the rest. Channels 100 and 200 at t = 0.25 give 125; a t outside
        // 0..1 extrapolates until Channel clamps.
        out |= Channel(ca * (1.0f - t) + cb * t) << shift;
    }
    return out;
}

Vector3 RGBtoVec3(unsigned argb) {
    return Vector3(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                   float(argb & 0xFF) / 255.0f);
}

Vector4 RGBtoVec4(unsigned argb) { return Vector4(RGBtoVec3(argb), float(argb >> 24) / 255.0f); }

unsigned VecToRGB(const Vector3& c) {
    return Pack(0xFF, Channel(c.x * 255.0f), Channel(c.y * 255.0f), Channel(c.z * 255.0f));
}

unsigned VecToRGB(const Vector4& c) {
    return Pack(Channel(c.w * 255.0f), Channel(c.x * 255.0f), Channel(c.y * 255.0f), Channel(c.z * 255.0f));
}

Vector3 RGBtoHSV(unsigned argb) {
    Vector3 c = RGBtoVec3(argb);
    float r = c.x, g = c.y, b = c.z;
    float hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
    float lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
    // Black leaves here, before the division by hi.
    if (std::fabs(hi) < kTiny) return Vector3(0, 0, hi);
    float d = hi - lo;
    float s = d / hi;
    float h;
    if (std::fabs(d) < kTiny) h = 1.0f;
    else if (r == hi) h = (g - b) / d;
    else if (g == hi) h = (b - r) / d + 2.0f;
    else h = (r - g) / d + 4.0f;
    h *= 60.0f;
    // Only the red branch can go negative: (1, 0, 0.5) gives -0.5, then -30, and wraps to 330.
    if (h < 0.0f) h += 360.0f;
    return Vector3(h, s, hi);
}

unsigned HSVtoRGB(float h, float s, float v) {
    float sector = h / 60.0f;
    // Hues beyond any sensible range are no colour (and would overflow).
    if (!(std::fabs(sector) < 1e9f)) return 0;
    int i = int(sector);
    float f = sector - float(i);
    int k = i % 6;
    // The remainder keeps the sign of i: hue -90 gives -1 and stops here, while -360 gives 0 and
    // is red.
    if (k < 0) return 0;
    float V = 255.0f * v;
    // Hue 90 at full s and v has k = 1 and f = 0.5, so q is 127.5 and the result 0xFF7FFF00.
    float p = V * (1.0f - s), q = V * (1.0f - f * s), t = V * (1.0f - (1.0f - f) * s);
    float r, g, b;
    switch (k) {
        case 0: r = V; g = t; b = p; break;
        case 1: r = q; g = V; b = p; break;
        case 2: r = p; g = V; b = t; break;
        case 3: r = p; g = q; b = V; break;
        case 4: r = t; g = p; b = V; break;
        default: r = V; g = p; b = q; break;
    }
    return Pack(0xFF, Channel(r), Channel(g), Channel(b));
}

unsigned HSVtoRGB(const Vector3& hsv) { return HSVtoRGB(hsv.x, hsv.y, hsv.z); }
