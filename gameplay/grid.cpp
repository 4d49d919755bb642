#include "gameplay/grid.h"

#include <cmath>

#include "shell/game_data.h"
#include "shell/game_globals.h"

AnimationData gDojoAnim;
bool gCaptureScreen = false;
float gCaptureOffset = 0.0f;

Grid::Grid()
    : vb(nullptr), mode(MODE_ARCADE), stage(STAGE_CLOSED), stageClock(0), streakClock(0), freezeTime(0),
      sinceDamage(0), waveDone(0), waveTotal(0), tapWindow(0), tapCount(0), tapPointsTotal(0), wave(0),
      boardClock(0), alertLine(0), deathLine(0), redFlash(0), strikes(0), waveStrikes(0), cleanSmashes(0),
      multiplier(1), streak(0), streakPoints(0), graveDone(false), maxSpeedBoost(2.0f), maxSpeedCount(100),
      appendRequest(false), waveStarted(false), tutorialPair(false), captured(false), tutorialStep(-1) {}

Grid::~Grid() {}

void Grid::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    SetTuning(&GameData::GetInstance()->GetTuningXML());
    stage = STAGE_OPEN;
    stageClock = 0.0f;
}

void Grid::Close() {
    stage = STAGE_CLOSED;
    UIElement::Close();
}

void Grid::StartWave(int w) { wave = w; }
void Grid::StartTimed(int w) { wave = w; }
void Grid::StartEndless(int w) { wave = w; }
void Grid::AppendEndless(int w) { wave = w; }
void Grid::StartChallenge(int) {}
void Grid::StartContinue() {}
void Grid::StartWaveComplete() {}
void Grid::Simulate(float) {}
void Grid::Frame() {}
void Grid::Render(Renderer&) {}
int Grid::Tap(const Vector3&, float, bool) { return 0; }
void Grid::AddDamage(DeathType, const Vector3&) {}
void Grid::TapAll() {}
void Grid::LogDeath(DeathType) {}
void Grid::CaptureDeath() {}

float Grid::GetColumnX(int c) { return gColSpace * (float(c) - 1.5f); }

int Grid::GetColumn(float x) {
    if (gColSpace <= 0.0f) return 0;
    int c = int(std::floor((x + 1.5f * gColSpace + 0.5f) / gColSpace));
    return c < 0 ? 0 : (c > 3 ? 3 : c);
}

Vector3 Grid::GetColumnTop(int c) const { return Vector3(GetColumnX(c), gMinPos.y, 0.0f); }
Vector3 Grid::GetColumnBottom(int c) const { return Vector3(GetColumnX(c), gMaxPos.y, 0.0f); }
Vector3 Grid::GetColumnStart(int c) const {
    return Vector3(GetColumnX(c), mode == MODE_TIMED ? alertLine : gMinPos.y, 0.0f);
}

void SetDojo(int) {}
