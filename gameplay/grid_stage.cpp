// The board's wave starts and its stage machine.
#include <cmath>

#include "foundation/rng.h"
#include "foundation/string_functions.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "gameplay/grid.h"
#include "shell/analytics.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/sound.h"

namespace {

// Runs the board through a round as a chain of stages. The wave starts reset their counters, build
// slots from the tuning document and place bricks. Each step, Simulate advances the clocks, lets
// StepStages act on waits such as banners and sweeps, then moves the bricks, checks the death line
// and decides whether the wave or the round has ended. Round totals live in the save state: Round
// hands out a copy, and a change counts only once StoreRound has written it back.
RoundData Round() { return SaveState::GetInstance()->GetRoundData(); }
void StoreRound(const RoundData& r) { SaveState::GetInstance()->SetRoundData(r); }

// A null node and an absent parameter both give the fallback; text that is present is converted
// whatever it holds.
float ReadFloat(const XMLNode* node, const wchar_t* name, float fallback) {
    const wchar_t* v = node ? node->GetParamValue(name) : nullptr;
    return v ? float(Nox::wtof(v)) : fallback;
}

int ReadInt(const XMLNode* node, const wchar_t* name, int fallback) {
    const wchar_t* v = node ? node->GetParamValue(name) : nullptr;
    return v ? Nox::wtoi(v) : fallback;
}

}  // namespace

// Bombs and bricks that fall past the death line do not raise this count. It sets the Endless
// speed and how many bricks and bombs the Timed board wants.
int Grid::SmashedBricks() const { return SaveState::GetInstance()->GetRoundData().brickCount; }

void Grid::CountMission(int type) {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    GameData* data = GameData::GetInstance();
    // Tested before GetMission, so a negative index or one past the last mission counts nothing.
    if (user.missionIndex < 0 || user.missionIndex >= data->GetMissionCount()) return;
    if (data->GetMission(user.missionIndex).type != type) return;
    user.missionProgress += 1;
    save->SetUserData(user);
}

void Grid::HideAllBricks() {
    for (int i = 0; i < bricks.Count(); ++i) bricks[i].active = false;
}

void Grid::StopAll() {
    for (int i = 0; i < bricks.Count(); ++i)
        if (bricks[i].active) bricks[i].Stop();
}

// A pool of n bricks made ready at once: a brick's first start then
// allocates nothing (its speed lines, trail and mesh exist already).
void Grid::FillBrickPool(int n) {
    // Emptied first so that no old brick stays in the pool; pointers and references to the old
    // bricks must not be used afterwards.
    bricks.RemoveAll();
    bricks.Push(n);
    for (int i = 0; i < bricks.Count(); ++i) bricks[i].Initialize(vb);
}

// Slot distances and speeds are in brick heights and become world units here: a speed of 2 with a
// brick height of 100 is passed on as 200.
void Grid::PlaceBrick(Brick& b, const Slot& s, const Vector3& at) {
    const float h = gBrickH;
    b.Initialize(vb);
    b.Start(s.type, at, s.space * h, s.speed * h, s.fastSpeed * h);
}

// Slots from the last to the first rise row by row; each brick starts above
// the screen at its place in the stack.
void Grid::PlaceWave(float baseY, float startOffset, bool growPool, bool simulateNew) {
    const StatData& stats = SaveState::GetInstance()->GetStatData();
    int deathWave = stats.lastDeathWave, deathBricks = stats.lastDeathWaveBricks;
    bool graveWanted = !(deathWave == 0 && deathBricks == 0);
    int normalsPlaced = 0;
    Placer placer(baseY, startOffset);
    for (int i = waveSlots.Count() - 1; i >= 0; --i) {
        // A copy, so that turning the brick into a grave below leaves waveSlots as it was.
        Slot s = waveSlots[i];
        // The placer sees empty and blank slots too, so the skip has to come after this call.
        // Skipped slots take no brick and stay out of waveTotal.
        Vector3 at = placer.Place(s, gColSpace, gBrickH);
        if (s.type == BRICK_EMPTY || s.type == BRICK_BLANK) continue;
        Brick* b = bricks.FirstInactive();
        if (!b) {
            // A pool that may not grow drops the rest of the wave here, and the dropped slots are
            // not counted in waveTotal.
            if (!growPool) break;
            bricks.Push();
            b = &bricks[bricks.Count() - 1];
        }
        if (s.type == BRICK_NORMAL) {
            ++normalsPlaced;
            // The grave takes the place of the normal brick at which the count reaches
            // deathBricks: with 3 recorded, the third normal brick placed in that wave. graveDone
            // then stops further graves, also when the wave is played again.
            if (graveWanted && !graveDone && mode == MODE_ARCADE && wave == deathWave && normalsPlaced >= deathBricks) {
                s.type = BRICK_GRAVE;
                graveDone = true;
            }
        }
        // Bombs stay out because neither Smash nor CheckLost adds them to waveDone; counted here,
        // they would keep the finished share of a cleared wave below 1.
        if (s.type != BRICK_BOMB) ++waveTotal;
        PlaceBrick(*b, s, at);
        if (simulateNew) {
            b->Simulate(0.0f);
            b->Frame();
        }
    }
}

// Starts an Arcade wave, or the same one again after a continue. The score falls back to
// waveStartScore: a wave entered with 25 points and lost at 40 restarts at 25. Whoever moves on to
// the next wave must raise waveStartScore first, or the points just won are lost. Hearts, gold and
// the multiplier are left alone.
void Grid::StartWave(int w) {
    if (stage == STAGE_CLOSED) return;
    challenge.Close();
    revive.Close();
    RoundData round = Round();
    round.score = round.waveStartScore;
    round.waveBricks = 0;
    StoreRound(round);

    boardClock = 0.0f;
    strikes = waveStrikes = streak = streakPoints = 0;
    stageClock = streakClock = freezeTime = sinceDamage = 0.0f;
    waveDone = waveTotal = 0;
    tapWindow = 0.0f;
    tapCount = tapPointsTotal = 0;
    tapPoints.RemoveAll();
    captured = appendRequest = waveStarted = tutorialPair = false;
    stage = STAGE_PLAYING;
    gSpeedFactor = 1.0f;
    gSpeedBoost = 0.0f;
    HideAllBricks();
    for (int i = 0; i < cracks.Count(); ++i) cracks[i].Stop();
    SetSliverPicture(gDojoAnim);

    wave = w;
    alertLine = gMaxPos.y - 1.8f * gBrickH;
    waveMsg.Start(Vector3(0, -32, 0), w, 1.0f, 0.2f);
    Sound::QueueEvent(0xA1ED3A41u, 0, 0.2f);
    // Has to follow the reset to 0 above. Simulate counts this down and gives the bricks no time
    // while it is positive, so the new wave hangs still for 2.25 seconds.
    freezeTime = 2.25f;

    waveSlots.RemoveAll();
    const XMLParser* doc = GetTuning();
    const XMLNode* root = doc ? doc->FindNode(L"Tuning/Arcade") : nullptr;
    if (!root || root->GetSubNodeCount() < 1) return;
    // Cleared once and then filled twice: the shared root settings go in first and the wave's own
    // node second, so that the wave has the last word.
    ClearWave(currentWave);
    InitWave(root, currentWave);
    const XMLNode* node = PickArcadeWave(root, w);
    if (!node) return;
    InitWave(node, currentWave);
    CreateWave(node, currentWave, waveSlots);
    FinishSlots(waveSlots, bGoldEnabled, false);
    // Hearts need a finished tutorial step, a wave after the first and at least one Arcade round
    // in the statistics. They go in between the two FinishSlots passes, so the second pass also
    // covers the slots changed here.
    if (tutorialStep < 0 && w >= 1 && SaveState::GetInstance()->GetStatData().rounds[MODE_ARCADE] >= 1)
        AddHearts(waveSlots, w);
    FinishSlots(waveSlots, bGoldEnabled, true);
    PlaceWave(gMinPos.y, -0.75f * gBrickH, true, false);
}

// With w at 0 this begins a Timed round; a later board keeps the board clock, streak and strikes,
// so one time limit spans all boards of the round. The bricks themselves appear later, when
// FillTimed reads timedCells.
void Grid::StartTimed(int w) {
    SetSliverPicture(gDojoAnim);
    wave = w;
    alertLine = gMaxPos.y - 1.2f * gBrickH;
    gTimedModeTime = 10.0f;
    stage = STAGE_PLAYING;
    stageClock = 0.0f;
    appendRequest = false;
    if (w == 0) {
        boardClock = freezeTime = 0.0f;
        streak = streakPoints = 0;
        streakClock = 0.0f;
        strikes = waveStrikes = waveDone = 0;
        tapWindow = 0.0f;
        tapCount = tapPointsTotal = 0;
        tapPoints.RemoveAll();
        captured = false;
        // Not a count of bricks: outside Endless the board clock runs only while waveDone is below
        // waveTotal, so this must stay above what a round can clear.
        waveTotal = 1000;
        waveMsg.StartTimed(Vector3(0, -32, 0), 1.0f, 0.2f);
    }
    gSpeedFactor = 1.0f;
    gSpeedBoost = 0.0f;
    FillBrickPool(TIMED_BRICKS);

    waveSlots.RemoveAll();
    const XMLParser* doc = GetTuning();
    const XMLNode* root = doc ? doc->FindNode(L"Tuning/Timed") : nullptr;
    if (root && root->GetSubNodeCount() > 0) {
        gTimedModeTime = ReadFloat(root, L"time", 10.0f);
        // The list of boards repeats: with 3 nodes, board 4 uses node 1. w must not be negative.
        const XMLNode* node = root->GetSubNodeAt(w % root->GetSubNodeCount());
        ClearWave(currentWave);
        InitWave(node, currentWave);
        CreateWave(node, currentWave, waveSlots);
        FinishSlots(waveSlots, bGoldEnabled);
    }

    timedCells.RemoveAll();
    timedCells.Push(BRICK_EMPTY, 16);
    scratch.RemoveAll();
    for (int i = 0; i < 16; ++i) scratch.Push(i);
    // The shuffled list holds the cell numbers 0 to 15; its first entry picks the one random cell
    // that opens with a normal brick.
    ShuffleArray(g_rngWave, scratch, 7);
    timedCells[scratch[0]] = BRICK_NORMAL;
}

void Grid::StartEndless(int w) {
    if (stage == STAGE_CLOSED) return;
    // An empty pool forces the full start even for a later wave, because PlaceWave may not grow
    // the pool in this mode and would find no brick to use. Otherwise the bricks still falling,
    // the streak and the strikes carry on.
    if (w == 0 || bricks.Count() == 0) {
        SetSliverPicture(gDojoAnim);
        boardClock = freezeTime = 0.0f;
        streak = streakPoints = 0;
        streakClock = 0.0f;
        strikes = waveStrikes = waveDone = 0;
        tapWindow = 0.0f;
        tapCount = tapPointsTotal = 0;
        tapPoints.RemoveAll();
        waveTotal = 500;
        waveStarted = tutorialPair = captured = false;
        gSpeedBoost = 0.0f;
        FillBrickPool(ENDLESS_BRICKS);
    }
    stage = STAGE_PLAYING;
    stageClock = 0.0f;
    wave = w;
    appendRequest = false;
    AppendEndless(w);
}

void Grid::AppendEndless(int w) {
    waveSlots.RemoveAll();
    const XMLParser* doc = GetTuning();
    const XMLNode* root = doc ? doc->FindNode(L"Tuning/Endless") : nullptr;
    if (!root || root->GetSubNodeCount() < 1) return;
    maxSpeedBoost = ReadFloat(root, L"maxSpeedBoost", 2.0f);
    maxSpeedCount = ReadInt(root, L"maxSpeedCount", 100);
    ClearWave(currentWave);
    InitWave(root, currentWave);
    // Held within the list, so the last node serves every wave beyond it: with 5 nodes, wave 7
    // uses node 4 and a negative wave uses node 0.
    int index = w < 0 ? 0 : (w >= root->GetSubNodeCount() ? root->GetSubNodeCount() - 1 : w);
    const XMLNode* node = root->GetSubNodeAt(index);
    InitWave(node, currentWave);
    CreateWave(node, currentWave, waveSlots);
    FinishSlots(waveSlots, bGoldEnabled);
    waveTotal = 0;
    waveDone = 0;

    // The new wave queues above the highest brick still falling.
    float top = gMinPos.y;
    for (int i = 0; i < bricks.Count(); ++i)
        if (bricks[i].active && bricks[i].GetDrawPos().y < top) top = bricks[i].GetDrawPos().y;
    // Smaller y is higher up. With the highest brick at -300 and a brick height of 100, a later
    // wave starts from -500, leaving two heights of gap; the first waves leave one.
    top -= (w < 1 ? 1.0f : 2.0f) * gBrickH;
    PlaceWave(top, 0.0f, false, true);
}

// Clears the board and waits. StepStages opens the bonus stage once the banners have gone and
// stageClock has moved past 0.
void Grid::StartChallenge(int) {
    if (stage == STAGE_CLOSED) return;
    stage = STAGE_BONUS_WAIT;
    stageClock = 0.0f;
    gStreakParam = 0.0f;
    tapWindow = 0.0f;
    tapCount = tapPointsTotal = 0;
    tapPoints.RemoveAll();
    HideAllBricks();
}

// Offers the continue after an Arcade death. StepStages then watches the revive screen: accepted,
// it sweeps the board and replays the wave; given up, it ends the round.
void Grid::StartContinue() {
    stage = STAGE_CONTINUE;
    stageClock = 0.0f;
    strikes = 0;
    waveDone = 0;
    for (int i = 0; i < slivers.Count(); ++i) slivers[i].active = false;
    challenge.Close();
    revive.Open(this);
}

void Grid::StartWaveComplete() {
    if (waveStrikes > 0) {
        mainMsg.StartPassed(Vector3(0, 0, 0), 0.6f);
    } else {
        // The banner gets the multiplier before it is raised. After a flawless wave at 2, the
        // banner receives 2 and bricks of the next wave pay 3 each.
        mainMsg.StartFlawless(Vector3(0, 0, 0), multiplier, 0.6f);
        ++multiplier;
        RoundData round = Round();
        round.multiplier = multiplier;
        StoreRound(round);
        CountMission(MISSION_FLAWLESS);
    }
    stage = STAGE_WAVE_COMPLETE;
    stageClock = 0.0f;
}

// Stores the raised death count itself, so a RoundData copy the caller took earlier is stale
// afterwards and would undo the count if stored. Victory and running out of time are not counted
// as deaths.
void Grid::LogDeath(DeathType d) {
    if (d == DEATH_VICTORY || d == DEATH_TIME) return;
    RoundData round = Round();
    round.deathCount += 1;
    StoreRound(round);
    Analytics::Event e = CreateEvent("Death", 0x2001);
    e.AddParam("DeathType", Analytics::GetDeathTypeText(d));
    e.AddParam("DeathCount", round.deathCount);
    e.AddParam("GoldCollected", round.gold);
    e.AddParam("WaveCount", round.waveCount);
    e.AddParam("BrickCount", round.brickCount);
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, UserFlag::FirstDeath);
}

void Grid::UpdateSpeed() {
    if (mode == MODE_ENDLESS) {
        gSpeedFactor = 1.0f;
        // With maxSpeedBoost 2 and maxSpeedCount 100, 25 smashed bricks give 2 * 25 / 100 = 0.5
        // brick heights per second, and from 100 bricks on it is held at 2. A count of 0 skips the
        // division, so the first smash already gives the full boost.
        float boost = maxSpeedBoost * float(SmashedBricks());
        if (maxSpeedCount != 0) boost /= float(maxSpeedCount);
        if (boost < 0.0f) boost = 0.0f;
        if (boost > maxSpeedBoost) boost = maxSpeedBoost;
        gSpeedBoost = gBrickH * boost;
    } else if (mode == MODE_ARCADE) {
        float gain = 0.0f;
        // The factor grows so that a brick at startSpeed reaches endSpeed when the wave is done.
        // From 4 to 6 with half the bricks gone, the gain is 0.5 * 2 / 4 = 0.25, and 4 * 1.25
        // falls at 5. Zero totals and a zero start speed would divide by zero.
        if (waveTotal != 0 && currentWave.startSpeed != 0.0f)
            gain = Clamp01(float(waveDone) / float(waveTotal)) * (currentWave.endSpeed - currentWave.startSpeed) /
                   currentWave.startSpeed;
        gSpeedFactor = 1.0f + gain;
        gSpeedBoost = 0.0f;
    }
}

int Grid::CountLiveBricks(bool normalOnly) const {
    int n = 0;
    for (int i = 0; i < bricks.Count(); ++i) {
        const Brick& b = bricks[i];
        // A brick still above the top edge is not counted, so bricks waiting to come in do not
        // make the board look occupied.
        if (!b.IsLive() || b.GetDrawPos().y <= gMinPos.y) continue;
        if (normalOnly && b.type != BRICK_NORMAL) continue;
        ++n;
    }
    return n;
}

void Grid::SmashBrick(Brick& b, const Vector3& at, const Vector3& velocity, float speed) {
    BrickSmash* smash = smashes.FirstInactive();
    // With every effect in use the break is simply not shown; taking the brick off the board is
    // the caller's job.
    if (!smash) return;
    smash->Start(BrickMaterial(b.mesh.GetMaterial()), at, b.mesh.GetTransform(), velocity, Vector2(gBrickW, gBrickH),
                 b.skinAnim, speed, 1.0f, 0.0f);
}

// Every brick drawn below the line breaks (the continue sweep, the bonus clear).
void Grid::SmashBelow(float lineY) {
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        // The sweep calls this step after step, so a brick already being removed has to be skipped
        // or it would break again each time. Nothing broken here earns points or mission progress.
        if (!b.active || b.state != Brick::STATE_ACTIVE) continue;
        Vector3 at = b.GetDrawPos();
        if (at.y <= lineY) continue;
        SmashBrick(b, at, b.vel, 1.0f);
        b.state = Brick::STATE_REMOVING;
        b.stateClock = 0.0f;
        b.killed = true;
    }
}

// Bricks of a column stack without overlapping; a normal brick below the
// alert line lights its column's alarm.
void Grid::UpdateAlerts() {
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& a = bricks[i];
        if (!a.IsLive() || a.GetDrawPos().y < gMinPos.y - gBrickH) continue;
        // Starting at i + 1 hands each pair to Collide once.
        for (int j = i + 1; j < bricks.Count(); ++j) {
            Brick& b = bricks[j];
            if (!b.IsLive() || b.GetDrawPos().y < gMinPos.y - gBrickH) continue;
            a.Collide(b);
        }
        if (mode == MODE_TIMED || a.type != BRICK_NORMAL) continue;
        Vector3 at = a.GetDrawPos();
        if (at.y <= alertLine) continue;
        float span = gMaxPos.y - alertLine;
        float t = span > 0.0f ? Clamp01((at.y - alertLine) / span) : 1.0f;
        // Eases out, so the alarm rises fast at first: halfway between the alert line and the
        // bottom, t = 0.5 gives 1 - 0.25 = 0.75.
        float s = 1.0f - (1.0f - t) * (1.0f - t);
        int c = GetColumn(at.x);
        columnAlerts[c].active = true;
        // The strongest brick of a column decides its alarm. This relies on Simulate setting the
        // strengths back to 0 earlier in the step.
        if (s > alertStrength[c]) alertStrength[c] = s;
        columnAlerts[c].SetParam(alertStrength[c]);
    }
}

void Grid::CheckLost(int& live, bool& crossedToDeath) {
    const float h = gBrickH;
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        if (!b.IsLive()) continue;
        // Adds to the caller's count, which must start at 0. Bombs are included, so a wave does
        // not end while one is still falling, and so is a brick that crosses the line in this very
        // step.
        ++live;
        Vector3 at = b.GetDrawPos();
        if (at.y <= deathLine) continue;
        if (b.type == BRICK_BOMB)
            CountMission(MISSION_BOMBS);
        else
            ++waveDone;
        if (b.type == BRICK_NORMAL) {
            AddDamage(DEATH_BRICK, Vector3(at.x, at.y - 0.5f * h, at.z));
            // AddDamage sets STAGE_DEAD when this brick brought the last strike. The stage is then
            // changed so that StepStages can play the column death first and return to STAGE_DEAD
            // afterwards.
            if (stage == STAGE_DEAD) {
                b.killed = true;
                stage = STAGE_BRICK_DEATH;
                stageClock = 0.0f;
                crossedToDeath = true;
            }
        }
        // The brick that ended the round is not smashed or switched off here, since StepStages
        // later looks for an active, killed normal brick to start the column death from.
        if (b.killed || b.type == BRICK_BOMB || b.type == BRICK_GOLD) {
            b.Remove(1.0f);
        } else {
            SmashBrick(b, Vector3(at.x, at.y + 0.5f * h, at.z), Vector3(0, -500, 0), 1.25f);
            b.active = false;
        }
    }
}

// Keeps the 4 by 4 Timed board in step with timedCells: spent bricks free their cells, filled
// cells without a brick get one, and then free cells are filled up to the wanted numbers. A cell
// filled at the end gets its brick on the next call.
void Grid::FillTimed(int& live) {
    const float h = gBrickH, cs = gColSpace;
    int normals = 0, bombs = 0;
    scratch.RemoveAll();
    for (int i = 0; i < 16 && i < timedCells.Count(); ++i) {
        // Centres the board on the origin. Cell 6 is column 2, row 1, which gives x = 0.5 * cs and
        // y = -0.5 * h.
        Vector3 at(cs * float(i % 4) - 1.5f * cs, h * float(i / 4) - 1.5f * h, 0.0f);
        if (timedCells[i] != BRICK_EMPTY) {
            Brick* found = nullptr;
            for (int k = 0; k < bricks.Count() && !found; ++k) {
                Brick& b = bricks[k];
                // A spent brick may already be inactive, yet it must still be found here because
                // its killed flag is what frees the cell.
                if (!b.active && !b.killed) continue;
                Vector3 d = b.GetDrawPos();
                float dx = d.x - at.x, dy = d.y - at.y;
                if (dx * dx + dy * dy <= 100.0f) found = &b;
            }
            if (found && found->killed) {
                // Spent: it must not be found at this cell again once the
                // cell holds a new brick.
                found->active = false;
                found->killed = false;
                timedCells[i] = BRICK_EMPTY;
            } else if (!found) {
                // Live from now on: a board that is only refilling is not
                // an empty board asking for a new wave.
                // Not a spent brick: its own cell, later in this pass,
                // must still find it and free itself.
                Brick* b = nullptr;
                for (int k = 0; k < bricks.Count() && !b; ++k)
                    if (!bricks[k].active && !bricks[k].killed) b = &bricks[k];
                if (b) {
                    b->Initialize(vb);
                    b->Start(timedCells[i], at, 0.0f, 0.0f, 0.0f);
                    b->ScaleIn();
                    ++live;
                }
            }
        }
        if (timedCells[i] == BRICK_NORMAL) ++normals;
        else if (timedCells[i] == BRICK_BOMB) ++bombs;
        else if (timedCells[i] == BRICK_EMPTY) scratch.Push(i);
    }
    ShuffleArray(g_rngWave, scratch, 5);
    int k = SmashedBricks();
    // After 20 smashes the board wants 3 normal bricks and 1 bomb; with 2 bricks standing, one is
    // added. Surplus bricks are left alone.
    int wantBricks = k < 5 ? 1 : k < 15 ? 2 : k < 30 ? 3 : k < 50 ? 4 : 5;
    int wantBombs = k < 10 ? 0 : k < 30 ? 1 : k < 60 ? 2 : k < 100 ? 3 : 4;
    int next = 0;
    for (int n = normals; n < wantBricks && next < scratch.Count(); ++n) {
        timedCells[scratch[next++]] = BRICK_NORMAL;
        // Counted before the brick exists, so that Simulate does not take the board for empty and
        // ask for a new one.
        ++live;
    }
    // Goes on from the same next as the loop above, so a cell just given to a brick cannot also
    // get a bomb.
    for (int n = bombs; n < wantBombs && next < scratch.Count(); ++n) timedCells[scratch[next++]] = BRICK_BOMB;
}

void Grid::FeedHud() {
    meter.SetDamage(strikes);  // a new mark pops as it is lit
    bool arcadePlay = mode == MODE_ARCADE && tutorialStep < 0;
    meter.SetWave(arcadePlay ? wave : -1);
    meter.ShowDamage(arcadePlay);
    meter.SetMultiplier(multiplier - 1);
    meter.ShowMultiplier(waveMsg.active);
    bool heartFlying = pLifeGrab && pLifeGrab->CountActive() > 0;
    bool beforeFirst = wave == 0 && stage == STAGE_WAVE_OVER;
    meter.ShowLives(waveMsg.active || revive.GetState() > Revive::STATE_CLOSED || heartFlying || tutorialStep >= 0 ||
                    beforeFirst);
    scoreDisplay.SetScore(Round().score);
    if (mode == MODE_TIMED) {
        float left = gTimedModeTime - boardClock;
        left = left < 0.0f ? 0.0f : (left > gTimedModeTime ? gTimedModeTime : left);
        scoreDisplay.SetTime(left);
    }
}

bool IsRoundHeld(UIElement& e) { return IsGamePaused() || e.GetInputFocus() != nullptr; }

void Grid::Simulate(float dt) {
    if (stage < STAGE_OPEN) return;
    // A held round still runs the whole step with no time passing, so the stage tests and the HUD
    // stay up to date while nothing moves.
    if (IsRoundHeld(*this)) dt = 0.0f;

    tutorial.Simulate(dt);
    stageClock += dt;
    freezeTime -= dt;
    sinceDamage += dt;
    streakClock += dt;  // a pause between smashes breaks the streak
    UpdateSpeed();
    tapWindow += dt;
    // Each smash sets tapWindow back to 0, so the multi-tap is paid out once 0.125 s pass without
    // another.
    if (tapWindow > 0.125f) CloseTapWindow();

    for (int c = 0; c < columnAlerts.Count(); ++c) {
        columnAlerts[c].active = false;
        alertStrength[c] = 0.0f;
        columnAlerts[c].SetParam(0.0f);
    }
    int above = 0;
    for (int i = 0; i < bricks.Count(); ++i)
        if (bricks[i].active && bricks[i].GetDrawPos().y < gMinPos.y - gBrickH) ++above;

    if (stage == STAGE_PLAYING) {
        if (!waveMsg.active) waveStarted = true;
        // Asks for the next wave while at most one brick is still waiting more than a brick height
        // above the screen, so the stream does not run dry.
        if (mode == MODE_ENDLESS && tutorialStep < 0 && above <= 1) appendRequest = true;
    }
    StepStages();

    // Held bricks are still simulated, with a step of 0, instead of being skipped.
    bool holdBricks = freezeTime > 0.0f || (tutorial.IsActive() && tutorial.IsTextShown()) ||
                      stage == STAGE_BONUS_WAIT || challenge.GetState() == Challenge::STATE_FLASH;
    bricks.Simulate(holdBricks ? 0.0f : dt);

    if (challenge.GetState() <= Challenge::STATE_CLOSED && stage == STAGE_PLAYING) UpdateAlerts();

    int live = 0;
    bool crossedToDeath = false;
    // Taken before CheckLost, which may change the stage; the rest of this step goes by the stage
    // it began with.
    bool boardStage = stage == STAGE_PLAYING || (stage >= STAGE_BONUS_WAIT && stage <= STAGE_BONUS_CLEAR);
    if (boardStage) {
        if (waveStarted && (waveDone < waveTotal || mode == MODE_ENDLESS)) boardClock += dt;
        CheckLost(live, crossedToDeath);
    }
    if (mode == MODE_TIMED && boardStage) FillTimed(live);
    if (live == 0 && stage == STAGE_PLAYING && tutorialStep < 0) {
        if (mode == MODE_ARCADE)
            StartWaveComplete();
        else
            appendRequest = true;
    }
    if (crossedToDeath) {
        sweep.Start(0.0f);
        for (int i = 0; i < bricks.Count(); ++i) {
            if (!bricks[i].active) continue;
            bricks[i].Stop();
            // Lifts the remaining bricks by one and a half brick heights after stopping them, as
            // the death sweep starts.
            bricks[i].Offset(Vector3(0, -1.5f * gBrickH, 0));
        }
    }
    if (mode == MODE_TIMED && stage == STAGE_PLAYING && boardClock > gTimedModeTime) {
        RoundData round = Round();
        round.deathType = DEATH_TIME;
        round.roundTime = boardClock;
        StoreRound(round);
        timeMsg.StartTimeUp(Vector3(0, 0, 0), 0.0f);
        if (round.bestScore >= 1 && round.bestScore < round.score)
            mainMsg.StartNewHighScore(Vector3(0, -200, 0), 0.6f, 0.5f);
        stage = STAGE_DEAD;
        stageClock = 0.0f;
    }
    // The clock was set to 0 when the round ended, so this waits for a later step in which time
    // has passed.
    if (stage == STAGE_DEAD && stageClock > 0.0f) {
        waveMsg.active = false;
        StopAll();
        int d = Round().deathType;
        static const float kWait[6] = {0.0f, 2.5f, 3.0f, 0.7f, 0.0f, 1.0f};
        // The table is indexed by the stored death type, so its order is tied to DeathType; a
        // value outside it waits 1 second.
        float wait = (d >= 0 && d <= 5) ? kWait[d] : 1.0f;
        // A negative time means no capture here. A death by brick has its own capture in
        // StepStages, and captured allows one per death.
        float captureAt = d == DEATH_BOMB ? 0.95f : d == DEATH_DOJO ? 0.5f : d == DEATH_TIME ? 0.1f : -1.0f;
        if (captureAt >= 0.0f && !captured && stageClock >= captureAt) {
            captured = true;
            CaptureDeath();
        }
        if (stageClock >= wait && !mainMsg.active) {
            // Without a heart or a finished wave there is nothing to continue with, and the round
            // goes straight to its end.
            bool canContinue = Round().hearts > 0 || Round().waveCount > 0;
            if (mode == MODE_ARCADE && d != DEATH_VICTORY && canContinue) {
                StartContinue();
                Sound::PostEvent(0x175CE3E4u);
            } else {
                stage = STAGE_ENDING;
                stageClock = 0.0f;
            }
        }
    }
    if (stage == STAGE_ENDING) {
        Sound::PostEvent(0x72471E1Eu);
        if (!mainMsg.active) stage = STAGE_FINISHED;
    }

    // Fades by a share of what is left: a step of 0.02 s takes 3 percent, from 1 to 0.97.
    redFlash -= 1.5f * dt * redFlash;
    alertFlash.SetColor(0xFFFF0000u);
    alertFlash.SetOpacity(Clamp01(redFlash));
    FeedHud();

    smashes.Simulate(dt);
    slivers.Simulate(dt);
    hitFlashes.Simulate(dt);
    hitMarks.Simulate(dt);
    scores.Simulate(dt);
    columnAlerts.Simulate(dt);
    columnHits.Simulate(dt);
    columnDeaths.Simulate(dt);
    if (sweep.active) sweep.Simulate(dt);
    if (explosion.active) explosion.Simulate(dt);
    if (waveMsg.active) waveMsg.Simulate(dt);
    if (timeMsg.active) timeMsg.Simulate(dt);
    if (mainMsg.active) mainMsg.Simulate(dt);
    overlay.Simulate(dt);
    scoreDisplay.Simulate(dt);
    meter.Simulate(dt);
    cracks.Simulate(dt);
}

// Stages that wait for banners, deaths, the continue and the bonus stage.
void Grid::StepStages() {
    if (stage == STAGE_WAVE_COMPLETE && !mainMsg.active) {
        RoundData round = Round();
        round.waveCount = wave + 1;
        // Waves count from 0, so this is the tenth. The victory passes through STAGE_DEAD like the
        // other endings, where its death type rules out a continue.
        if (wave >= 9) {
            round.deathType = DEATH_VICTORY;
            round.hearts = 0;
            StoreRound(round);
            stage = STAGE_DEAD;
            stageClock = 0.0f;
        } else {
            StoreRound(round);
            // The bonus stage follows waves 2, 5 and 8, that is, the third, sixth and ninth.
            if ((wave + 1) % 3 == 0)
                StartChallenge(wave);
            else
                stage = STAGE_WAVE_OVER;
        }
    }
    if (stage == STAGE_BRICK_DEATH && stageClock > 0.0f) {
        if (stageClock >= 0.25f && !captured) {
            captured = true;
            CaptureDeath();
        }
        if (stageClock >= 1.4f) {
            for (int i = 0; i < bricks.Count(); ++i) {
                Brick& b = bricks[i];
                if (!b.active || !b.killed || b.type != BRICK_NORMAL) continue;
                ColumnDeath* death = columnDeaths.FirstInactive();
                if (death) {
                    // Counted before Start, so the first death gets 0.25 as its last argument, the
                    // second 0.6 and the third 0.95.
                    int n = columnDeaths.CountActive();
                    death->Start(b.mesh, GetColumnBottom(GetColumn(b.GetDrawPos().x)), 1.5f * gColSpace, n == 0,
                                 0.25f + 0.35f * float(n));
                }
                b.active = false;
            }
            stage = STAGE_DEAD;
            stageClock = 0.0f;
        }
    }
    if (stage == STAGE_CONTINUE && stageClock > 0.0f) {
        UIElement* root = GetRoot();
        if (revive.IsAccepted()) {
            for (int i = 0; i < cracks.Count(); ++i) cracks[i].Stop();
            sweep.Start(0.5f);
            stage = STAGE_CONTINUE_SWEEP;
            // Starts below 0 to match the half second given to the sweep and its sound; bricks
            // begin to break once the clock passes 0.
            stageClock = -0.5f;
            Sound::QueueEvent(0xFC37E7D7u, 0, 0.5f);
            Sound::PostEvent(0x476FFEBDu);
        } else if (!root || !root->GetInputFocus()) {
            stage = STAGE_ENDING;
            stageClock = 0.0f;
        }
    }
    if (stage == STAGE_CONTINUE_SWEEP && stageClock > 0.0f) {
        float t = Clamp01(stageClock / 0.3f);
        float from = gMaxPos.y + gBrickH, to = gMinPos.y - gBrickH;
        // The line climbs from below the board to above it in 0.3 s, breaking bricks from the
        // bottom up, and stays there until the wave restarts at 2 s.
        SmashBelow(from + (to - from) * t);
        if (stageClock >= 2.0f) StartWave(wave);
    }
    if (stage == STAGE_BONUS_WAIT && stageClock > 0.0f && !waveMsg.active && !mainMsg.active) {
        stage = STAGE_BONUS_RUN;
        stageClock = 0.0f;
        challenge.Start(Challenge::STATE_FLASH, 0.75f);
        challenge.Open(this);
    }
    if (stage == STAGE_BONUS_RUN && challenge.GetState() == Challenge::STATE_PLAY) {
        stage = STAGE_BONUS_CLEAR;  // passing through 7 at once
        stageClock = 0.0f;
    }
    if (stage == STAGE_BONUS_CLEAR && stageClock > 0.0f) {
        // A line this far above the screen also reaches the bricks still waiting to come in.
        SmashBelow(gMinPos.y - 1.0e6f);
        if (challenge.GetState() <= Challenge::STATE_CLOSED) {
            stage = STAGE_WAVE_OVER;
            waveStrikes = 0;
        }
    }
}
