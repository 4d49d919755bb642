/*
 * Sets a board up for a new round, draws it and takes the share pictures at its end. Open resets
 * the round state and binds the drawing parts to one vertex buffer; until it has moved the stage
 * on from closed, nothing is drawn. Render and CaptureDeath both go through RenderBoard, which
 * leaves out the sweep, messages and red flash when capturing. The backdrop lives in the global
 * gDojoAnim, written by SetDojo and read again on each draw, so a change shows on the next one.
 */
#include "gameplay/grid.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "foundation/color.h"
#include "foundation/critical_section.h"
#include "foundation/transform.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/model_maker.h"
#include "graphics/mesh_data.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/resources.h"
#include "graphics/surface.h"
#include "effects/force_field.h"
#include "shell/capture.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

AnimationData gDojoAnim;
bool gCaptureScreen = false;
float gCaptureOffset = 0.0f;

namespace {

// One crack colour for each backdrop index; SetDojo clamps its index to 0..4 before reading here,
// so the clamp and the table length must change together.
const unsigned kCrackColors[5] = {0xFFE28512u, 0xFFD1807Au, 0xFF62A798u, 0xFFA5774Au, 0xFF697E9Fu};
const int kTapPointsRoom = 32;  // smashes of one multi-tap window, with room to spare

float PlayWidth() { return gMaxPos.x - gMinPos.x; }
float PlayHeight() { return gMaxPos.y - gMinPos.y; }

// The crack models take the backdrop's colour in their mesh data.
void TintModel(const wchar_t* name, unsigned color) {
    Resources* registry = Resources::GetInstance();
    // Held to the end of the function, because FindLocked expects the lock and the vertex writes
    // below touch the shared model.
    CriticalSection::BlockLock hold(registry->GetLock());
    ModelResource* model = dynamic_cast<ModelResource*>(registry->FindLocked(name));
    if (!model) return;
    Nox::MeshData& data = model->model.GetMeshData();
    for (int i = 0; i < data.vertices.Count(); ++i) data.vertices[i].color = color;
}

// The view at the game's depth spans four times the screen: the share icon
// keeps the centre of it.
Nox::Transform MakeIconProjection(int width, int height) {
    Nox::Transform p = MakeScreenProjection(width, height, gViewDepth);
    // Elements 0 and 5 scale x and y, so a quarter of each shrinks the picture about the screen
    // centre and leaves depth alone.
    p[0] *= 0.25f;
    p[5] *= 0.25f;
    return p;
}

}  // namespace

void SetDojo(int index) {
    if (index < 0) index = 0;
    if (index > 4) index = 4;
    char name[16];
    std::snprintf(name, sizeof(name), "bg_dojo%d", index + 1);
    GetAnimResource(name, gDojoAnim);
    // Crops the sides evenly to the play width, taking the picture as 1024 units wide. With a play
    // width of 768, span is 0.75 of du and u moves right by 0.125 of du, so the middle stays in
    // the middle.
    float span = gDojoAnim.du * (PlayWidth() / 1024.0f);
    gDojoAnim.u = gDojoAnim.u + (gDojoAnim.du - span) * 0.5f;
    gDojoAnim.du = span;
    gDojoAnim.width = int(PlayWidth());
    for (int i = 1; i <= 3; ++i) {
        wchar_t model[16];
        std::swprintf(model, 16, L"crack_%d", i);
        TintModel(model, kCrackColors[index]);
    }
}

Grid::Grid()
    : vb(nullptr), mode(MODE_ARCADE), stage(STAGE_CLOSED), stageClock(0), streakClock(0), freezeTime(0),
      sinceDamage(0), waveDone(0), waveTotal(0), tapWindow(0), tapCount(0), tapPointsTotal(0), wave(0),
      boardClock(0), alertLine(0), deathLine(0), redFlash(0), strikes(0), waveStrikes(0), cleanSmashes(0),
      multiplier(1), streak(0), streakPoints(0), graveDone(false), maxSpeedBoost(2.0f), maxSpeedCount(100),
      appendRequest(false), waveStarted(false), tutorialPair(false), captured(false), tutorialStep(-1) {
    for (int i = 0; i < COLUMN_COUNT; ++i) alertStrength[i] = 0.0f;
}

Grid::~Grid() {}

// Cuts the middle cell of a 3 x 3 split out of the picture. The texture size cancels out: a du of
// 0.75 at u 0.1 becomes a du of 0.25 at u 0.35. The last loop reaches only slivers already in the
// pool, so the pool must be filled first.
void Grid::SetSliverPicture(const AnimationData& from) {
    int tw = 32, th = 32;
    SheetTextureSize(from.texture, tw, th);
    sliverAnim = from;
    float sheetW = from.du * float(tw), sheetH = from.dv * float(th);
    sliverAnim.du = (sheetW / 3.0f) / float(tw);
    sliverAnim.dv = (sheetH / 3.0f) / float(th);
    sliverAnim.u = from.u + sliverAnim.du;
    sliverAnim.v = from.v + sliverAnim.dv;
    sliverAnim.originX = sliverAnim.originY = 0.0f;
    sliverAnim.width = from.width / 3;
    sliverAnim.height = from.height / 3;
    sliverAnim.frames = sliverAnim.framesX = sliverAnim.framesY = 1;
    for (int i = 0; i < slivers.Count(); ++i) slivers[i].SetAnimation(sliverAnim);
}

// Empties each effect pool and refills it to its fixed size, handing every element vb, which must
// therefore be set before the call. The brick pool is left empty because waves fill it on demand.
void Grid::ResetPools() {
    bricks.RemoveAll();
    smashes.RemoveAll();
    smashes.Push(SMASH_COUNT);
    for (int i = 0; i < smashes.Count(); ++i) smashes[i].Initialize(vb);
    slivers.RemoveAll();
    slivers.Push(SLIVER_COUNT);
    for (int i = 0; i < slivers.Count(); ++i) slivers[i].Initialize(vb);
    hitFlashes.RemoveAll();
    hitFlashes.Push(FLASH_COUNT);
    for (int i = 0; i < hitFlashes.Count(); ++i) hitFlashes[i].Initialize(vb);
    hitMarks.RemoveAll();
    hitMarks.Push(MARK_COUNT);
    for (int i = 0; i < hitMarks.Count(); ++i) hitMarks[i].Initialize(vb);
    cracks.RemoveAll();
    cracks.Push(CRACK_COUNT);
    for (int i = 0; i < cracks.Count(); ++i) cracks[i].Initialize(vb);
    columnAlerts.RemoveAll();
    columnAlerts.Push(COLUMN_COUNT);
    for (int i = 0; i < columnAlerts.Count(); ++i) columnAlerts[i].Initialize(vb);
    columnHits.RemoveAll();
    columnHits.Push(COLUMN_COUNT);
    for (int i = 0; i < columnHits.Count(); ++i) columnHits[i].Initialize(vb);
    columnDeaths.RemoveAll();
    columnDeaths.Push(COLUMN_COUNT);
    for (int i = 0; i < columnDeaths.Count(); ++i) columnDeaths[i].Initialize(vb);
    scores.RemoveAll();
    scores.Push(SCORE_COUNT);
    for (int i = 0; i < scores.Count(); ++i) scores[i].Initialize(vb);
}

void Grid::Open(UIElement* parent) {
    // Without a parent the board still opens, but is not attached to a UI tree.
    if (parent) parent->AddChild(this, UI_DEFAULT);
    SetTuning(&GameData::GetInstance()->GetTuningXML());
    vb = VB::pGridVB;
    stage = STAGE_OPEN;
    stageClock = 0.0f;
    redFlash = 0.0f;
    strikes = waveStrikes = cleanSmashes = 0;
    sinceDamage = tapWindow = boardClock = 0.0f;
    tapCount = tapPointsTotal = wave = waveDone = waveTotal = 0;
    streak = streakPoints = 0;
    streakClock = freezeTime = 0.0f;
    tapPoints.RemoveAll();
    // Reserved up front so that adding the points of one tap window need not grow the array during
    // play.
    tapPoints.EnsureCapacity(kTapPointsRoom);
    multiplier = 1;
    captured = graveDone = appendRequest = waveStarted = tutorialPair = false;
    tutorialStep = -1;
    gSpeedFactor = 1.0f;
    gSpeedBoost = 0.0f;
    gStreakParam = 0.0f;
    bGoldEnabled = SaveState::GetInstance()->GetAvailPrizeCount() > 0;
    const float h = gBrickH;
    // Y grows downwards, so subtracting moves a line up from the bottom edge. With a brick height
    // of 100 and a bottom at 400, the alert line is at 220 and the death line at 375 in Timed, or
    // 425, just off the screen, in the other modes.
    alertLine = gMaxPos.y - 1.8f * h;
    mode = SaveState::GetInstance()->GetUserData().gameMode;
    if (mode == MODE_TIMED) {
        deathLine = gMaxPos.y - 0.25f * h;
        SetDojo(4);
    } else {
        deathLine = gMaxPos.y + 0.25f * h;
        SetDojo(0);
    }

    backdrop.SetVertexBuffer(vb);
    backdrop.SetShader(3);
    backdrop.SetOrigin(Vector2(0.5f, 0.5f));
    alertFlash.SetVertexBuffer(vb);
    AnimationData alert;
    GetAnimResource("bg_alert", alert);
    alertFlash.SetAnimation(alert);
    alertFlash.SetShader(8);
    alertFlash.SetOrigin(Vector2(0.5f, 0.5f));
    // Twelve units larger than the play area and centred on it, so the flash overlaps every edge
    // by six.
    alertFlash.SetSize(Vector2(PlayWidth() + 12.0f, PlayHeight() + 12.0f));
    alertFlash.SetColor(0xFFFF0000u);
    alertFlash.SetOpacity(0.0f);
    alertFlash.SetPos(Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f));
    label.SetVertexBuffer(vb);
    label.SetFont(FindFont("duro_med"));
    label.SetFormat(18);
    label.SetBounds(-128.0f, -64.0f, 128.0f, 64.0f);
    label.SetScale(1.0f);
    label.SetPos(Vector3(gMaxPos.x - 16.0f, gMaxPos.y - 16.0f, 0.0f));

    // Needs vb from above, and must come before the sliver picture and the alert loop, which both
    // work on the pool elements created here.
    ResetPools();
    AnimationData dojo1;
    GetAnimResource("bg_dojo1", dojo1);
    SetSliverPicture(dojo1);
    for (int c = 0; c < columnAlerts.Count(); ++c) {
        alertStrength[c] = 0.0f;
        columnAlerts[c].Start(GetColumnBottom(c), 1.5f * gColSpace, 0.0f);
    }
    sweep.Initialize(vb);
    explosion.Initialize(vb);
    waveMsg.Initialize(vb);
    timeMsg.Initialize(vb);
    mainMsg.Initialize(vb);
    overlay.Initialize(vb);
    meter.Initialize(vb);
    meter.ShowDamage(false);
    meter.SetWave(-1);
    scoreDisplay.Initialize(vb);
    tutorial.Initialize(vb);
    // The challenge receives the address of the board's own score display, so that is initialized
    // first.
    challenge.Initialize(vb, &scoreDisplay);
}

void Grid::Close() {
    challenge.Close();  // gives back the render focus if the stage held it
    UIElement::Close();
}

void Grid::Frame() {
    bricks.Frame();
    smashes.Frame();
    slivers.Frame();
    hitFlashes.Frame();
    hitMarks.Frame();
    scores.Frame();
    columnAlerts.Frame();
    columnHits.Frame();
    columnDeaths.Frame();
    sweep.Frame();
    explosion.Frame();
    waveMsg.Frame();
    timeMsg.Frame();
    mainMsg.Frame();
    overlay.Frame();
    cracks.Frame();
}

// Centres the four columns on x = 0: a spacing of 100 gives -150, -50, 50 and 150.
float Grid::GetColumnX(int c) { return gColSpace * (float(c) - 1.5f); }

int Grid::GetColumn(float x) {
    // Avoids dividing by a spacing that is not set yet.
    if (gColSpace <= 0.0f) return 0;
    int c = int(std::floor((x + 1.5f * gColSpace + 0.5f) / gColSpace));
    // Positions outside the board count as the nearest outer column, so the result can index the
    // four-column arrays.
    return c < 0 ? 0 : (c > 3 ? 3 : c);
}

Vector3 Grid::GetColumnTop(int c) const { return Vector3(GetColumnX(c), gMinPos.y, 0.0f); }
Vector3 Grid::GetColumnBottom(int c) const { return Vector3(GetColumnX(c), gMaxPos.y, 0.0f); }
// Timed bricks start on the alert line near the bottom; in the other modes they start at the top
// edge.
Vector3 Grid::GetColumnStart(int c) const {
    return Vector3(GetColumnX(c), mode == MODE_TIMED ? alertLine : gMinPos.y, 0.0f);
}

void Grid::Render(Renderer& r) { RenderBoard(r, false); }

void Grid::RenderBoard(Renderer& r, bool capturing) {
    if (stage < STAGE_OPEN) return;
    r.SetDepthTest(DT_OFF);
    backdrop.SetAnimation(gDojoAnim);
    backdrop.SetPos(Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f));
    backdrop.Render(r);

    // The light sits half the view depth in front of the board and is moved into view space, so
    // the renderer's view transform must be set before this runs.
    Vector3 light(0.0f, 0.0f, -0.5f * gViewDepth);
    r.GetTransform(TT_VIEW).TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFF525252u));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFFu));
    u.SetUniform("u_lightRange", Vector2(0.5f * gViewDepth, 0.5f * gViewDepth + 200.0f));

    cracks.Render(r);
    columnAlerts.Render(r);
    if (!capturing) sweep.Render(r);
    bricks.Render(r);
    smashes.Render(r);
    slivers.Render(r);
    // Turned off again after the bricks and debris, so the flat effects below cover them whatever
    // depth state they left.
    r.SetDepthTest(DT_OFF);
    hitFlashes.Render(r);
    columnDeaths.Render(r);
    columnHits.Render(r);
    hitMarks.Render(r);
    explosion.Render(r);

    if (mode == MODE_ENDLESS) {
        overlay.SetDojo(0);
        // Endless intensity follows the bricks smashed: 50 of 100 gives 0.5. A count of zero means
        // full intensity and avoids the division.
        overlay.SetParam(maxSpeedCount > 0 ? Clamp01(float(SmashedBricks()) / float(maxSpeedCount)) : 1.0f);
    } else if (mode == MODE_TIMED) {
        overlay.SetDojo(4);
        // Rises with the clock but stops at 0.7, even when the time is up.
        overlay.SetParam(0.7f * (gTimedModeTime > 0.0f ? Clamp01(boardClock / gTimedModeTime) : 1.0f));
    } else {
        // The look changes every three waves and the strength grows with each one: wave 7 gives
        // index 2 and about 0.78, wave 9 gives index 3 and 1.0.
        int index = wave / 3;
        overlay.SetDojo(index < 0 ? 0 : (index > 3 ? 3 : index));
        overlay.SetParam(Clamp01(float(wave) / 9.0f));
    }
    overlay.Render(r);
    // The points popups start on the score's line: they go under the score
    // and the clock, which stay readable while bricks are smashed.
    scores.Render(r);
    // The meter and score are hidden before the first wave and once the round is finished.
    if (stage != STAGE_OPEN && stage <= STAGE_ENDING) {
        meter.SetParam(waveTotal > 0 ? Clamp01(float(waveDone) / float(waveTotal)) : 0.0f);
        meter.Render(r);
        scoreDisplay.Render(r);
    }
    waveMsg.Render(r);
    if (!capturing) {
        timeMsg.Render(r);
        mainMsg.Render(r);
        if (redFlash > 0.01f) alertFlash.Render(r);
    }
    tutorial.Render(r);

    // Effect detail follows the drawing load.
    int prims = r.GetPrimitiveCount();
    // Detail stays full up to 4000 primitives and falls to zero at 10000. Squaring makes the drop
    // gentle at first: 7000 gives v = 0.5 and a detail of 0.75.
    float v = prims <= 4000 ? 0.0f : (prims >= 10000 ? 1.0f : float(prims - 4000) / 6000.0f);
    SetEffectComplexity(1.0f - v * v);
}

// Draws the board twice through its own renderer, once for the large share image and once, shrunk,
// for the icon. The capture globals and the meter's damage marks are changed for both passes and
// set again at the end, so an early return added between would leave the HUD in its picture
// layout.
void Grid::CaptureDeath() {
    Renderer r(Renderer::kCaptureIndices);
    r.SetTransform(TT_VIEW, g_viewT);
    r.SetTransform(TT_PROJECTION, g_projT);
    r.SetDepthTest(DT_OFF);
    gCaptureScreen = true;
    gCaptureOffset = 180.0f;
    meter.ShowDamage(false);

    Sprite logo;
    logo.SetVertexBuffer(VB::pMenuVB);
    AnimationData logoAnim;
    GetAnimResource("logo_share", logoAnim);
    logo.SetAnimation(logoAnim);
    logo.SetShader(1);
    logo.SetOrigin(Vector2(0.5f, 0.0f));
    logo.SetPos(Vector3(0.0f, gMinPos.y + 420.0f, 0.0f));

    int width = GetDisplayWidth(), height = GetDisplayHeight();
    Graphics* device = Graphics::Ref();
    if (device) device->ClearDepth(1.0f);
    RenderBoard(r, true);
    logo.Render(r);
    // The queued drawing must reach the screen before CaptureScreen reads it; Clear then empties
    // the queue so the icon pass does not draw the first picture again.
    r.Render();
    r.Clear();
    CaptureScreen(0, 160, width, height - 160, g_shareImage);

    if (height > 0) {
        // Only the projection changes; the view transform set at the top still applies.
        r.SetTransform(TT_PROJECTION, MakeIconProjection(width, height));
        if (device) device->ClearDepth(1.0f);
        RenderBoard(r, true);
        logo.Render(r);
        r.Render();
        r.Clear();
        // Reads the centre quarter that the shrunk view fills, with the 160 rows skipped above
        // scaled to 40. On a 1080 x 1920 display this is 270 x 440 pixels at (405, 760).
        CaptureScreen(int(0.375f * width), int(0.375f * height + 40.0f), int(0.25f * width),
                      int(0.25f * (height - 160)), g_shareIcon);
    }
    // Damage marks return only in Arcade outside the tutorial, since the other modes allow a
    // single strike.
    bool showMarks = mode == MODE_ARCADE && tutorialStep < 0;
    meter.ShowDamage(showMarks);
    gCaptureScreen = false;
    gCaptureOffset = 0.0f;
}
