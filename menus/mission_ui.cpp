/*
 * Lays out and fades in one centred row of mission progress, a gold bar and a reward amount inside
 * a stretched frame. Open builds the texts from the saved user data and the mission table, so
 * later progress does not show by itself. Simulate drives the opacity shared by all the parts, and
 * Render measures the texts on each drawn frame to place them around pos.
 */
#include "menus/mission_ui.h"

#include "graphics/graphics.h"
#include "graphics/resource_lookup.h"
#include "shell/game_data.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

namespace {

const float kHeight = 44.0f;
const float kBarHeight = 38.0f;
const float kGap = 12.0f;
const float kPadding = 14.0f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void InitText(TextBox& t) {
    t.SetVertexBuffer(VB::pMenuVB);
    t.SetFont(FindFont("duro_small"));
    t.SetFormat(TF_LEFT | TF_MIDDLE);
    t.SetBounds(0, -24, 512, 44);
    t.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    t.SetPixelSnap(true);  // whole pixels keep the small font crisp
}

}  // namespace

MissionUI::MissionUI() : size(0.0f, 0.0f), state(0), clock(0.0f), opacity(0.0f) {}

void MissionUI::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    size = Vector2(512.0f, kHeight);

    AnimationData box;
    GetAnimResource("mission_box", box);
    frame.Initialize(VB::pMenuVB, box, 20.0f, 20.0f, 9.0f);

    AnimationData gold;
    GetAnimResource("gold_bar", gold);
    goldBar.SetVertexBuffer(VB::pMenuVB);
    goldBar.SetAnimation(gold);
    goldBar.SetShader(SHADER_TEXTURE_ADD_DIFFUSE);
    goldBar.SetColor(0xFF000000u);
    goldBar.SetOrigin(Vector2(0.5f, 0.5f));
    // Scales the bar to 38 high and keeps its proportions: 100 by 76 gives k = 0.5 and 50 by 38. A
    // zero height gives size zero instead of a division by zero.
    float k = gold.height > 0 ? kBarHeight / float(gold.height) : 0.0f;
    goldBar.SetSize(Vector2(float(gold.width) * k, float(gold.height) * k));

    // Copy the record: the next get of the same kind reuses the storage.
    UserData user = SaveState::GetInstance()->GetUserData();
    GameData* data = GameData::GetInstance();
    int value = 0;
    const wchar_t* desc = L"";
    if (user.missionIndex >= 0 && user.missionIndex < data->GetMissionCount()) {
        const Mission& m = data->GetMission(user.missionIndex);
        value = m.value;
        desc = m.desc.c_str();
    }
    // Progress past the goal is capped, so 7 of 5 reads 5/5; without a valid mission the goal
    // stays 0.
    int count = user.missionProgress < value ? user.missionProgress : value;
    CString<wchar_t> text;
    text.Format(L"%d/%d %ls", count, value, desc);
    InitText(progress);
    progress.SetText(text.c_str());
    text.Format(L"%d", kReward);
    InitText(reward);
    reward.SetText(text.c_str());

    state = 1;
    clock = 0.0f;
    opacity = 0.0f;
}

void MissionUI::Simulate(float dt) {
    clock += dt;
    // Fully opaque after 0.2 s; at 0.05 s the opacity is 0.25.
    if (state == 1 && clock > 0.0f) opacity = Clamp01(clock / 0.2f);
}

void MissionUI::Render(Renderer& r) {
    if (state <= 0) return;
    float tw = float(progress.GetTextWidth());
    float a = goldBar.GetSize().x;
    float rw = float(reward.GetTextWidth());
    // With widths 200, 40 and 30 the row is 200 + 52 + 30 = 282 and the frame 296, leaving 7 on
    // either side.
    float c = tw + (a + kGap) + rw;
    float w = c + kPadding;
    size = Vector2(w, kHeight);

    frame.SetPos(Vector3(pos.x - w * 0.5f, pos.y - kHeight * 0.5f, pos.z));
    frame.SetSize(Vector2(w, kHeight));
    frame.SetOpacity(opacity);
    frame.Render(r);

    float barX = pos.x - c * 0.5f + tw + kGap + (a + kGap) * 0.5f;
    goldBar.SetPos(Vector3(barX, pos.y, pos.z));
    goldBar.SetOpacity(opacity);
    goldBar.Render(r);

    progress.SetPos(Vector3(pos.x - c * 0.5f, pos.y, pos.z));
    progress.SetFade(opacity);
    progress.Render(r);

    // Works out to the row's left edge plus tw + a + kGap, so the reward ends at the row's right
    // edge.
    reward.SetPos(Vector3(barX + (a + kGap) * 0.5f - kGap, pos.y, pos.z));
    reward.SetFade(opacity);
    reward.Render(r);
}
