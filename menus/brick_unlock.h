// BrickUnlock: the celebration of a brick unlocked by play. The game camera
// slides to a side stage where the brick spins in over light rays with its
// name; a share picture of the stage is captured and offered as a thumbnail.
// OK slides the camera back and closes the screen.
#pragma once

#include "foundation/vector.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

// The camera glide of the screens that move the camera: towards a point just
// past to, fast while far and at least at the remaining distance per second.
void UpdateCamPos(const Vector3& from, const Vector3& to, Vector3& current, float dt);

class BrickUnlock : public UIElement {
public:
    enum { STATE_CLOSED = 0, STATE_SHOWN = 1, STATE_LEAVING = 3 };
    // The stage lies this far right of the menu.
    static constexpr float kStageX = 1280.0f;
    // When the share picture is taken.
    static constexpr float kCaptureTime = 0.685f;

    BrickUnlock();
    ~BrickUnlock() override;
    BrickUnlock(const BrickUnlock&) = delete;
    BrickUnlock& operator=(const BrickUnlock&) = delete;

    void Initialize();
    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override;
    // Takes the share picture of the stage into g_shareImage.
    void CaptureUnlock();

    int GetState() const { return state; }
    bool IsCaptured() const { return captured; }
    const Vector3& GetCamPoint() const { return camPoint; }
    Button& GetOkButton() { return okButton; }
    Button& GetShareButton() { return shareButton; }
    const TextBox& GetHeader() const { return header; }
    const TextBox& GetName() const { return name; }
    const TextBox& GetLabel() const { return label; }

private:
    struct Stage;  // brick, rays and thumbnail (brick_unlock.cpp)

    Stage* stage;
    Button okButton;
    Button shareButton;
    TextBox header;
    TextBox name;
    TextBox label;
    Vector3 stagePos;
    Vector3 camPoint;
    int state;
    float clock;
    float clock2;
    float spinClock;
    bool captured;
};
