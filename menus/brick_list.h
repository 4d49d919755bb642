// BrickList: the row of 3D brick skins on the floor of the main menu. It is
// dragged or flung sideways and snaps to the nearest brick, which bounces up,
// tilts towards the camera and shows its name. The centred skin is the one
// the next round is played with. The row starts with the photo face brick and
// a "random" crate.
#pragma once

#include "foundation/array.h"
#include "foundation/motion.h"
#include "foundation/vector.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/brick_material.h"
#include "shell/button.h"
#include "shell/popup.h"
#include "shell/ui_element.h"

struct AnimationData;
struct BrickSkin;
class BrickMesh;
namespace Nox {
class Model;
class Transform;
}  // namespace Nox

// Copies of the model resource's model and sheet (either may be null), under
// the registry lock. False when there is no such model resource.
bool CopyModelResource(const wchar_t* name, Nox::Model* model, AnimationData* anim);
// The skin's look on its small brick model "smallbrick<index>": sheet, both
// models, material, shadow frame and reflection. False when the skin or its
// model is missing (the look then has no model).
bool InitSmallBrickSkin(int skin, BrickSkin& look);

class BrickList : public UIElement {
public:
    struct Item;  // one brick of the row (brick_list.cpp)

    enum { DRAG_NONE = -1, DRAG_TAP = 1000, DRAG_MOVE = 1500 };
    // The skin index of the random crate.
    enum { RANDOM_SKIN = -1 };

    BrickList();
    ~BrickList() override;
    BrickList(const BrickList&) = delete;
    BrickList& operator=(const BrickList&) = delete;

    void Initialize();
    // The row's place in the world; the floor point and depth ratio follow
    // from the menu camera.
    void SetPos(const Vector3& p);

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override {}

    // The look of the first skin of that material, on its small brick model.
    static void InitBrickSkin(BrickMaterial m, BrickSkin& look);
    // Settles the centred brick showing that skin and, for a skin won by
    // Arcade play, explains how it unlocks.
    void ShowLockedSkin(int skin);

    // The row's order of skin indexes: face skin, random crate, then the
    // table. Empty when the table has no skins.
    static void BuildOrder(int faceMaterial, Nox::Array<int>& out);

    bool IsOpen() const { return open; }
    int GetItemCount() const;
    // -1 when no brick is in the centre.
    int GetCenterItem() const { return center; }
    // RANDOM_SKIN for the crate; -1 also for an item out of range.
    int GetItemSkin(int item) const;
    // The centred item's skin (RANDOM_SKIN for the crate); between two
    // bricks the nearer one's; -1 for an empty row.
    int GetCenterSkin() const;
    int GetTargetItem() const { return target; }
    int GetDragState() const { return drag; }
    float GetScroll() const { return scroll; }
    float GetVelocity() const { return velocity; }
    float GetSpacing() const { return spacing; }
    float GetDepthRatio() const { return depthRatio; }
    const Vector3& GetFloorPoint() const { return floorPoint; }
    bool IsItemLocked(int item) const;
    // The material the item's brick wears; -1 out of range.
    int GetItemMaterial(int item) const;
    float GetItemOpacity(int item) const;
    float GetItemClock(int item) const;
    // The item's hit box in world units at the view depth (x, y, width, height).
    void GetItemBox(int item, float box[4]) const;
    // What an item draws (item within 0 .. GetItemCount() - 1).
    BrickMesh& GetItemMesh(int item);
    Sprite& GetItemLock(int item);
    TextBox& GetItemName(int item);
    TextBox& GetItemStatus(int item);
    const Popup& GetPopup() const { return popup; }
    Button& GetCustomizeButton() { return customize; }

private:
    void BuildItem(int i, int skin);
    void PlaceItem(Item& item, int i, float dt, int previousCenter);
    void Scroll(float dt);
    bool Drag(const InputMessage& m, const Vector3& w);

    Nox::Array<Item> items;
    Popup popup;
    Button customize;
    Motion bounce;
    Vector3 pos;
    Vector3 floorPoint;
    float depthRatio;
    bool open;
    float clock;
    float dragClock;
    float tickCooldown;
    int center;
    float touchX, touchY, touchW, touchH;
    int drag;
    Vector3 pressPoint;
    Vector3 lastPoint;
    bool moving;
    float dragStep;
    int itemCount;
    float spacing;
    float scroll;
    float velocity;
    int target;
    float steps[5];
    int stepCount;
};
