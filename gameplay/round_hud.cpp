#include "gameplay/round_hud.h"

Vector<float, 3> gLivesPos;

DTMeter::DTMeter()
    : markScale{1.0f, 1.0f, 1.0f}, shownNumbers{-1, -1, -1}, wave(-1), multiplier(0), marksShown(0), showMeter(true),
      showMultiplier(false), showLives(false), param(0.0f), riseMark(0.0f), zap(0.0f) {}

void DTMeter::Initialize(VertexBuffer*) { active = true; }
void DTMeter::ShowDamage(bool) {}
void DTMeter::SetDamage(int n) { marksShown = n; }
void DTMeter::SetParam(float p) { param = p; }
void DTMeter::StartZap(float s) { zap = s; }
void DTMeter::Simulate(float) {}
void DTMeter::Render(Renderer&) {}
void DTMeter::PlaceMarks() {}

ScoreUI::ScoreUI() : fonts{}, shownWhole(-1), clockFont(0), age(0.0f), score(0), shownScore(0.0f) {}
void ScoreUI::Initialize(VertexBuffer*) { active = true; }
void ScoreUI::SetScore(int s) { score = s; }
void ScoreUI::SetTime(float) {}
void ScoreUI::Simulate(float dt) { age += dt; }
void ScoreUI::Render(Renderer&) {}
