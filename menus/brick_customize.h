// BrickCustomize: the photo face editor. The player takes or picks a photo,
// turns it by quarter turns, moves, turns and scales it on the face brick with
// one and two fingers, and chooses which face brick wears it. Every edit is
// stored at once; the save file is written when the editor is left.
#pragma once

#include "foundation/array.h"
#include "foundation/vector.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/save_records.h"
#include "shell/ui_element.h"

class IInputDevice;
class ITexture;

class BrickCustomize : public UIElement {
public:
    struct Custom;  // one face choice (brick_customize.cpp)

    enum { STATE_CLOSED = 0, STATE_OPEN = 1, STATE_LEAVING = 2, STATE_CLOSING = 3 };
    enum { GESTURE_IDLE = -1, GESTURE_PAN = 0, GESTURE_TURN = 1, GESTURE_SCALE = 2, GESTURE_TAP = 100 };

    BrickCustomize();
    ~BrickCustomize() override;
    BrickCustomize(const BrickCustomize&) = delete;
    BrickCustomize& operator=(const BrickCustomize&) = delete;

    void Initialize();
    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override;

    int GetState() const { return state; }
    int GetGestureMode() const { return gesture; }
    int GetCustomCount() const;
    // The material of choice i, and whether the photo skin wears it.
    int GetCustomMaterial(int i) const;
    bool IsCustomSelected(int i) const;
    // Where choice i stands: the selected face in the middle, the others in
    // a row near the top left.
    Vector3 GetCustomPos(int i) const;
    Button& GetButton(int i) { return *buttons[i]; }
    enum { BUTTON_BACK_INDEX = 0, BUTTON_TAKE, BUTTON_CHOOSE, BUTTON_ROTATE_LEFT, BUTTON_ROTATE_RIGHT };

    // One gesture step over the two finger slots' current and previous
    // positions (n of them down): the photo skin's transform is moved, turned
    // or scaled and the gesture mode follows. Exposed for the editor's tests.
    static void GestureStep(const Vector2 cur[2], const Vector2 prev[2], int n, int& mode, SkinTransform& t);

private:
    void BuildCustoms();
    void RebuildPhotoMesh();
    void SwapFace(int i);
    bool HandleButtons();
    bool Gesture();

    IInputDevice* touchDevice;
    Nox::Array<Custom> customs;
    Button backButton;
    Button takeButton;
    Button chooseButton;
    Button rotateLeftButton;
    Button rotateRightButton;
    Button* buttons[5];
    Sprite backdrop;
    TextBox title;
    TextBox desc;
    Vector3 pos;
    Vector3 camPoint;
    int state;
    float clock;
    int gesture;
    // What the photo skin's mesh was last built from.
    bool photoBuilt;
    int builtMaterial;
    const ITexture* builtTexture;
    SkinTransform builtTransform;
};
