// The game's sounds: one recipe per event id the game posts. Clips are
// normalised after building; the table's volume sets how loud each plays.
#include "tools/sound_table.h"

#include "platform/sound/bank.h"
#include "platform/sound/sound_engine.h"
#include "tools/sound_recipes.h"

namespace SoundGen {

namespace {

using NoxSound::BUS_EFFECTS;
using NoxSound::BUS_MASTER;
using NoxSound::BUS_MUSIC;

// ---- brick materials ------------------------------------------------------
void Stone(Clip& c) {  // plain brick: dull crack and gravel
    Thud(c, 0, 110, 0.9f, 0.06f);
    Burst(c, 0, 700, 1.0f, 0.05f);
    c.Crackle(0.02f, 0.3f, 24, 1800, 0.4f, 0.006f);
}
void Candy(Clip& c) {  // hard candy crunch with a sweet ting
    Burst(c, 0, 2400, 0.8f, 0.03f);
    c.Crackle(0, 0.25f, 30, 3500, 0.5f, 0.003f);
    c.Modes(0.01f, 1568, kGlass, 3, 0.4f, 0.15f);
}
void Wood(Clip& c) {  // wooden block: knock and splinters
    c.Modes(0, 220, kWood, 4, 0.9f, 0.05f);
    Burst(c, 0, 900, 0.6f, 0.04f);
    c.Crackle(0.01f, 0.25f, 14, 1400, 0.35f, 0.008f);
}
void Crate(Clip& c) {  // plank crate: deeper wood crash
    c.Modes(0, 140, kWood, 4, 0.9f, 0.07f);
    Burst(c, 0, 600, 0.8f, 0.06f);
    c.Crackle(0.02f, 0.35f, 20, 1100, 0.4f, 0.01f);
}
void Parcel(Clip& c) {  // cardboard box: papery crumple
    Thud(c, 0, 150, 0.6f, 0.05f);
    c.Noise(0, 0.3f, 1800, 900, 0.8f, 0.7f, 0.005f, 0.08f);
    c.Crackle(0.02f, 0.25f, 18, 2500, 0.3f, 0.005f);
}
void Football(Clip& c) {  // leather ball: thump and boing
    Thud(c, 0, 180, 1.0f, 0.05f);
    c.Tone(WAVE_SINE, 0.01f, 0.3f, 320, 180, 0.4f, 0.005f, 0.08f);
    Burst(c, 0, 500, 0.4f, 0.02f);
}
void Melon(Clip& c) {  // watermelon: wet squelch and splash
    Thud(c, 0, 120, 0.8f, 0.06f);
    c.Noise(0, 0.35f, 2200, 400, 3.0f, 0.9f, 0.003f, 0.09f);
    c.Crackle(0.05f, 0.3f, 20, 900, 0.35f, 0.012f);
}
void Car(Clip& c) {  // car: metal crunch and glass
    c.Modes(0, 180, kMetal, 5, 0.6f, 0.25f);
    Burst(c, 0, 1000, 1.0f, 0.08f);
    c.Crackle(0.03f, 0.5f, 30, 4000, 0.35f, 0.005f);
}
void Barrel(Clip& c) {  // wooden barrel: hollow boom and staves
    c.Modes(0, 95, kWood, 4, 1.0f, 0.12f);
    Burst(c, 0, 500, 0.6f, 0.05f);
    c.Crackle(0.02f, 0.3f, 16, 900, 0.4f, 0.01f);
}
void Glass(Clip& c) {  // glass pane shatter
    Shatter(c, 2100, kGlass, 5, 0.25f, 60);
    c.HighPass(300);
}
void House(Clip& c) {  // little house: rubble collapse
    Thud(c, 0, 80, 1.0f, 0.12f);
    Burst(c, 0, 400, 1.0f, 0.1f);
    c.Crackle(0.05f, 0.6f, 40, 1200, 0.45f, 0.01f);
}
void Pinata(Clip& c) {  // pinata: paper burst and candy rain
    c.Noise(0, 0.2f, 2000, 1200, 0.9f, 0.8f, 0.002f, 0.05f);
    c.Crackle(0.05f, 0.6f, 40, 3000, 0.4f, 0.004f);
    c.Modes(0.02f, 1318, kGlass, 2, 0.25f, 0.2f);
}
void Piano(Clip& c) {  // piano: dissonant cluster and wood crash
    const float chord[] = {36, 43, 49, 55, 58};
    for (float n : chord) c.Modes(0, MidiToHz(n), kBell + 1, 3, 0.3f, 0.6f);
    c.Modes(0, 150, kWood, 4, 0.6f, 0.08f);
    Burst(c, 0, 700, 0.5f, 0.05f);
}
void PunchingBag(Clip& c) {  // punching bag: soft heavy thump
    Thud(c, 0, 90, 1.0f, 0.09f);
    c.Noise(0, 0.2f, 400, 200, 0.0f, 0.8f, 0.002f, 0.05f);
}
void Beehive(Clip& c) {  // beehive: crunch and an angry buzz
    Burst(c, 0, 800, 0.7f, 0.04f);
    c.Tone(WAVE_SAW, 0.03f, 0.8f, 220, 190, 0.25f, 0.05f, 0.3f);
    c.Tone(WAVE_SAW, 0.05f, 0.8f, 233, 260, 0.2f, 0.05f, 0.3f);
    c.LowPass(3000);
}
void Urn(Clip& c) {  // greek urn: ceramic shatter
    Shatter(c, 900, kCeramic, 4, 0.12f, 45);
}
void Ice(Clip& c) {  // ice block: bright crack and tinkling crystals
    Burst(c, 0, 3000, 0.8f, 0.02f);
    c.Modes(0, 2600, kGlass, 5, 0.3f, 0.3f);
    c.Crackle(0.01f, 0.6f, 70, 5000, 0.45f, 0.003f);
    c.HighPass(500);
}
void Crystal(Clip& c) {  // crystal: ringing chime shatter
    Shatter(c, 1760, kBell, 6, 0.5f, 50);
}
void Lantern(Clip& c) {  // paper lantern: soft pop and rustle
    c.Noise(0, 0.25f, 1500, 800, 0.8f, 0.8f, 0.003f, 0.06f);
    c.Tone(WAVE_SINE, 0, 0.2f, 600, 300, 0.3f, 0.002f, 0.04f);
}
void Mahjong(Clip& c) {  // mahjong tile: clacks of tiles
    for (int i = 0; i < 4; i++) c.Modes(0.05f * i, 1900 + 230 * i, kCeramic, 3, 0.8f - 0.15f * i, 0.03f);
}
void OilDrum(Clip& c) {  // oil drum: big metal bong
    c.Modes(0, 110, kMetal, 5, 1.0f, 0.5f);
    Burst(c, 0, 800, 0.5f, 0.04f);
}
void Coconut(Clip& c) {  // coconut: hollow knock and crack
    c.Modes(0, 420, kWood, 3, 0.9f, 0.04f);
    c.Modes(0.08f, 380, kWood, 3, 0.6f, 0.05f);
    Burst(c, 0.08f, 1200, 0.5f, 0.03f);
}
void Cookie(Clip& c) {  // cookie: crumbly crunch
    Burst(c, 0, 1600, 0.8f, 0.04f);
    c.Crackle(0, 0.3f, 40, 2200, 0.5f, 0.005f);
}
void LightBulb(Clip& c) {  // light bulb: glass pop and fizz
    c.Noise(0, 0.05f, 5000, 3000, 1.0f, 1.0f, 0.0005f, 0.01f);
    Shatter(c, 3200, kGlass, 4, 0.15f, 30);
    c.Noise(0.05f, 0.5f, 6000, 6000, 2.0f, 0.15f, 0.05f, 0.15f);
}
void Chips(Clip& c) {  // bag of chips: crinkle and crunch
    c.Noise(0, 0.35f, 4000, 2500, 1.5f, 0.6f, 0.005f, 0.1f);
    c.Crackle(0, 0.35f, 50, 3000, 0.45f, 0.003f);
}
void Flour(Clip& c) {  // flour sack: soft puff
    c.Noise(0, 0.5f, 900, 300, 0.0f, 1.0f, 0.01f, 0.12f);
    Thud(c, 0, 100, 0.5f, 0.05f);
}
void Balloon(Clip& c) {  // balloon: sharp pop
    c.Noise(0, 0.08f, 3000, 1500, 0.7f, 1.0f, 0.0002f, 0.012f);
    Thud(c, 0, 200, 0.4f, 0.015f);
}
void Ninja(Clip& c) {  // ninja: blade swish and strike
    Whoosh(c, 0, 0.25f, 1500, 5000, 0.8f);
    c.Modes(0.18f, 2800, kMetal, 4, 0.4f, 0.2f);
}
void Robot(Clip& c) {  // robot: electric zap and servo whine down
    c.Tone(WAVE_SQUARE, 0, 0.4f, 900, 120, 0.35f, 0.002f, 0.12f);
    c.Crackle(0, 0.3f, 25, 4500, 0.4f, 0.003f);
    c.Modes(0, 300, kMetal, 4, 0.4f, 0.15f);
}
void ArcadeMachine(Clip& c) {  // arcade cabinet: 8-bit game-over blips
    const float notes[] = {84, 79, 76, 72, 67, 64, 60};
    c.Notes(WAVE_SQUARE, 0, notes, 7, 0.05f, 0.05f, 0.4f, 0.0f);
    Burst(c, 0, 600, 0.4f, 0.05f);
}
void Egg(Clip& c) {  // egg: shell crack and drip
    c.Crackle(0, 0.06f, 8, 3000, 0.8f, 0.003f);
    c.Tone(WAVE_SINE, 0.08f, 0.15f, 700, 1400, 0.3f, 0.005f, 0.03f);
}
void PaintCan(Clip& c) {  // paint can: tin clang and splat
    c.Modes(0, 520, kMetal, 5, 0.6f, 0.2f);
    c.Noise(0.02f, 0.3f, 900, 300, 2.0f, 0.7f, 0.005f, 0.07f);
}
void Popcorn(Clip& c) {  // popcorn: a flurry of pops
    for (int i = 0; i < 9; i++) {
        float at = 0.04f * i + 0.02f * c.random.Unit();
        c.Noise(at, 0.03f, 1800 + 900 * c.random.Unit(), 1200, 1.5f, 0.8f, 0.0003f, 0.006f);
    }
}
void Ducky(Clip& c) {  // rubber duck: squeak
    c.Tone(WAVE_SQUARE, 0, 0.25f, 900, 1300, 0.4f, 0.01f, 0.1f);
    c.Tone(WAVE_SINE, 0, 0.25f, 1800, 2600, 0.3f, 0.01f, 0.1f);
    c.LowPass(4000);
}
void Soap(Clip& c) {  // soap bar: slippery squish and bubbles
    c.Noise(0, 0.2f, 1200, 500, 3.0f, 0.7f, 0.005f, 0.05f);
    for (int i = 0; i < 6; i++) {
        float f = 900 + 800 * c.random.Unit();
        c.Tone(WAVE_SINE, 0.05f + 0.05f * i, 0.06f, f, f * 1.8f, 0.3f, 0.002f, 0.015f);
    }
}
void Toilet(Clip& c) {  // toilet: porcelain crack and a gurgle
    Shatter(c, 1100, kCeramic, 4, 0.1f, 25);
    c.Noise(0.1f, 0.6f, 500, 250, 4.0f, 0.5f, 0.05f, 0.2f);
}
void Cash(Clip& c) {  // wad of cash: paper flutter and register ding
    c.Noise(0, 0.3f, 3000, 2000, 1.0f, 0.5f, 0.01f, 0.08f);
    c.Modes(0.05f, 2093, kBell + 1, 3, 0.5f, 0.35f);
}
void Xylophone(Clip& c) {  // xylophone: quick run down the bars
    const float notes[] = {84, 81, 79, 76, 72};
    for (int i = 0; i < 5; i++) c.Modes(0.06f * i, MidiToHz(notes[i]), kBar, 3, 0.7f, 0.12f);
}
void Zombie(Clip& c) {  // zombie: low groan and squelch
    c.Tone(WAVE_SAW, 0, 0.6f, 130, 85, 0.4f, 0.05f, 0.25f);
    c.LowPass(900);
    c.Noise(0, 0.2f, 900, 300, 2.5f, 0.6f, 0.003f, 0.05f);
}
void ChristmasTree(Clip& c) {  // christmas tree: needles rustle and sleigh bells
    c.Noise(0, 0.3f, 3000, 2000, 1.0f, 0.4f, 0.01f, 0.08f);
    for (int i = 0; i < 5; i++) c.Modes(0.03f * i, 2600 + 300 * c.random.Unit(), kMetal, 3, 0.3f, 0.08f);
}
void GiftBox(Clip& c) {  // gift box: paper rip and ribbon pop
    c.Noise(0, 0.25f, 2500, 4000, 1.2f, 0.7f, 0.01f, 0.07f);
    c.Noise(0.2f, 0.05f, 2000, 1200, 0.8f, 0.7f, 0.0005f, 0.01f);
}
void Gingerbread(Clip& c) {  // gingerbread man: crisp snap
    c.Noise(0, 0.05f, 2500, 2000, 1.5f, 1.0f, 0.0005f, 0.01f);
    c.Crackle(0.01f, 0.2f, 25, 2000, 0.5f, 0.004f);
}
void Ornament(Clip& c) {  // glass bauble: delicate tinkle shatter
    Shatter(c, 3500, kGlass, 5, 0.35f, 40);
    c.HighPass(800);
}
void Snowman(Clip& c) {  // snowman: snow crunch
    c.Noise(0, 0.3f, 1500, 700, 0.9f, 0.7f, 0.01f, 0.07f);
    c.Crackle(0, 0.3f, 30, 1800, 0.35f, 0.006f);
}
void Santa(Clip& c) {  // santa: jingle and a deep ho
    for (int i = 0; i < 6; i++) c.Modes(0.04f * i, 2800 + 400 * c.random.Unit(), kMetal, 3, 0.25f, 0.07f);
    c.Tone(WAVE_TRIANGLE, 0.05f, 0.3f, 110, 95, 0.6f, 0.02f, 0.12f);
}

// ---- special bricks --------------------------------------------------------
void GoldCoin(Clip& c) {  // gold: bright coin chime
    c.Modes(0, 1976, kBell + 1, 4, 0.8f, 0.25f);
    c.Modes(0.07f, 2637, kBell + 1, 4, 0.8f, 0.3f);
}
void Heart(Clip& c) {  // heart: warm rising chime
    const float notes[] = {72, 76, 79, 84};
    c.Notes(WAVE_SINE, 0, notes, 4, 0.06f, 0.4f, 0.5f, 0.15f);
    c.Notes(WAVE_TRIANGLE, 0, notes, 4, 0.06f, 0.3f, 0.2f, 0.1f);
}
void BombFuse(Clip& c) {  // bomb tapped: sizzling fuse and alarm
    c.Noise(0, 0.5f, 6000, 6000, 1.5f, 0.4f, 0.01f, 0.0f);
    c.Tone(WAVE_SQUARE, 0, 0.12f, 1200, 1200, 0.3f, 0.002f, 0.0f);
    c.Tone(WAVE_SQUARE, 0.2f, 0.12f, 1200, 1200, 0.3f, 0.002f, 0.0f);
}
void SmashPop(Clip& c) {  // any smash: short bright pop layered on the material
    c.Tone(WAVE_SINE, 0, 0.08f, 900, 1800, 0.6f, 0.001f, 0.02f);
    c.Noise(0, 0.05f, 3000, 2000, 1.0f, 0.4f, 0.0005f, 0.01f);
}
void Miss(Clip& c) {  // tap on nothing: dull wooden tock
    c.Modes(0, 330, kWood, 3, 0.7f, 0.03f);
}
void Strike(Clip& c) {  // strike: harsh buzzer
    c.Tone(WAVE_SAW, 0, 0.35f, 180, 170, 0.5f, 0.005f, 0.0f);
    c.Tone(WAVE_SQUARE, 0, 0.35f, 185, 175, 0.3f, 0.005f, 0.0f);
    c.LowPass(2500);
}

// ---- effects ---------------------------------------------------------------
void HitImpact(Clip& c) {  // strong hit: punchy boom, louder with the hit power
    Thud(c, 0, 140, 1.0f, 0.08f);
    Burst(c, 0, 1200, 0.6f, 0.04f);
}
void ColumnBurst(Clip& c) {  // brick flying into the screen: heavy crash
    Thud(c, 0, 70, 1.0f, 0.2f);
    Burst(c, 0, 500, 0.9f, 0.12f);
    c.Crackle(0.05f, 0.7f, 40, 1500, 0.35f, 0.01f);
}
void Explosion(Clip& c) {  // bomb explosion: boom and rumble
    Thud(c, 0, 60, 1.0f, 0.3f);
    c.Noise(0, 1.6f, 1800, 120, 0.0f, 1.2f, 0.003f, 0.35f);
    c.Crackle(0.05f, 1.0f, 50, 1000, 0.3f, 0.01f);
}
void FireworkFall(Clip& c) {  // firework with falling sparks: bang and sizzle
    Thud(c, 0, 90, 0.8f, 0.1f);
    Burst(c, 0, 1500, 0.8f, 0.05f);
    c.Noise(0.1f, 1.2f, 7000, 4000, 1.5f, 0.25f, 0.2f, 0.4f);
}
void FireworkCrackle(Clip& c) {  // crackling firework
    Thud(c, 0, 100, 0.7f, 0.08f);
    c.Crackle(0.15f, 1.2f, 80, 3500, 0.5f, 0.004f);
}
void BannerSmash(Clip& c) {  // wave banner slams in
    Thud(c, 0, 90, 1.0f, 0.1f);
    c.Modes(0, 260, kMetal, 4, 0.4f, 0.2f);
    Burst(c, 0, 900, 0.6f, 0.05f);
}
void Slash(Clip& c) {  // banner slash: quick swish
    Whoosh(c, 0, 0.2f, 1200, 6000, 1.0f);
}
void BannerGood(Clip& c) {  // passed, flawless, game over, time up: bright stinger
    const float notes[] = {72, 79, 84, 88};
    Jingle(c, notes, 4, 0.08f, 0.6f);
}
void HighScore(Clip& c) {  // new high score: fanfare
    const float notes[] = {67, 72, 76, 79, 0, 76, 79, 84};
    Jingle(c, notes, 8, 0.1f, 0.6f);
}
void WaveStart(Clip& c) {  // new wave or victory: rising call
    const float notes[] = {60, 64, 67, 72, 76};
    Jingle(c, notes, 5, 0.07f, 0.6f);
}
void Sweep(Clip& c) {  // column sweep after a continue
    Whoosh(c, 0, 0.6f, 300, 3000, 1.0f);
    c.Tone(WAVE_SINE, 0, 0.6f, 200, 800, 0.25f, 0.3f, 0.2f);
}
void RoundOver(Clip& c) {  // round over: falling sad trombone
    const float notes[] = {67, 66, 65, 64};
    c.Notes(WAVE_SAW, 0, notes, 4, 0.3f, 0.32f, 0.35f, 0.0f);
    c.LowPass(1500);
}
void Continue(Clip& c) {  // continue offer appears: soft pulse
    const float notes[] = {69, 0, 69};
    c.Notes(WAVE_TRIANGLE, 0, notes, 3, 0.15f, 0.15f, 0.6f, 0.06f);
}
void HeartUsed(Clip& c) {  // heart spent on a continue: shimmering break
    Shatter(c, 1400, kBell, 6, 0.4f, 30);
}

// ---- screens ---------------------------------------------------------------
void Click(Clip& c) {  // button press
    c.Tone(WAVE_SINE, 0, 0.05f, 1500, 900, 0.7f, 0.0005f, 0.012f);
}
void Pop(Clip& c) {  // panel or button appears
    c.Tone(WAVE_SINE, 0, 0.12f, 400, 1000, 0.8f, 0.002f, 0.03f);
}
void Open(Clip& c) {  // claw machine or prize opens: whoosh up and sparkle
    Whoosh(c, 0, 0.4f, 400, 2500, 0.8f);
    c.Modes(0.25f, 2349, kBell + 1, 3, 0.3f, 0.2f);
}
void Close(Clip& c) {  // screen closes: whoosh down
    Whoosh(c, 0, 0.35f, 2500, 400, 0.8f);
}
void Flash(Clip& c) {  // machine empties behind the flash: poof
    c.Noise(0, 0.5f, 3000, 500, 0.9f, 0.8f, 0.01f, 0.1f);
}
void Prize(Clip& c) {  // crate opens on a prize: sparkle arpeggio
    const float notes[] = {79, 83, 86, 91, 95};
    c.Notes(WAVE_SINE, 0, notes, 5, 0.05f, 0.3f, 0.5f, 0.1f);
    c.Crackle(0, 0.5f, 30, 6000, 0.2f, 0.003f);
}
void ClawMove(Clip& c) {  // claw slides over: motor whirr
    c.Tone(WAVE_SAW, 0, 0.9f, 95, 110, 0.3f, 0.08f, 0.0f);
    c.Noise(0, 0.9f, 700, 800, 3.0f, 0.2f, 0.08f, 0.0f);
    c.LowPass(1500);
}
void ClawDrop(Clip& c) {  // claw lowers: falling whirr
    c.Tone(WAVE_SAW, 0, 0.65f, 160, 90, 0.3f, 0.03f, 0.0f);
    c.LowPass(1200);
}
void ClawRatchet(Clip& c) {  // claw jaws: ratchet ticks
    for (int i = 0; i < 6; i++) c.Modes(0.035f * i, 1800, kMetal, 3, 0.5f, 0.01f);
}
void ClawClunk(Clip& c) {  // claw stops: metal clunk
    c.Modes(0, 300, kMetal, 4, 0.8f, 0.06f);
    Thud(c, 0, 120, 0.5f, 0.04f);
}
void Swoosh(Clip& c) {  // intro and bonus stage: big swoosh
    Whoosh(c, 0, 0.8f, 250, 4000, 1.0f);
}
void Clink(Clip& c) {  // gold bar lands: clink
    c.Modes(0, 3100 + 300 * c.random.Unit(), kMetal, 4, 0.7f, 0.05f);
}
void BrickLand(Clip& c) {  // menu wall brick lands: thump
    Thud(c, 0, 130, 1.0f, 0.04f);
    Burst(c, 0, 600, 0.4f, 0.02f);
}
void WallSmash(Clip& c) {  // menu wall breaks apart
    Thud(c, 0, 70, 1.0f, 0.15f);
    Burst(c, 0, 600, 1.0f, 0.1f);
    c.Crackle(0.03f, 0.8f, 60, 1400, 0.4f, 0.01f);
}
void LogoSting(Clip& c) {  // logo appears: shining chord
    const float chord[] = {72, 76, 79, 84};
    for (float n : chord) c.Tone(WAVE_TRIANGLE, 0, 1.2f, MidiToHz(n), MidiToHz(n), 0.3f, 0.02f, 0.4f);
    c.Crackle(0, 0.8f, 25, 7000, 0.15f, 0.003f);
}
void Tick(Clip& c) {  // carousel passes a brick: tick
    c.Tone(WAVE_SQUARE, 0, 0.02f, 2200, 2000, 0.4f, 0.0005f, 0.004f);
}
void Unlock(Clip& c) {  // new brick unlocked: fanfare
    const float notes[] = {72, 76, 79, 84, 0, 79, 84, 88};
    Jingle(c, notes, 8, 0.09f, 0.6f);
    c.Crackle(0.3f, 0.8f, 30, 6000, 0.15f, 0.003f);
}

// ---- music -----------------------------------------------------------------
// Loops of whole bars; every note ends inside the loop so it wraps cleanly.
void MusicLoop(Clip& c, const float* bass, const float* lead, int steps, float step) {
    c.Notes(WAVE_TRIANGLE, 0, bass, steps, step, step * 0.9f, 0.5f, step * 0.8f);
    c.Notes(WAVE_SQUARE, 0, lead, steps, step, step * 0.8f, 0.12f, step * 0.5f);
    c.Notes(WAVE_SINE, 0, lead, steps, step, step * 0.9f, 0.25f, step * 0.7f);
    for (int i = 0; i < steps; i += 2) {  // hi-hat on the beats, kick every bar
        c.Noise(i * step, 0.05f, 8000, 8000, 1.0f, 0.12f, 0.0005f, 0.01f);
        if (i % 8 == 0) Thud(c, i * step, 110, 0.5f, 0.05f);
    }
}
void MenuTune(Clip& c) {  // main menu: relaxed loop in C major
    const float bass[32] = {36, 0, 43, 0, 36, 0, 43, 0, 41, 0, 48, 0, 41, 0, 48, 0,
                            33, 0, 40, 0, 33, 0, 40, 0, 43, 0, 38, 0, 43, 0, 38, 0};
    const float lead[32] = {72, 0, 76, 79, 0, 76, 72, 0, 77, 0, 76, 74, 0, 72, 74, 0,
                            76, 0, 72, 69, 0, 72, 76, 0, 74, 0, 71, 67, 0, 71, 74, 0};
    MusicLoop(c, bass, lead, 32, 0.25f);
    c.LowPass(6000);
}
void GameTune(Clip& c) {  // in play: quicker loop in A minor
    const float bass[32] = {33, 45, 33, 45, 33, 45, 33, 45, 29, 41, 29, 41, 29, 41, 29, 41,
                            36, 48, 36, 48, 36, 48, 36, 48, 31, 43, 31, 43, 28, 40, 28, 40};
    const float lead[32] = {69, 0, 72, 0, 76, 0, 72, 74, 0, 72, 0, 69, 0, 65, 0, 0,
                            72, 0, 76, 0, 79, 0, 76, 74, 0, 71, 0, 67, 0, 68, 71, 0};
    MusicLoop(c, bass, lead, 32, 0.1875f);
    c.LowPass(7000);
}

const ClipSound kClipSounds[] = {
    // brick materials (the settings' material sound table)
    {0xD819E9CA, "brick, bomb, grave, stone", 0.5f, Stone, BUS_EFFECTS, 0.8f, 1.5f, 0},
    {0xEF461C06, "candy", 0.4f, Candy, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xEB13E95C, "wood block", 0.4f, Wood, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xD650112C, "plank crate", 0.5f, Crate, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xF54C2393, "parcel", 0.4f, Parcel, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x474FF48C, "football", 0.4f, Football, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x7E2901E1, "watermelon, melon head", 0.5f, Melon, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x533F2607, "car", 0.8f, Car, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x33C2EDBF, "barrel", 0.6f, Barrel, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xACE2BF9C, "glass", 0.8f, Glass, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0xBD445BAD, "house", 0.8f, House, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xFC1FB824, "pinata", 0.8f, Pinata, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xD65800E6, "piano", 1.5f, Piano, BUS_EFFECTS, 0.7f, 0.5f, 0},
    {0xB01CB7FF, "punching bag", 0.5f, PunchingBag, BUS_EFFECTS, 0.9f, 1.0f, 0},
    {0xE93C112F, "beehive", 0.9f, Beehive, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x501C8F14, "greek urn", 0.6f, Urn, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x394E0874, "ice brick", 0.8f, Ice, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x2337E169, "crystal", 1.0f, Crystal, BUS_EFFECTS, 0.6f, 1.0f, 0},
    {0x62D91359, "lantern", 0.4f, Lantern, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x6620E56F, "mahjong tile", 0.4f, Mahjong, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x244783D9, "oil drum", 1.5f, OilDrum, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0xCDB7FC38, "coconut", 0.4f, Coconut, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x56F04211, "cookie", 0.4f, Cookie, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x5FB4C190, "light bulb", 0.8f, LightBulb, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x0573B0A8, "chips", 0.5f, Chips, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x3162BAD9, "flour", 0.7f, Flour, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x77D28928, "balloon", 0.2f, Balloon, BUS_EFFECTS, 0.9f, 2.0f, 0},
    {0x3035B125, "ninja", 0.6f, Ninja, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x964A1A69, "robot", 0.6f, Robot, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x5C3ABB5F, "arcade machine", 0.5f, ArcadeMachine, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0x5D43B306, "egg", 0.3f, Egg, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x4FD46E8D, "paint can", 0.8f, PaintCan, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0xBE7BC222, "popcorn", 0.5f, Popcorn, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x1861AFED, "rubber ducky", 0.4f, Ducky, BUS_EFFECTS, 0.6f, 1.0f, 0},
    {0x3EA1B0EE, "soap", 0.5f, Soap, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x777FE724, "toilet", 1.0f, Toilet, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x1268DB1A, "wad of cash", 1.0f, Cash, BUS_EFFECTS, 0.7f, 0.5f, 0},
    {0x905A3B9B, "xylophone", 0.6f, Xylophone, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xA21E71F1, "zombie", 0.7f, Zombie, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x524B8951, "christmas tree", 0.5f, ChristmasTree, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0xEE16A1DC, "gift box", 0.4f, GiftBox, BUS_EFFECTS, 0.7f, 1.0f, 0},
    {0x81DBE46B, "gingerbread man", 0.3f, Gingerbread, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0xA20106DB, "ornament", 1.0f, Ornament, BUS_EFFECTS, 0.6f, 1.0f, 0},
    {0xB9F370BE, "snowman", 0.4f, Snowman, BUS_EFFECTS, 0.8f, 1.0f, 0},
    {0x976C191E, "santa", 0.5f, Santa, BUS_EFFECTS, 0.7f, 0.5f, 0},
    // special bricks and taps
    {0xDA4F9D3C, "gold coin; gold prize collected", 0.6f, GoldCoin, BUS_EFFECTS, 0.7f, 0.0f, 0},
    {0x4598D1F6, "heart brick", 0.6f, Heart, BUS_EFFECTS, 0.7f, 0.0f, 0},
    {0x94A79BCF, "bomb tapped: fuse and alarm", 0.5f, BombFuse, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xA08BCE57, "brick smashed: pop layer", 0.1f, SmashPop, BUS_EFFECTS, 0.4f, 2.0f, 0},
    {0x20C422A3, "tap on nothing", 0.2f, Miss, BUS_EFFECTS, 0.6f, 1.0f, 0},
    {0x7C1618DB, "strike; bonus failed", 0.4f, Strike, BUS_EFFECTS, 0.5f, 0.0f, 0},
    // effects
    {0x0C3777A6, "strong hit (204961702)", 0.5f, HitImpact, BUS_EFFECTS, 1.0f, 1.0f, SOUND_HIT_POWER},
    {0x67FE5DC9, "brick flies into the screen (1744723401)", 1.2f, ColumnBurst, BUS_EFFECTS, 0.9f, 0.0f, 0},
    {0xF4ED3FD7, "bomb explosion", 2.0f, Explosion, BUS_EFFECTS, 0.85f, 0.5f, 0},
    {0xF4ED3FD4, "firework, falling sparks", 1.5f, FireworkFall, BUS_EFFECTS, 0.7f, 1.5f, 0},
    {0xF4ED3FD5, "firework, crackling", 1.5f, FireworkCrackle, BUS_EFFECTS, 0.7f, 1.5f, 0},
    {0x76979BCA, "wave banner slams in", 0.8f, BannerSmash, BUS_EFFECTS, 0.8f, 0.0f, 0},
    {0xF1BA9E12, "banner slash", 0.25f, Slash, BUS_EFFECTS, 0.6f, 1.0f, 0},
    {0x2B21485C, "banner: passed, flawless, perfect, game over, time up", 0.8f, BannerGood, BUS_EFFECTS, 0.6f,
     0.0f, 0},
    {0x92D1174B, "new high score", 1.2f, HighScore, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xA1ED3A41, "new wave; victory", 0.9f, WaveStart, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xFC37E7D7, "column sweep after a continue", 0.7f, Sweep, BUS_EFFECTS, 0.7f, 0.0f, 0},
    {0xEB25479D, "round over", 1.4f, RoundOver, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xD70363F5, "panel, mode button or continue offer appears", 0.15f, Pop, BUS_EFFECTS, 0.5f, 1.0f, 0},
    {0x175CE3E4, "continue offer; bonus stage starts (391963620); ducks the music", 0.5f, Continue,
     BUS_EFFECTS, 0.5f, 0.0f, SOUND_DUCK_MUSIC},
    {0xADD0B813, "heart spent on a continue", 0.9f, HeartUsed, BUS_EFFECTS, 0.6f, 0.0f, 0},
    // screens
    {0x12EED4E2, "button click", 0.06f, Click, BUS_EFFECTS, 0.5f, 0.5f, 0},
    {0x3A67AAA3, "claw machine or gold prize opens", 0.6f, Open, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0x048AA67E, "screen closes", 0.4f, Close, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0x4FD7EA3D, "claw machine empties behind the flash", 0.6f, Flash, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0x88F2BB53, "crate opens on the prize", 0.6f, Prize, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0xCBF73FF8, "claw moves", 1.0f, ClawMove, BUS_EFFECTS, 0.5f, 0.5f, 0},
    {0x8E860F67, "claw drops", 0.7f, ClawDrop, BUS_EFFECTS, 0.5f, 0.0f, 0},
    {0xA65F6680, "claw jaws ratchet", 0.25f, ClawRatchet, BUS_EFFECTS, 0.5f, 0.5f, 0},
    {0x446A3C01, "claw stops", 0.4f, ClawClunk, BUS_EFFECTS, 0.6f, 0.5f, 0},
    {0x28DA8896, "intro and bonus stage swoosh (685410454)", 0.9f, Swoosh, BUS_EFFECTS, 0.6f, 0.0f, 0},
    {0x337D178D, "gold bar clink", 0.3f, Clink, BUS_EFFECTS, 0.4f, 2.0f, 0},
    {0x5A7CFECE, "menu wall brick lands", 0.25f, BrickLand, BUS_EFFECTS, 0.6f, 2.0f, 0},
    {0x212FDDC0, "menu wall smashes", 1.0f, WallSmash, BUS_EFFECTS, 0.8f, 0.0f, 0},
    {0x53E14648, "logo shines", 1.3f, LogoSting, BUS_EFFECTS, 0.5f, 0.0f, 0},
    {0x0625B640, "carousel tick", 0.03f, Tick, BUS_EFFECTS, 0.4f, 0.5f, 0},
    {0xE7E89C4F, "unlock reveal", 1.3f, Unlock, BUS_EFFECTS, 0.6f, 0.0f, 0},
    // music
    {0x28826F61, "main menu opens: menu tune", 8.0f, MenuTune, BUS_MUSIC, 0.35f, 0.0f, SOUND_LOOP | SOUND_NEW_MUSIC},
    {0x5B62A74C, "round starts: play tune", 6.0f, GameTune, BUS_MUSIC, 0.3f, 0.0f, SOUND_LOOP | SOUND_NEW_MUSIC},
};

using namespace NoxSound;

const ControlEvent kControlEvents[] = {
    {0x9F4ECA07, "first audio switch off: mute music", ACTION_MUTE_BUS, BUS_MUSIC, 0.1f, 0},
    {0x8A13F4BF, "second audio switch off: mute effects", ACTION_MUTE_BUS, BUS_EFFECTS, 0.1f, 0},
    {0x982806E0, "first audio switch on: unmute music", ACTION_UNMUTE_BUS, BUS_MUSIC, 0.1f, 0},
    {0xBE259190, "second audio switch on: unmute effects", ACTION_UNMUTE_BUS, BUS_EFFECTS, 0.1f, 0},
    {0xF3D86D0E, "going to the background: pause everything", ACTION_PAUSE_BUS, BUS_MASTER, 0, 0},
    {0xC12C3905, "back from the background: resume", ACTION_RESUME_BUS, BUS_MASTER, 0, 0},
    {0x72471E1E, "round ended or abandoned: music fades out", ACTION_STOP_BUS, BUS_MUSIC, 1.0f, 0},
    {0x476FFEBD, "continue taken or bonus over (1198522045): music back up", ACTION_BUS_VOLUME, BUS_MUSIC, 1.0f,
     0.5f},
};

}  // namespace

const ClipSound* ClipSounds(int& count) {
    count = int(sizeof(kClipSounds) / sizeof(kClipSounds[0]));
    return kClipSounds;
}

const ControlEvent* ControlEvents(int& count) {
    count = int(sizeof(kControlEvents) / sizeof(kControlEvents[0]));
    return kControlEvents;
}

}  // namespace SoundGen
