// The round's head-up display: DTMeter, the strip along the top (pause icon,
// wave label and number, multiplier and hearts badges, the three strike
// marks), and ScoreUI, the score under it and the Timed clock. The board
// owns both, feeds them every step and draws them over the bricks.
#pragma once

#include "foundation/cstring.h"
#include "effects/hit_effects.h"
#include "foundation/vector.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"

class Font;
class VertexBuffer;

// Where the heart grab flies to: the hearts badge, set by DTMeter::Initialize.
extern Vector3 gLivesPos;

class DTMeter : public Effect {
public:
    enum { MARK_COUNT = 3 };

    DTMeter();
    ~DTMeter() override {}

    void Initialize(VertexBuffer* vb);

    void ShowDamage(bool on);
    void ShowMeter(bool on) { showMeter = on; }
    void ShowMultiplier(bool on) { showMultiplier = on; }
    void ShowLives(bool on) { showLives = on; }
    void SetWave(int w) { wave = w; }
    void SetMultiplier(int m) { multiplier = m; }
    // A rising count pops the next mark to double size.
    void SetDamage(int n);
    // Kept for the meter's progress and zap, which nothing draws.
    void SetParam(float p);
    void StartZap(float strength);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetWave() const { return wave; }
    int GetMultiplier() const { return multiplier; }
    int GetMarksShown() const { return marksShown; }
    bool IsMeterShown() const { return showMeter; }
    bool IsMultiplierShown() const { return showMultiplier; }
    bool IsLivesShown() const { return showLives; }
    float GetParam() const { return param; }
    const Sprite& GetMark(int i) const { return marks[i]; }
    const Sprite& GetMultIcon() const { return multIcon; }
    const Sprite& GetLivesIcon() const { return livesIcon; }
    const Sprite& GetPauseIcon() const { return pauseIcon; }
    const TextBox& GetWaveLabel() const { return waveLabel; }
    const TextBox& GetWaveNumber() const { return waveNumber; }
    const TextBox& GetLivesText() const { return livesText; }
    const TextBox& GetMultText() const { return multText; }

private:
    void PlaceMarks();

    Sprite bar, barFill;
    Sprite multIcon, livesIcon, pauseIcon;
    Sprite marks[MARK_COUNT];
    float markScale[MARK_COUNT];
    TextBox waveLabel, waveNumber, livesText, multText;
    CString<wchar_t> scratch;
    int shownNumbers[3];  // wave, hearts, multiplier the texts hold
    Vector<float, 3> multSlide, livesSlide;
    int wave;
    int multiplier;
    int marksShown;
    bool showMeter;
    bool showMultiplier;
    bool showLives;
    float param;
    float riseMark;
    float zap;
};

class ScoreUI : public Effect {
public:
    enum { GLYPH_COUNT = 12 };

    ScoreUI();
    ~ScoreUI() override {}

    void Initialize(VertexBuffer* vb);
    void SetScore(int s);
    // The Timed clock: white, then yellow from 3 s into the round, red from 6 s.
    void SetTime(float remaining);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetScore() const { return score; }
    float GetShownScore() const { return shownScore; }
    float GetAge() const { return age; }
    const TextBox& GetScoreText() const { return scoreText; }
    const Sprite& GetGlyph(int i) const { return glyphs[i]; }
    // 0 white, 1 yellow, 2 red: the font the clock glyphs last took.
    int GetClockFont() const { return clockFont; }
    const CString<wchar_t>& GetClockString() const { return clockString; }

private:
    const Font* fonts[3];
    TextBox scoreText;
    TextBox clockText;
    Nox::Array<Sprite> glyphs;
    CString<wchar_t> scratch;
    CString<wchar_t> clockString;
    int shownWhole;  // the number scoreText holds, so it is laid out only on change
    int clockFont;
    float age;
    int score;
    float shownScore;
};
