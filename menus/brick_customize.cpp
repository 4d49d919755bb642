#include "menus/brick_customize.h"

#include <cmath>

#include "shell/input_device_pool.h"
#include "shell/save_records.h"

struct BrickCustomize::Custom {
    int skin;
    int material;
    bool selected;
};

BrickCustomize::BrickCustomize()
    : touchDevice(nullptr), pos(0.0f, 0.0f, 0.0f), camPoint(0.0f, 0.0f, 0.0f), state(0), clock(0.0f),
      gesture(GESTURE_IDLE) {
    buttons[BUTTON_BACK_INDEX] = &backButton;
    buttons[BUTTON_TAKE] = &takeButton;
    buttons[BUTTON_CHOOSE] = &chooseButton;
    buttons[BUTTON_ROTATE_LEFT] = &rotateLeftButton;
    buttons[BUTTON_ROTATE_RIGHT] = &rotateRightButton;
}

BrickCustomize::~BrickCustomize() {}

void BrickCustomize::Initialize() {
    state = STATE_CLOSED;
    clock = 0.0f;
    gesture = GESTURE_IDLE;
}

int BrickCustomize::GetCustomCount() const { return customs.Count(); }
int BrickCustomize::GetCustomMaterial(int i) const { return customs[i].material; }
bool BrickCustomize::IsCustomSelected(int i) const { return customs[i].selected; }

void BrickCustomize::Open(UIElement* parent) { UIElement::Open(parent); }
void BrickCustomize::Close() { UIElement::Close(); }
void BrickCustomize::Render(Renderer&) {}
bool BrickCustomize::ProcessMessage(const InputMessage&) { return false; }
void BrickCustomize::Simulate(float) {}
void BrickCustomize::Frame() {}

namespace {

const float kEpsilon = 2.220446e-16f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

// Length and direction; a vector too short to normalise stays as it is and
// its squared length stands for its length.
float Normalize(const Vector2& v, Vector2& dir) {
    float sq = Dot(v, v);
    if (sq < kEpsilon) {
        dir = v;
        return sq;
    }
    float len = std::sqrt(sq);
    dir = Vector2(v.x / len, v.y / len);
    return len;
}

}  // namespace

void BrickCustomize::GestureStep(const Vector2 cur[2], const Vector2 prev[2], int n, int& mode, SkinTransform& t) {
    if (n <= 0) return;
    Vector2 o = n == 1 ? prev[0] : Vector2((prev[0].x + prev[1].x) * 0.5f, (prev[0].y + prev[1].y) * 0.5f);
    if (n == 1) {
        if (mode > 0) return;  // a turn, a scale or a face tap is not a pan
        float x = (prev[0].x - cur[0].x) * (1.0f + t.scaleX) / 2.0f / 440.0f;
        float y = (prev[0].y - cur[0].y) * (1.0f + t.scaleY) / 2.0f / 400.0f;
        float c = std::cos(t.rotation), s = std::sin(t.rotation);
        t.x = Clamp(t.x + x * c - y * s, -0.5f, 0.5f);
        t.y = Clamp(t.y + x * s + y * c, -0.5f, 0.5f);
        mode = GESTURE_PAN;
        return;
    }
    float vLen[2], pLen[2], radial[2], sign[2];
    Vector2 m[2], u[2];
    for (int k = 0; k < 2; ++k) {
        Vector2 v(cur[k].x - prev[k].x, cur[k].y - prev[k].y);
        Vector2 p(prev[k].x - o.x, prev[k].y - o.y);
        vLen[k] = Normalize(v, m[k]);
        pLen[k] = Normalize(p, u[k]);
        radial[k] = Dot(v, u[k]);
        sign[k] = v.x * u[k].y - v.y * u[k].x < 0.0f ? -1.0f : 1.0f;
    }
    if (vLen[0] > 0.01f && vLen[1] > 0.01f) {
        // The angle between the fingers' motion and the line through them.
        float a = std::acos(Clamp((std::fabs(Dot(m[0], u[0])) + std::fabs(Dot(m[1], u[1]))) * 0.5f, 0.0f, 1.0f));
        if (mode <= 0) mode = a > 0.7853982f ? GESTURE_TURN : GESTURE_SCALE;
        else if (mode == GESTURE_TURN && a < 0.31415927f) mode = GESTURE_SCALE;
        else if (mode == GESTURE_SCALE && a > 1.2566371f) mode = GESTURE_TURN;
    }
    if (mode == GESTURE_TURN) {
        // Fingers on one spot give no radius to turn about.
        if (pLen[0] > 0.01f)
            t.rotation += 0.25f * (sign[0] * (vLen[0] - std::fabs(radial[0])) + sign[1] * (vLen[1] - std::fabs(radial[1]))) /
                          pLen[0];
    } else if (mode == GESTURE_SCALE) {
        float span = pLen[0] + pLen[1];
        if (span > 0.01f) {
            float g = (radial[0] + radial[1]) / span;
            Vector2 e;
            Vector2 d(u[1].x - u[0].x, u[1].y - u[0].y);
            if (Dot(d, d) < kEpsilon) e = Vector2(0.0f, 0.0f);
            else Normalize(d, e);
            t.scaleX = Clamp(t.scaleX - 0.5f * g * std::fabs(e.x), -0.9f, 1.0f);
            t.scaleY = Clamp(t.scaleY - 0.5f * g * std::fabs(e.y), -0.9f, 1.0f);
        }
    }
}
