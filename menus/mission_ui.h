// MissionUI: the one-line box of the player's current mission: progress and
// text, a gold bar and the reward. It widens with its texts.
#pragma once

#include "foundation/vector.h"
#include "graphics/box9.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

class MissionUI : public UIElement {
public:
    // Gold paid for a finished mission.
    static const int kReward = 25;

    MissionUI();
    ~MissionUI() override {}
    MissionUI(const MissionUI&) = delete;
    MissionUI& operator=(const MissionUI&) = delete;

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void Frame() override {}

    void SetPos(const Vector3& p) { pos = p; }

    int GetState() const { return state; }
    float GetOpacity() const { return opacity; }
    const Vector2& GetSize() const { return size; }
    const TextBox& GetProgressText() const { return progress; }
    const TextBox& GetRewardText() const { return reward; }
    const Box9& GetFrame() const { return frame; }
    const Sprite& GetGoldBar() const { return goldBar; }

private:
    Box9 frame;
    Sprite goldBar;
    TextBox progress;
    TextBox reward;
    Vector3 pos;
    Vector2 size;
    int state;
    float clock;
    float opacity;
};
