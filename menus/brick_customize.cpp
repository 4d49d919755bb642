#include "menus/brick_customize.h"

#include "shell/input_device_pool.h"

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
void BrickCustomize::GestureStep(const Vector2*, const Vector2*, int, int&, SkinTransform&) {}
