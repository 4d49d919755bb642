/*
 * Defines the shared cameras and transforms, and builds a perspective projection from the display
 * size and a viewing depth.
 */
#include "shell/view_state.h"

Nox::Camera g_cam;
Nox::Camera g_menuCam;
Nox::Transform g_viewT;
Nox::Transform g_projT;

Nox::Transform MakeScreenProjection(int width, int height, float depth) {
    Nox::Transform p;
    p.SetZero();
    if (width <= 0 || height <= 0) return p;
    // 1536 x 2048 gives s = 2 and w = 768.
    float s = static_cast<float>(height) / 1024.0f;
    float w = static_cast<float>(width) / s;
    float n = 0.1f * depth;
    float f = 5000.0f;
    p[0] = 2.0f * depth / w;
    p[5] = -2.0f * depth / 1024.0f;  // view y points down
    p[10] = (f + n) / (f - n);
    p[11] = 1.0f;
    p[14] = -2.0f * f * n / (f - n);
    return p;
}
