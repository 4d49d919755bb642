/*
 * Draws the display around a running round: the wave, hearts and multiplier badges, the pause icon
 * and damage marks in one class, the score and the clock in the other. Setters only store the new
 * values; Simulate eases what is shown towards them and Render draws it. Initialize must come
 * first and needs the view bounds, and it also sets gLivesPos, which the continue offer uses as
 * its heart's start. Hearts are not passed in but read from the saved round in Render. Numbers go
 * through ShowNumber, which lays text out only on a change, and a screen capture shifts or leaves
 * out some parts.
 */
#include "gameplay/round_hud.h"

#include <cmath>

#include "foundation/bezier.h"
#include "foundation/format.h"
#include "gameplay/grid.h"
#include "graphics/font.h"
#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"

Vector3 gLivesPos(0.0f, 0.0f, 0.0f);

namespace {

// Room for any int with its thousands separators ("-2,147,483,648").
const int kNumberChars = 16;

// Atlas sprites come as one frame; a few HUD sheets hold a grid of frames.
AnimationData SplitFrames(AnimationData a, int cols, int rows) {
    // Both the texture step and the pixel size shrink: a 64 x 32 sheet cut into 2 columns and 1
    // row becomes two frames of 32 x 32.
    a.du /= float(cols);
    a.dv /= float(rows);
    a.width /= cols;
    a.height /= rows;
    a.framesX = cols;
    a.framesY = rows;
    a.frames = cols * rows;
    return a;
}

void SetSheet(Sprite& s, VertexBuffer* vb, const char* name, const Vector2& origin) {
    AnimationData anim;
    GetAnimResource(name, anim);
    s.SetVertexBuffer(vb);
    s.SetAnimation(anim);
    s.SetOrigin(origin);
    s.SetShader(1);
}

void SetText(TextBox& t, VertexBuffer* vb, const char* font, unsigned format, int x, int y, int w, int h,
             float scale) {
    t.SetVertexBuffer(vb);
    t.SetFont(FindFont(font));
    t.SetFormat(format);
    t.SetBounds(x, y, w, h);
    t.SetScale(scale);
    t.SetShader(1);
    t.Reserve(kNumberChars, 1);
}

// Lays the number out again only when it changed. Any int with its
// separators fits the room made once, so a growing score allocates nothing.
void ShowNumber(TextBox& t, int n, int& shown, CString<wchar_t>& scratch, const wchar_t* separator) {
    if (n == shown) return;
    // The caller keeps this value per text. It is reset to -1, so -1 itself would not be laid out
    // after a reset; the callers here pass only 0 or more.
    shown = n;
    ReserveLength(scratch, kNumberChars);
    FormatNumberW(n, scratch, separator);
    t.SetText(scratch.GetBuffer());
}

bool Capturing() { return gCaptureScreen; }
float CaptureOffset() { return gCaptureOffset; }

}  // namespace

// ------------------------------------------------------------------ DTMeter

DTMeter::DTMeter()
    : markScale{1.0f, 1.0f, 1.0f}, shownNumbers{-1, -1, -1}, wave(-1), multiplier(0), marksShown(0), showMeter(true),
      showMultiplier(false), showLives(false), param(0.0f), riseMark(0.0f), zap(0.0f) {}

void DTMeter::Initialize(VertexBuffer* vb) {
    const float left = gMinPos.x, top = gMinPos.y, right = gMaxPos.x;
    AnimationData barAnim;
    GetAnimResource("progress_bar", barAnim);
    barAnim = SplitFrames(barAnim, 1, 2);
    Sprite* bars[2] = {&bar, &barFill};
    for (int i = 0; i < 2; ++i) {
        bars[i]->SetVertexBuffer(vb);
        bars[i]->SetAnimation(barAnim);
        // Frame 0 is the empty bar and frame 1 the filling, both at the same place.
        bars[i]->SetFrame(i);
        bars[i]->SetOrigin(Vector2(0.5f, 0.0f));
        bars[i]->SetPos(Vector3(0.0f, top + 4.0f, 0.0f));
        bars[i]->SetShader(0);
    }

    SetSheet(multIcon, vb, "mult_icon", Vector2(0.5f, 0.5f));
    SetSheet(livesIcon, vb, "lives_icon", Vector2(0.5f, 0.5f));
    SetSheet(pauseIcon, vb, "pause_button_small", Vector2(0.0f, 0.0f));
    pauseIcon.SetPos(Vector3(left, top, 0.0f));

    // The badge hangs 16 over the right edge: with the edge at 320 and an icon 96 wide its centre
    // is at 288. One icon width further, at 384, it is wholly outside, and there it starts.
    gLivesPos = Vector3(right - livesIcon.GetSize().x * 0.5f + 16.0f, top + 108.0f, 0.0f);
    livesSlide = gLivesPos + Vector3(livesIcon.GetSize().x, 0.0f, 0.0f);
    multSlide = Vector3(0.0f, 0.0f, 0.0f);

    AnimationData markAnim;
    GetAnimResource("small_damage_x", markAnim);
    markAnim = SplitFrames(markAnim, 2, 1);
    for (int i = 0; i < MARK_COUNT; ++i) {
        marks[i].SetVertexBuffer(vb);
        marks[i].SetAnimation(markAnim);
        marks[i].SetOrigin(Vector2(0.5f, 0.5f));
        marks[i].SetShader(1);
        markScale[i] = 1.0f;
    }
    PlaceMarks();

    SetText(waveLabel, vb, "duro_med", TF_RIGHT | TF_MIDDLE, -256, -32, 256, 64, 0.6f);
    waveLabel.SetText(GameStrings::GetInstance()->Get(L"Wave").GetBuffer());
    SetText(waveNumber, vb, "duro_med", TF_LEFT | TF_MIDDLE, 0, -32, 256, 64, 0.69f);
    SetText(livesText, vb, "duro_med", TF_CENTER | TF_MIDDLE, -128, -32, 256, 64, 0.8f);
    SetText(multText, vb, "duro_large", TF_CENTER | TF_MIDDLE, -128, -35, 256, 64, 0.8f);
    multText.SetShader(16);
    multText.SetTextColor(0xFFFFC600);
    // Makes each number be laid out again, since the text boxes have just been set up afresh.
    for (int& n : shownNumbers) n = -1;

    wave = -1;
    multiplier = 0;
    marksShown = 0;
    showMeter = true;
    showMultiplier = false;
    showLives = false;
    param = riseMark = zap = 0.0f;
    active = true;
}

void DTMeter::PlaceMarks() {
    TBezier<Vector2> curve;
    curve.points.Push(Vector2(gMinPos.x + 28.0f, gMinPos.y + 52.0f));
    curve.points.Push(Vector2(gMinPos.x + 54.0f, gMinPos.y + 38.0f));
    curve.points.Push(Vector2(gMinPos.x + 95.0f, gMinPos.y + 33.0f));
    for (int i = 0; i < MARK_COUNT; ++i) {
        // The marks go along the curve in steps of a half, growing and straightening: t = 0, 0.5
        // and 1 give sides of 32, 42 and 52 and tilts of 18, 11.25 and 4.5 degrees.
        const float t = float(i) * 0.5f;
        Vector2 p;
        curve.Interpolate(t, p);
        Nox::Transform m;
        m.RotateZ(0.31415927f - 0.23561947f * t);
        m.SetPos(Vector3(p.x, p.y, 0.0f));
        marks[i].SetTransform(m);
        const float side = 32.0f + 20.0f * t;
        marks[i].SetSize(Vector2(side, side));
    }
}

void DTMeter::ShowDamage(bool on) {
    // Only the shader changes, so the count and the scales carry on while the marks are off.
    for (Sprite& m : marks) m.SetShader(on ? 1 : 0);
}

void DTMeter::SetDamage(int n) {
    // Enlarges the mark that is about to light up; Simulate shrinks it back. The old count is the
    // index of the next mark, so this must come before marksShown is overwritten.
    if (n > marksShown && marksShown >= 0 && marksShown < MARK_COUNT) markScale[marksShown] = 2.0f;
    marksShown = n;
}

void DTMeter::SetParam(float p) {
    // Remembers the value reached by the last rise; a fall leaves it alone. After 0.4, 0.6 and 0.5
    // the mark is 0.6 and param is 0.5.
    if (p > param) riseMark = p;
    param = p;
}

void DTMeter::StartZap(float strength) { zap = strength; }

void DTMeter::Simulate(float dt) {
    for (int i = 0; i < MARK_COUNT; ++i) {
        // Closes a share of the gap to 1: from 2.0, a step of 0.1 s gives 1.85.
        markScale[i] += (1.0f - markScale[i]) * 1.5f * dt;
        marks[i].SetScale(Vector2(markScale[i], markScale[i]));
        marks[i].SetFrame(i < marksShown ? 1 : 0);
    }

    // The badges ease towards their place, or off the edge when hidden.
    const float k = std::fmin(10.0f * dt, 1.0f);
    const Vector3 livesTarget =
        showLives ? gLivesPos : gLivesPos + Vector3(livesIcon.GetSize().x, 0.0f, 0.0f);
    // Covers the share k of what is left, 0.16 for a step of 0.016 s. The cap of 1 keeps a long
    // step from carrying the badge past its target.
    livesSlide = livesSlide + (livesTarget - livesSlide) * k;
    livesIcon.SetPos(livesSlide);
    livesText.SetPos(livesSlide + Vector3(12.0f, 0.0f, 0.0f));

    const float badgeW = multIcon.GetSize().x;
    const float multTarget = showMultiplier ? badgeW : 0.0f;
    multSlide.x += (multTarget - multSlide.x) * k;
    // The mirror image of the hearts badge on the left edge, outside at slide 0 and hanging 16
    // over the edge at full slide. It takes its height from livesSlide, so the two stay level.
    const Vector3 multPos(gMinPos.x - badgeW * 0.5f - 16.0f + multSlide.x, livesSlide.y, 0.0f);
    multIcon.SetPos(multPos);
    multText.SetPos(multPos);
}

// The closing loop starts at marksShown and wraps round: with three marks and one lit the order is
// 1, 2, 0, so the lit mark comes last.
void DTMeter::Render(Renderer& r) {
    if (!active || !showMeter) return;
    const bool capturing = Capturing();
    const RoundData round = SaveState::GetInstance()->GetRoundData();
    if (round.hearts > 0) livesIcon.Render(r);
    if (multiplier > 0) multIcon.Render(r);
    // A wave of -1 means none is set yet. In a capture the wave is also left out while the score
    // is 0.
    if (wave >= 0 && (!capturing || round.score > 0)) {
        const float offset = capturing ? CaptureOffset() : 0.0f;
        const Vector3 labelPos(56.0f * waveLabel.GetScale(), gMinPos.y + 20.0f + offset, 0.0f);
        waveLabel.SetPos(labelPos);
        waveLabel.Render(r);
        // Waves count from 0 inside and from 1 on the screen.
        ShowNumber(waveNumber, wave + 1, shownNumbers[0], scratch, L",");
        waveNumber.SetPos(labelPos + Vector3(16.0f * waveNumber.GetScale(), -2.0f, 0.0f));
        waveNumber.Render(r);
    }
    if (round.hearts > 0) {
        ShowNumber(livesText, round.hearts, shownNumbers[1], scratch, nullptr);
        livesText.Render(r);
    }
    if (multiplier > 0) {
        ShowNumber(multText, multiplier, shownNumbers[2], scratch, nullptr);
        multText.Render(r);
    }
    if (!capturing) pauseIcon.Render(r);
    // Unlit marks first, so the lit ones lie on top.
    for (int k = 0; k < MARK_COUNT; ++k) marks[(marksShown + k) % MARK_COUNT].Render(r);
}

// ------------------------------------------------------------------ ScoreUI

ScoreUI::ScoreUI() : fonts{}, shownWhole(-1), clockFont(0), age(0.0f), score(0), shownScore(0.0f) {}

void ScoreUI::Initialize(VertexBuffer* vb) {
    fonts[0] = FindFont("brick_score");
    fonts[1] = FindFont("brick_score_yellow");
    fonts[2] = FindFont("brick_score_red");
    SetText(scoreText, vb, "brick_score_red", TF_CENTER | TF_MIDDLE, -128, -32, 256, 64, 1.0f);
    scoreText.SetShader(0);
    SetText(clockText, vb, "brick_score", TF_CENTER | TF_MIDDLE, -128, -32, 256, 64, 0.4f);
    clockText.SetPos(Vector3(0.0f, gMinPos.y + 26.0f, 0.0f));
    // Clears the sprites of an earlier call, so there are GLYPH_COUNT of them however often this
    // runs.
    glyphs.RemoveAll();
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        Sprite s;
        s.SetVertexBuffer(vb);
        s.SetOrigin(Vector2(0.5f, 0.5f));
        s.SetScale(Vector2(0.5f, 0.5f));
        s.SetShader(0);
        glyphs.Push(s);
    }
    clockString.Clear();
    shownWhole = -1;
    clockFont = 0;
    active = true;
    age = 0.0f;
    score = 0;
    shownScore = 0.0f;
}

void ScoreUI::SetScore(int s) {
    score = s;
    // Initialize leaves the score text on shader 0; the first score switches it on.
    scoreText.SetShader(1);
}

void ScoreUI::SetTime(float remaining) {
    FormatTime(remaining >= 3600.0f, remaining >= 60.0f, true, false, remaining, clockString);
    // The font steps on with each 3 s gone by: 2.9 s gives font 0, 3 s font 1, and from 6 s on it
    // stays at 2. More time left than gTimedModeTime gives a negative step, which is held at 0.
    int k = int(std::floor((gTimedModeTime - remaining) / 3.0f));
    k = k < 0 ? 0 : (k > 2 ? 2 : k);
    clockFont = k;
    const Font* font = fonts[k];
    // All glyphs go off first, so a shorter string leaves no old digits behind, and a missing font
    // or empty string leaves the clock blank.
    for (Sprite& g : glyphs) g.SetShader(0);
    const int n = clockString.GetLength();
    if (!font || n == 0) return;
    const float ascent = font->GetMetrics().ascent;
    // The text box only lends its position here; the glyph sprites carry the digits.
    const Vector3 base = clockText.GetPos();
    for (int i = 0; i < n && i < GLYPH_COUNT; ++i) {
        const wchar_t c = clockString[i];
        const _Glyph& glyph = font->GetGlyph(c);
        Sprite& s = glyphs[i];
        s.SetAnimation(GetGlyphAnim(font, c));
        s.SetOrigin(Vector2(0.5f, 0.5f));
        s.SetScale(Vector2(0.5f, 0.5f));
        // Each character gets a cell 20 wide whatever its glyph, so the clock does not jitter as
        // digits change. The 10 moves to the middle of the cell: five characters stand at -40,
        // -20, 0, 20 and 40 before their own offsets.
        const float x = float(n) * 20.0f * (float(i) / float(n) - 0.5f) + 10.0f + 0.5f * glyph.xOffset;
        const float y = 0.5f * (0.5f * ascent + glyph.yOffset + 0.5f * glyph.height);
        s.SetPos(base + Vector3(x, y, 0.0f));
        s.SetShader(1);
    }
}

void ScoreUI::Simulate(float dt) {
    age += dt;
    const float behind = float(score) - shownScore;
    if (behind > 0.0f) {
        // Catches up faster the further it is behind: at 100 behind it runs at 500 a second. Below
        // 10 behind the floor of 50 takes over, so the count arrives instead of creeping ever
        // closer.
        const float rate = std::fmax(50.0f, 5.0f * behind);
        shownScore = std::fmin(shownScore + rate * dt, float(score));
    } else {
        // A lower score is shown at once, without counting down.
        shownScore = float(score);
    }
    if (shownScore < 0.0f) shownScore = 0.0f;
    ShowNumber(scoreText, int(shownScore), shownWhole, scratch, L",");
}

void ScoreUI::Render(Renderer& r) {
    if (!active) return;
    const bool capturing = Capturing();
    if (score > 0) {
        scoreText.SetPos(Vector3(0.0f, gMinPos.y + 82.0f + (capturing ? CaptureOffset() : 0.0f), 0.0f));
        scoreText.Render(r);
    }
    // A capture leaves the clock out. Shader 0 marks a glyph that the current time string does not
    // use.
    if (!capturing)
        for (Sprite& g : glyphs)
            if (g.GetShader() != 0) g.Render(r);
}
