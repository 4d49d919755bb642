// The player's touch on the board: picking, smashing, scoring, streaks,
// multi-tap bonuses and strikes.
#include <cmath>

#include "foundation/rng.h"
#include "gameplay/round_hud.h"
#include "gameplay/grid.h"
#include "graphics/camera.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/gold_ui.h"
#include "shell/save_state.h"
#include "shell/sound.h"

namespace {

// Turns a touch into its result on the board. Tap decides whether the current stage accepts it,
// PickBrick finds the brick, and Smash scores it, while a miss or a bomb goes to AddDamage, which
// counts strikes and may end the round. Smashes close together collect in the tap counters until
// Simulate calls CloseTapWindow to pay the bonus. Round data is handled as a copy that must be
// stored again, so code that calls another writer in between has to read it afresh.
RoundData Round() { return SaveState::GetInstance()->GetRoundData(); }
void StoreRound(const RoundData& r) { SaveState::GetInstance()->SetRoundData(r); }

float Distance(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The nearest live brick whose box holds the point and whose (enlarged)
// collision mesh the view ray hits; a bomb only when nothing else is hit.
int Grid::PickBrick(const Vector3& point) const {
    Vector3 origin(0.0f, 0.0f, -gViewDepth);
    Vector3 dir(point.x - origin.x, point.y - origin.y, point.z - origin.z);
    float len2 = dir.x * dir.x + dir.y * dir.y + dir.z * dir.z;
    // Guards the division: a point at the eye itself leaves a direction of no length.
    if (len2 >= 2.220446e-16f) {
        float len = std::sqrt(len2);
        dir = Vector3(dir.x / len, dir.y / len, dir.z / len);
    }
    const float w = gBrickW, h = gBrickH;
    int best = -1;
    float bestDistance = 100000.0f;
    for (int i = 0; i < bricks.Count(); ++i) {
        const Brick& b = bricks[i];
        if (!b.IsLive()) continue;
        bool bomb = b.type == BRICK_BOMB;
        bool bestIsBomb = best >= 0 && bricks[best].type == BRICK_BOMB;
        // Together with the test below this ranks any other brick over a bomb: a normal brick 40
        // units away beats a bomb 10 units away, whichever comes first in the pool.
        if (bomb && best >= 0 && !bestIsBomb) continue;
        Nox::Transform t = b.mesh.GetTransform();
        Vector3 at = t.GetPos();
        // A cheap test before the ray. The box reaches a full brick width and height to each side
        // of the position, not half of one.
        if (!(at.x - w <= point.x && point.x < at.x + w && at.y - h <= point.y && point.y < at.y + h)) continue;
        // Bombs keep their true size, so a near miss is less likely to set one off. The scaling
        // changes the local transform, not the brick's.
        if (!bomb) {
            t.SetRow(0, t.GetRow(0) * 1.35f);
            t.SetRow(1, t.GetRow(1) * 1.5f);
        }
        if (RayIntersect(origin, dir, gCollisionMesh, t) <= 0.0f) continue;
        float d = Distance(at, point);
        if (d < bestDistance || (bestIsBomb && !bomb)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Returns 1 when the board dealt with the tap, hit or miss, and 0 when it was swallowed or went to
// the bonus stage.
int Grid::Tap(const Vector3& point, float force, bool fromPlayer) {
    if (tutorial.IsActive() && tutorial.GetLesson() == 2) tutorial.Leave();
    // Without this, a tap during a banner with no brick in view would count as a miss and cost a
    // strike.
    if (mode == MODE_ARCADE && CountLiveBricks(false) == 0 && (waveMsg.active || mainMsg.active)) return 0;
    if (challenge.GetState() >= Challenge::STATE_FLASH) {
        if (challenge.Tap(point)) return 0;
        if (challenge.GetState() != Challenge::STATE_PLAY) return 0;
    }
    // The step between a bonus wave and its stage (5) has no brick to hit:
    // a tap there is swallowed, as during the wave-complete banner.
    bool playing = stage == STAGE_PLAYING || (stage > STAGE_BONUS_WAIT && stage <= STAGE_BONUS_CLEAR);
    // Taps not made by the player are also accepted in stages 10 to 13, where AddDamage adds no
    // strikes.
    bool replay = !fromPlayer && stage >= 10 && stage <= 13;
    if (!playing && !replay) return 0;

    int picked = PickBrick(point);
    bool inTutorial = tutorialStep >= 0;
    if (picked < 0) {
        if (inTutorial || challenge.GetState() >= Challenge::STATE_FLASH) return 1;
        Sound::PostEvent(0x20C422A3u);
        AddDamage(DEATH_DOJO, point);
        return 1;
    }
    Smash(bricks[picked], point, force);
    // Has to come after Smash, which stores its own copy of the round. A Timed board with no
    // normal brick left in view counts as a finished wave.
    if (mode == MODE_TIMED && CountLiveBricks(true) == 0) {
        RoundData round = Round();
        round.waveCount += 1;
        StoreRound(round);
    }
    return 1;
}

void Grid::Smash(Brick& b, const Vector3& point, float force) {
    const float w = gBrickW, h = gBrickH;
    bool inTutorial = tutorialStep >= 0;
    if (!(inTutorial && b.type == BRICK_BOMB)) b.Tap();
    ShakeScreen(4.0f, 0.4f, 0.0f);
    HitFlash* flash = hitFlashes.FirstInactive();
    if (flash) flash->Start(point, 0.0f);
    // A brick with hits left stays on the board; the tap shows as a flash and a shake but earns
    // nothing.
    if (b.hits > 0) return;

    Vector3 drawn = b.GetDrawPos();
    int material = b.mesh.GetMaterial();
    // Returns before the scoring, so a bomb adds nothing to the score, the brick count, waveDone
    // or the multi-tap.
    if (b.type == BRICK_BOMB) {
        Sound::PostEvent(0x94A79BCFu, uint32_t(material));
        AddDamage(DEATH_BOMB, drawn);
        b.Explode(0.5f);
        explosion.Start(drawn, b.vel, Vector2(w, h));
        BrickSmash* smash = smashes.FirstInactive();
        if (smash)
            smash->Start(BrickMaterial(material), point, b.mesh.GetTransform(), Vector3(0, 0, 0), Vector2(w, h),
                         b.skinAnim, 1.0f, 1.0f, 0.5f);
        ShakeScreen(8.0f, 1.0f, 0.5f);
        return;
    }

    Sound::PostEvent(GameData::GetInstance()->GetMaterialSound(material), uint32_t(material));
    Sound::PostEvent(0xA08BCE57u);
    // This copy is held until StoreRound near the end, so nothing called in between may store the
    // round, or its change would be overwritten. CountMission writes user data and does not clash.
    RoundData round = Round();
    if (b.type == BRICK_HEART) {
        round.hearts += 1;
        CountMission(MISSION_CONTINUE);
        GoldGrab* grab = pLifeGrab ? pLifeGrab->FirstInactive() : nullptr;
        if (grab) grab->Start(b.mesh, gLivesPos, 0.0f);
    } else if (b.type == BRICK_GOLD) {
        round.gold += 1;
        UserData user = SaveState::GetInstance()->GetUserData();
        user.gold += 1;
        SaveState::GetInstance()->SetUserData(user);
        CountMission(MISSION_GOLD);
        GoldGrab* grab = pGoldGrab ? pGoldGrab->FirstInactive() : nullptr;
        if (grab) grab->Start(b.mesh, gGoldPos, 0.0f);
    } else {
        CountMission(b.IsFast() ? MISSION_FAST : MISSION_SINGLES);
    }

    if (tapCount == 0) tapPointsTotal = 0;
    ++tapCount;
    // Restarts the window, so a chain can outlast 0.125 s: smashes at 0, 0.1 and 0.2 s form one
    // triple.
    tapWindow = 0.0f;
    round.waveBricks += 1;
    round.brickCount += 1;
    // Smashes in the bonus stages raise the brick counts but bring no points, streak or popup.
    if (stage == STAGE_PLAYING) {
        ++cleanSmashes;
        ++waveDone;
        if (!inTutorial) round.score += multiplier;
        // With a multiplier of 2, a smash after a pause sets the streak to 0 and its points to 2;
        // the next within 0.5 s makes them 2 and 4, the one after 3 and 6. A streak of 1 does not
        // occur here.
        if (streakClock > 0.5f) {
            streak = 0;
            streakPoints = multiplier;
        } else {
            streak = (streak == 0 ? 1 : streak) + 1;
            streakPoints += multiplier;
            if (streak > round.bestStreak) round.bestStreak = streak;
        }
        streakClock = 0.0f;
        tapPointsTotal += multiplier;
        tapPoints.Push(drawn);
        int shown = scores.CountActive();
        BrickScore* popup = scores.FirstInactive();
        if (popup) {
            popup->Start(Vector3(0.5f * drawn.x, gMinPos.y + 80.0f, 0.0f), b.type, multiplier, 1.0f, 0.0f);
            popup->drawKey = -float(shown);
        }
    }
    StoreRound(round);
    b.Remove(0.0f);
    if (b.type != BRICK_HEART && b.type != BRICK_GOLD) {
        BrickSmash* smash = smashes.FirstInactive();
        // Drawn even when no effect is free, so the random sequence does not depend on how many
        // smashes are showing.
        float r = g_rng.GenerateF32();
        if (smash)
            smash->Start(BrickMaterial(material), point, b.mesh.GetTransform(), Vector3(0, 2.0f * h * r, 0),
                         Vector2(w, h), b.skinAnim, force * force * 0.75f + 0.85f, 1.0f, 0.0f);
    }
}

// Smashes within 0.125 s of one another form one multi-tap: n smashes pay
// (n - 1) times their points again.
void Grid::CloseTapWindow() {
    int n = tapCount;
    if (n >= 2) {
        // Three smashes at a multiplier of 2 have earned 6 points and get (3 - 1) * 6 = 12 more.
        // Timed pays no bonus but still shows the popup and counts the mission.
        int bonus = mode == MODE_TIMED ? 0 : (n - 1) * tapPointsTotal;
        Vector3 centre(0, 0, 0);
        for (int i = 0; i < tapPoints.Count(); ++i) {
            centre.x += tapPoints[i].x;
            centre.y += tapPoints[i].y;
        }
        // Smashes in the bonus stages count as taps without leaving a point, so the list can be
        // empty here and must not be divided by.
        if (tapPoints.Count() > 0) {
            centre.x /= float(tapPoints.Count());
            centre.y /= float(tapPoints.Count());
        }
        centre.y -= 96.0f;
        int shown = scores.CountActive();
        BrickScore* popup = scores.FirstInactive();
        if (popup) {
            wchar_t key[32];
            std::swprintf(key, 32, L"TapCount%d", n);
            popup->Start(centre, GameStrings::GetInstance()->Get(key), bonus, float(n - 2) * 0.1f + 0.75f, 1.0f, 0.05f);
            popup->drawKey = -float(shown);
        }
        if (tutorialStep < 0) {
            RoundData round = Round();
            round.score += bonus;
            StoreRound(round);
        }
        // The count must match exactly: four smashes in one window count for neither mission.
        if (n == 2) CountMission(MISSION_DOUBLES);
        if (n == 3) CountMission(MISSION_TRIPLES);
    }
    tapCount = 0;
    tapPointsTotal = 0;
    tapPoints.RemoveAll();
}

// Goes through Tap, so score, streak and multi-tap apply as for a touch, and PickBrick decides
// which brick at that spot is hit.
void Grid::TapAll() {
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        if (!b.IsLive() || b.type == BRICK_BOMB || b.GetDrawPos().y <= gMinPos.y) continue;
        Tap(b.GetDrawPos(), 0.0f, true);
    }
}

void Grid::MarkStrike(DeathType cause, const Vector3& point) {
    HitX* mark = hitMarks.FirstInactive();
    if (!mark) return;
    mark->Start(Vector3(0, 0, 0), 1.5f, 0.0f, 0.0f);
    int near = 0;
    float lowest = 0.0f;
    for (int i = 0; i < hitMarks.Count(); ++i) {
        const HitX& m = hitMarks[i];
        if (m.drawKey < lowest) lowest = m.drawKey;
        if (m.active && Distance(m.GetPosition(), point) < 48.0f) ++near;
    }
    Vector3 at = point;
    // A mark within 48 units of another is moved by up to 32 units on each axis, so repeated
    // strikes at one spot stay readable.
    if (near > 0) {
        float r1 = g_rng.GenerateF32(), r2 = g_rng.GenerateF32();
        at.x += 64.0f * r1 - 32.0f;
        at.y += 64.0f * r2 - 32.0f;
    }
    float size = cause == DEATH_BRICK ? 1.0f : cause == DEATH_DOJO ? 0.7f : 1.5f;
    // The factor runs 0, 1, -1 and repeats as near goes 0, 1, 2.
    mark->Start(at, size, float((near + 1) % 3 - 1) * 0.18849556f, 0.0f);
    mark->drawKey = lowest - 1.0f;
}

// Shows the strike without changing any count; atLimit makes the effects for the final one larger.
void Grid::StrikeDebris(DeathType cause, const Vector3& point, bool atLimit) {
    float e = atLimit ? 2.0f : 1.0f;
    if (cause == DEATH_DOJO) {
        int bursts = atLimit ? 2 : 1;
        for (int i = 0; i < bursts; ++i) {
            Slivers* s = slivers.FirstInactive();
            if (!s) break;
            float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
            // The first burst has f = 0 and sits exactly on the point; the second has f = 0.5 and
            // lands up to 64 units away.
            float f = float(i) / float(bursts);
            s->Start(Vector3(point.x + f * (256.0f * r1 - 128.0f), point.y + f * (256.0f * r2 - 128.0f), point.z),
                     Vector3(0, 0, 800), 1.0f, 2.0f, 0.0f);
        }
    } else if (cause == DEATH_BRICK) {
        ColumnHit* hit = columnHits.FirstInactive();
        if (hit) hit->Start(Vector3(GetColumnX(GetColumn(point.x)), gMaxPos.y, 0.0f), 1.5f * gBrickW, 0.0f);
    } else if (cause == DEATH_BOMB) {
        int shown = cracks.CountActive();
        Crack* crack = cracks.FirstInactive();
        if (crack) {
            crack->Start(point, true, 1.5f, 10000.0f, 0.6f);
            crack->drawKey = -float(shown);
        }
    }
    if (cause == DEATH_BRICK || cause == DEATH_DOJO) {
        int shown = cracks.CountActive();
        Crack* crack = cracks.FirstInactive();
        float r = g_rng.GenerateF32();
        if (crack) {
            crack->Start(point, atLimit, (0.65f * e + 0.5f) * (0.3f * r + 0.8f), 10000.0f, 0.0f);
            crack->drawKey = -float(shown);
        }
    }
}

void Grid::AddDamage(DeathType cause, const Vector3& point) {
    // A miss soon after other damage is ignored completely, so hasty tapping costs one strike per
    // half second at most. StartWave zeroes sinceDamage, which gives the same grace to a new wave.
    if (cause == DEATH_DOJO && sinceDamage < 0.5f) return;
    sinceDamage = 0.0f;
    cleanSmashes = 0;
    // Above the 0.5 s limit in Smash, so the next smash starts a new streak.
    streakClock = 1.5f;

    // Once the round is over nothing counts again: a second brick crossing
    // in the same step must not end the round twice.
    bool counting = stage <= 9;
    int added = 0;
    if (counting) {
        if (cause == DEATH_BOMB) {
            // A bomb fills the strikes up to 3: with 1 already taken it adds 2, which also go into
            // waveStrikes and spoil a flawless wave.
            added = 3 - strikes;
            strikes = 3;
        } else if (cause != DEATH_FAIL) {
            added = 1;
            strikes += 1;
        }
        redFlash = 1.0f;
        if (cause == DEATH_BRICK || cause == DEATH_DOJO || cause == DEATH_FAIL) MarkStrike(cause, point);
    }
    waveStrikes += added;
    int limit = GetStrikeLimit();
    bool atLimit = counting && strikes >= limit;
    if (!atLimit) {
        if (added > 0 || cause == DEATH_FAIL) Sound::PostEvent(0x7C1618DBu);
    } else {
        strikes = limit;
        stage = STAGE_DEAD;
        stageClock = 0.0f;
        LogDeath(cause);
        RoundData round = Round();
        // An Arcade round with a finished wave may still be continued, so no closing banner is
        // shown yet.
        if (mode != MODE_ARCADE || round.waveCount == 0) {
            if (round.bestScore >= 1 && round.score > round.bestScore)
                mainMsg.StartNewHighScore(Vector3(0, 0, 0), 1.0f, 0.0f);
            else
                mainMsg.StartGameOver(Vector3(0, 0, 0), cause == DEATH_VICTORY, 0.0f);
        }
        round = Round();  // LogDeath stored the death count
        round.deathType = cause;
        round.bricksLeft = 0;
        if (mode == MODE_ARCADE)
            for (int i = 0; i < bricks.Count(); ++i)
                if (bricks[i].IsLive() && bricks[i].type != BRICK_BOMB) ++round.bricksLeft;
        StoreRound(round);
        Sound::PostEvent(0xEB25479Du);
    }
    StrikeDebris(cause, point, atLimit);
    // The stage is read again because reaching the limit above may have changed it.
    if (stage <= 9) ShakeScreen(6.0f, 1.0f, 0.0f);
}
