// The game-wide clock and flags every subsystem reads: the pause flag, the
// fixed-step time scale, the simulated time, the screen shake, the scene
// identifiers and the music channel; plus a few small helpers of the same
// family. Frame thread only: nothing here takes a lock.
#pragma once

#include "foundation/vector.h"

typedef int SCENEID;
enum { SCENE_NONE = 0, SCENE_GAME = 1 };

extern bool g_gamePaused;
extern float g_timeScale;
extern float g_nextFrameTimeScale;
extern float g_currFrameTimeScale;
extern float g_globalTime;
extern Vector<float, 2> g_screenOff;
extern float g_shakeTime;      // advanced by whoever started the shake
extern float g_shakeDuration;
extern float g_shakeR;
extern SCENEID g_nextScene;
extern SCENEID g_currScene;
extern SCENEID g_prevScene;
extern int g_currMusicChannel;

void PauseGame(bool paused);
bool IsGamePaused();

void NextFrameTimeScale(float s);
void ChangeFrameTimeScale();
float GetFrameTimeScale();

void AddGlobalTime(float seconds);
float GetGlobalTime();

void ScreenOffset(const Vector<float, 2>& off);
// A new shake replaces a running one; the delay runs first with no shake.
void ShakeScreen(float radius, float duration, float delay);
// The steady offset plus the decaying shake, z = 0.
Vector<float, 3> GetShakeOffset();

void SetNextScene(SCENEID id);
SCENEID GetNextScene();
// The current id moves into the previous one.
void SetCurrScene(SCENEID id);
SCENEID GetCurrScene();
SCENEID GetPrevScene();

void SetMusicChannel(int channel);
int GetMusicChannel();

// count wide units cut to 16 bits, then a zero.
void CStringToU16(const wchar_t* src, unsigned short* dst, int count);
// At most count units, stopping at a zero unit, then a zero.
void U16toCString(const unsigned short* src, wchar_t* dst, int count);
// Smallest power of two >= n, at least 2; -1 beyond 2^30.
int NextPowerOf2(int n);
// A number rolling up to value digit unit by digit unit over duration.
int GetCounterX(int value, float t, float duration);
// The same in coarse steps; fraction 0..1.
int GetCounter(int value, float fraction);
