/*
 * Lets the player mark which waves of a mode to play, on a screen that fades in and out. Open
 * builds the veil, back button, status line and one tile per tuning entry, and restarts the fade
 * clock. Touches then flip the mark kept with each tile, while Simulate turns the clock into the
 * fade that Render applies to veil and tiles. The back button only starts the leaving phase;
 * Simulate closes the screen once that fade has run out. The marks stay in the wave array after
 * closing, so GetStartWave and GetNextWave can still read them.
 */
#include "gameplay/wave_select.h"

#include <algorithm>
#include <cmath>

#include "foundation/xml_parser.h"
#include "gameplay/grid.h"
#include "graphics/camera.h"
#include "graphics/resource.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/text_format.h"
#include "shell/download_monitor.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/scene_director.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

namespace {

const float kFadeTime = 0.15f;

// Any other mode gives null, and Open then lays out no tiles.
const wchar_t* TuningNodeName(int mode) {
    switch (mode) {
        case 0: return L"Tuning/Arcade";
        case 1: return L"Tuning/Timed";
        case 2: return L"Tuning/Endless";
        default: return nullptr;
    }
}

// Tiles cover the cell's centre ± half their size: left and top edges inside,
// right and bottom edges outside.
bool InsideTile(const Sprite& tile, const Vector3& p) {
    // The half-open ranges keep a point on an edge shared by two tiles from hitting both.
    const Vector3 c = tile.GetPos();
    const Vector2 half = tile.GetSize() * 0.5f;
    return p.x >= c.x - half.x && p.x < c.x + half.x && p.y >= c.y - half.y && p.y < c.y + half.y;
}

}  // namespace

WaveSelect::WaveSelect() : state(STATE_CLOSED), clock(0.0f), fade(0.0f) {}

void WaveSelect::Open(UIElement* parent) {
    if (parent) {
        // The screen joins its parent before GetRoot is called, so the focus goes to the root of
        // the tree it now hangs in.
        parent->AddChild(this, UI_DEFAULT);
        GetRoot()->SetInputFocus(this);
    }
    VertexBuffer* vb = VB::pGameVB;
    const float width = gMaxPos.x - gMinPos.x, height = gMaxPos.y - gMinPos.y;
    veil.SetVertexBuffer(vb);
    veil.SetAnimation(AnimationData());
    veil.SetShader(10);
    veil.SetColor(0xFF000000);
    veil.SetOrigin(Vector2(0.5f, 0.5f));
    veil.SetSize(Vector2(width, height));
    veil.SetPos(Vector3((gMinPos.x + gMaxPos.x) * 0.5f, (gMinPos.y + gMaxPos.y) * 0.5f, 0.0f));
    veil.SetOpacity(0.85f);

    // Drops the back button added by an earlier Open, so that it is not added twice below.
    RemoveChildren();
    AnimationData back;
    GetAnimResource("btn_back", back);
    backButton.Initialize(vb, back, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    backButton.SetPos(Vector3(gMaxPos.x - 8.0f, gMinPos.y + 8.0f, 0.0f), Vector2(1.0f, 0.0f));
    AddChild(&backButton, UI_DEFAULT);

    status.SetVertexBuffer(vb);
    status.SetFont(FindFont("duro_small"));
    status.SetShader(1);
    status.SetFormat(TF_CENTER | TF_TOP);
    status.SetBounds(-256, 8, 512, 64);
    status.SetPos(Vector3(0.0f, gMinPos.y, 0.0f));
    status.SetFade(0.0f);
    icon.Initialize(vb);
    icon.SetPos(Vector3(0.0f, gMinPos.y + 32.0f, 0.0f));

    const wchar_t* nodeName = TuningNodeName(SaveState::GetInstance()->GetUserData().gameMode);
    const XMLNode* node = nodeName ? GameData::GetInstance()->GetTuningXML().FindNode(nodeName) : nullptr;
    // The grid gets 128 units less than the full height, and LayOutTiles moves it down by 64,
    // which leaves the top 128 units to the status line and the spinner.
    if (node) LayOutTiles(node->GetSubNodeCount(), width, height - 128.0f, vb);

    state = STATE_OPEN;
    clock = 0.0f;
    fade = 0.0f;
}

void WaveSelect::LayOutTiles(int n, float W, float H, VertexBuffer* vb) {
    if (n <= 0 || W <= 0.0f || H <= 0.0f) return;
    // Picks the column count that best suits square cells, then the largest square that fits both
    // ways. For 20 tiles in 1600 x 900, sqrt(20 / 0.5625) is about 5.96, so c is 6, r rounds up to
    // 4 and s is min(266.7, 225) = 225.
    const int c = std::max(1, int(std::floor(std::sqrt(float(n) / (H / W)) + 0.5f)));
    const int r = (n + c - 1) / c;
    const float s = std::fmin(W / float(c), H / float(r));
    const Font* font = FindFont("brick_score");
    CString<wchar_t> number;
    for (int i = 0; i < n; ++i) {
        // Entries from an earlier Open are reused, so their marks survive reopening the screen.
        if (i >= waves.count) waves.Push(Wave());
        Wave& w = waves[i];
        // The grid is centred on x = 0 and y = 64. With c = 6, r = 4 and s = 225, tile 0 lands at
        // (-562.5, -273.5).
        const Vector3 at(s * (float(i % c) - float(c - 1) * 0.5f), s * (float(i / c) - float(r - 1) * 0.5f) + 64.0f,
                         0.0f);
        w.tile.SetVertexBuffer(vb);
        w.tile.SetAnimation(AnimationData());
        w.tile.SetShader(10);
        w.tile.SetOrigin(Vector2(0.5f, 0.5f));
        w.tile.SetSize(Vector2(0.9f * s, 0.9f * s));
        w.tile.SetOpacity(0.85f);
        w.tile.SetPos(at);
        w.label.SetVertexBuffer(vb);
        w.label.SetFont(font);
        w.label.SetShader(1);
        w.label.SetFormat(TF_CENTER | TF_MIDDLE);
        w.label.SetBounds(-128, -128, 256, 256);
        number.Format(L"%d", i + 1);
        w.label.SetText(number.GetBuffer());
        w.label.SetPos(at);
    }
}

void WaveSelect::Close() {
    state = STATE_CLOSED;
    // The root is fetched before RemoveChild, while this element is still in the tree. Focus is
    // cleared only if this screen holds it, so another element keeps its own.
    UIElement* root = GetRoot();
    if (root && root->GetInputFocus() == this) root->SetInputFocus(nullptr);
    if (GetParent()) GetParent()->RemoveChild(this);
}

int WaveSelect::GetStartWave() const {
    for (int i = 0; i < waves.count; ++i)
        if (waves[i].selected) return i;
    return 0;
}

int WaveSelect::GetNextWave(int w) const {
    const int n = waves.count;
    if (n == 0) return w + 1;
    // k runs up to n so that w itself is tried last: a single marked wave follows itself. With 10
    // waves and marks on 2 and 5, w = 5 tries 6 to 9, then 0 and 1, and returns 2.
    for (int k = 1; k <= n; ++k) {
        int i = (w + k) % n;
        // In C++ the remainder of a negative number is not positive, so a negative w is brought
        // back into 0..n-1 here.
        if (i < 0) i += n;
        if (waves[i].selected) return i;
    }
    return w + 1;
}

bool WaveSelect::ProcessMessage(const InputMessage& m) {
    if (state == STATE_CLOSED) return false;
    // The button is polled on every message, whatever its type, and comes before the tiles.
    if (backButton.GetButtonReleased() != BUTTON_NONE) {
        backButton.ResetInput();
        state = STATE_LEAVING;
        clock = 0.0f;
        return true;
    }
    if (m.type != INPUT_DOWN) return false;
    const Vector3 p = InputToWorld(g_viewT, m.x, m.y);
    for (int i = 0; i < waves.count; ++i) {
        if (InsideTile(waves[i].tile, p)) {
            waves[i].selected = !waves[i].selected;
            return true;
        }
    }
    return false;
}

void WaveSelect::Simulate(float dt) {
    if (state == STATE_CLOSED) return;
    clock += dt;
    if (state == STATE_OPEN && clock > 0.0f) {
        fade = std::fmin(clock / kFadeTime, 1.0f);
    } else if (state == STATE_LEAVING && clock > 0.0f) {
        // Leaving runs the opening ramp backwards: 0.05 s after the back button, fade is 1 - 0.05
        // / 0.15, about 0.67.
        fade = clock > kFadeTime ? 0.0f : 1.0f - clock / kFadeTime;
        if (clock >= kFadeTime) {
            backButton.SetOpacity(0.0f);
            // Integer division groups the waves by three, so wave 7 gives 2. With no tile marked
            // GetNextWave(0) returns 1, which gives 0.
            SetDojo(GetNextWave(0) / 3);
            Close();
            return;
        }
    }
    backButton.SetOpacity(fade);
    CheckDownload(dt);
    // A message that CheckDownload set to full strength fades out over three seconds.
    status.SetFade(std::fmin(std::fmax(status.GetFade() - dt / 3.0f, 0.0f), 1.0f));
}

void WaveSelect::CheckDownload(float dt) {
    if (!gDirector) return;
    DownloadMonitor& download = gDirector->GetDownloadMonitor();
    // Completion is tested first because the failure branch accepts every state from STATE_FAILED
    // upwards.
    if (download.GetState() == DownloadMonitor::STATE_COMPLETE) {
        status.SetText(L"Download succeeded");
        status.SetFade(1.0f);
        Resources* registry = Resources::GetInstance();
        // The old entry goes before the new one is added under the same name.
        registry->RemoveAndDelete(registry->Get("xml_tuning"));
        ResourceParams params;
        params.AddParam(L"name", L"xml_tuning");
        params.AddParam(L"type", L"raw");
        RawResource* raw = new RawResource(params);
        raw->bytes = download.GetData();
        // The registry takes ownership only when Add succeeds; otherwise the resource must be
        // deleted here.
        if (!registry->Add(raw)) delete raw;
        // A fresh monitor keeps the same outcome from being handled again on the next step, so the
        // data has to be taken before this. GameData is initialized last, once the new resource is
        // registered.
        download = DownloadMonitor();
        GameData::GetInstance()->Initialize();
    } else if (download.GetState() >= DownloadMonitor::STATE_FAILED) {
        status.SetText(L"Download failed");
        status.SetFade(1.0f);
        download = DownloadMonitor();
    }
    // The icon spins while a download is under way.
    if (download.GetState() == DownloadMonitor::STATE_PROGRESS) {
        if (!icon.active) icon.Start(48.0f);
    } else {
        icon.Stop();
    }
    if (icon.active) icon.Simulate(dt);
}

void WaveSelect::Frame() {
    if (icon.active) icon.Frame();
}

void WaveSelect::Render(Renderer& r) {
    if (state == STATE_CLOSED) return;
    veil.SetOpacity(0.85f * fade);
    veil.Render(r);
    for (int i = 0; i < waves.count; ++i) {
        Wave& w = waves[i];
        w.tile.SetColor(w.selected ? 0xFF72FF5F : 0xFFFFD7A2);
        w.tile.SetOpacity(fade);
        w.tile.Render(r);
        w.label.SetFade(fade);
        w.label.Render(r);
    }
    if (icon.active) icon.Render(r);
    status.Render(r);
}
