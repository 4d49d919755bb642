/*
 * Storage for the screen pointers and board values that other layers read. SetBoardGeometry
 * derives the brick size from the screen bounds, and SetLeaderboardId fills fixed-size slots.
 */
#include "shell/game_globals.h"

#include <cstring>

namespace UI {
MenuBackground* pMenuBG = nullptr;
LoadUI* pLoadUI = nullptr;
MainMenu* pMenuUI = nullptr;
GameUI* pGameUI = nullptr;
BrickPrize* pClawUI = nullptr;
BrickCustomize* pCustomUI = nullptr;
UIElement* pMenuElement = nullptr;
}  // namespace UI

Vector<float, 3> gMinPos;
Vector<float, 3> gMaxPos;
float gColSpace = 0.0f;
float gBrickW = 0.0f;
float gBrickH = 0.0f;

char g_leaderboardId[3][LEADERBOARD_ID_SIZE];

void SetBoardGeometry(const Vector<float, 3>& minPos, const Vector<float, 3>& maxPos) {
    gMinPos = minPos;
    gMaxPos = maxPos;
    // A width of 400 gives 0.225 * 400 = 90; above 600 the cap holds c at 135.
    float c = 0.9f * 0.25f * (maxPos.x - minPos.x);
    if (c > 135.0f) c = 135.0f;
    gColSpace = gBrickW = c;
    gBrickH = 1.5f * c;
}

void SetLeaderboardId(int slot, const char* id) {
    if (slot < 0 || slot > 2) return;
    char* out = g_leaderboardId[slot];
    size_t n = id ? std::strlen(id) : 0;
    // Leaves a byte for the terminator; a null id empties the slot.
    if (n > LEADERBOARD_ID_SIZE - 1) n = LEADERBOARD_ID_SIZE - 1;
    if (n) std::memcpy(out, id, n);
    out[n] = 0;
}
