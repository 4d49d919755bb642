#include "menus/brick_list.h"

#include <cmath>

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

int BrickList::GetCenterSkin() const {
    if (center >= 0) return GetItemSkin(center);
    if (items.Count() == 0 || spacing <= 0.0f) return -1;
    // Between two bricks: the nearer one.
    int i = int(std::floor(scroll / spacing + 0.5f));
    if (i < 0) i = 0;
    if (i >= items.Count()) i = items.Count() - 1;
    return items[i].skin;
}

// The face skins and the Arcade-unlock skins are picked by material, so the
// order holds whatever place the table gives them.
void BrickList::BuildOrder(int faceMaterial, Nox::Array<int>& out) {
    out.RemoveAll();
    GameData* data = GameData::GetInstance();
    int n = data->GetSkinCount();
    if (n == 0) return;
    int face = -1;
    int firstFace = -1;
    for (int i = 0; i < n; ++i) {
        int m = data->GetSkin(i).material;
        if (!IsFaceMaterial(m)) continue;
        if (firstFace < 0) firstFace = i;
        if (m == faceMaterial) face = i;
    }
    if (face < 0) face = firstFace;
    out.EnsureCapacity(n + 2);
    if (face >= 0) out.Push(face);
    out.Push(RANDOM_SKIN);
    for (int i = 0; i < n; ++i) {
        int skin = i;
        if (n > 3 && (i == 2 || i == 3)) skin = 5 - i;  // 3 before 2
        int m = data->GetSkin(skin).material;
        if (IsFaceMaterial(m) || m == MATERIAL_NINJA) continue;
        out.Push(skin);
    }
    for (int i = 0; i < n; ++i)
        if (data->GetSkin(i).material == MATERIAL_NINJA) out.Push(i);
}

bool CopyModelResource(const wchar_t*, Nox::Model*, AnimationData*) { return false; }
bool InitSmallBrickSkin(int, BrickSkin&) { return false; }
