// WinPrize_Brick: the game-over box's advert for the claw machine. An open
// crate on a dark disc out of which the skins still to be won rise and sink
// one after another, the win-prize button under it and a line with the gold
// cost (or that no prizes are left).
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "graphics/mesh.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class WinPrize_Brick : public UIElement {
public:
    enum { kPrizeCost = 100 };
    enum State { STATE_NEW = 0, STATE_CLOSED = 1, STATE_OPEN = 2 };
    enum Phase { PHASE_RISING = 0, PHASE_SINKING = 1 };

    WinPrize_Brick();
    ~WinPrize_Brick() override;
    WinPrize_Brick(const WinPrize_Brick&) = delete;
    WinPrize_Brick& operator=(const WinPrize_Brick&) = delete;

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage&) override { return false; }
    void Simulate(float dt) override;
    void Frame() override;

    void Initialize();
    // The next skin of the shuffled list becomes the one shown.
    void CreateSkin();
    void SetPos(const Vector<float, 3>& p) { pos = p; }

    ButtonType GetButtonPressed() const { return button.GetButtonReleased(); }
    void ResetInput() { button.ResetInput(); }

    const Nox::Array<int>& GetPrizeSkins() const { return prizeSkins; }
    // The skin index shown now, -1 when none.
    int GetShownSkin() const { return shownSkin; }
    int GetState() const { return state; }
    int GetPhase() const { return phase; }
    float GetPhaseTime() const { return phaseTime; }
    float GetWindowScale() const { return windowScale; }
    float GetSpin() const { return spin; }
    int GetNext() const { return next; }
    Button& GetButton() { return button; }
    const TextBox& GetLabel() const { return label; }
    const Nox::Mesh& GetCrate() const { return crate; }

    struct Parts;

private:
    Nox::Array<int> prizeSkins;
    Parts* parts;  // disc, skin and preview brick, owned
    Nox::Mesh crate;
    Nox::Mesh crateInside;
    Nox::Mesh window;
    Button button;
    TextBox label;
    CString<wchar_t> text;
    Vector3 pos;
    float radius;
    int state;
    float openTime;
    int phase;
    float phaseTime;
    float windowScale;
    float spin;
    int next;
    int shownSkin;
};
