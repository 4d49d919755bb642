// GoldUI: the gold counter at the top right. It counts towards the saved
// gold and publishes where flying gold should land (gGoldPos).
#pragma once

#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

// Where gold flies to; set by GoldUI::Initialize.
extern Vector3 gGoldPos;
// Hides every gold counter while false (on from the start).
extern bool g_bShowGold;
extern CString<wchar_t> g_strGoldNSF;

void ShowGoldUI(bool show);
void SetGoldNSF(const wchar_t* text);
const wchar_t* GetGoldNSF();

class GoldUI : public UIElement {
public:
    GoldUI();
    ~GoldUI() override {}

    void Initialize();
    void Open(UIElement* parent) override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage&) override { return false; }
    void Simulate(float dt) override;
    void Frame() override {}

    float GetShown() const { return shown; }
    int GetState() const { return state; }
    const Vector3& GetPos() const { return pos; }
    const TextBox& GetLabel() const { return label; }
    const Sprite& GetIcon() const { return icon; }

private:
    Sprite icon;
    TextBox label;
    CString<wchar_t> text;
    Vector3 pos;
    int state;
    float time;
    float shown;
    int shownWhole;  // the number the label holds, so it is laid out only on change
};
