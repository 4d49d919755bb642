#include "menus/brick_list.h"

#include "shell/game_data.h"

struct BrickList::Item {
    int skin;
    bool locked;
    float opacity;
    float clock;
};

BrickList::BrickList()
    : pos(0.0f, 0.0f, 0.0f), floorPoint(0.0f, 0.0f, 0.0f), depthRatio(1.0f), open(false), clock(0.0f),
      dragClock(0.0f), tickCooldown(0.0f), center(-1), touchX(0.0f), touchY(0.0f), touchW(0.0f), touchH(0.0f),
      drag(DRAG_NONE), moving(false), dragStep(0.0f), itemCount(0), spacing(0.0f), scroll(0.0f), velocity(0.0f),
      target(-1), steps(), stepCount(0) {}

BrickList::~BrickList() {}

void BrickList::Initialize() {
    open = false;
    clock = dragClock = 0.0f;
    center = -1;
    drag = DRAG_NONE;
    stepCount = 0;
}

void BrickList::SetPos(const Vector3& p) { pos = p; }

int BrickList::GetItemCount() const { return items.Count(); }

int BrickList::GetItemSkin(int item) const {
    if (item < 0 || item >= items.Count()) return -1;
    return items[item].skin;
}

bool BrickList::IsItemLocked(int item) const { return item >= 0 && item < items.Count() && items[item].locked; }
float BrickList::GetItemOpacity(int item) const {
    return item >= 0 && item < items.Count() ? items[item].opacity : 0.0f;
}
float BrickList::GetItemClock(int item) const { return item >= 0 && item < items.Count() ? items[item].clock : 0.0f; }

void BrickList::Open(UIElement* parent) { UIElement::Open(parent); }
void BrickList::Render(Renderer&) {}
bool BrickList::ProcessMessage(const InputMessage&) { return false; }
void BrickList::Simulate(float) {}
void BrickList::ShowLockedSkin(int) {}
void BrickList::InitBrickSkin(BrickMaterial, BrickSkin&) {}
void BrickList::BuildOrder(int, Nox::Array<int>& out) { out.RemoveAll(); }
