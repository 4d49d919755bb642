// What the root element publishes for every screen: the screen pointers, the
// board geometry and the leaderboard ids. They live here, below the layers
// that read them; the root element (menus/main_game.h) sets them.
#pragma once

#include "foundation/vector.h"

class MenuBackground;
class LoadUI;
class MainMenu;
class GameUI;
class BrickPrize;
class BrickCustomize;
class UIElement;

namespace UI {
extern MenuBackground* pMenuBG;
extern LoadUI* pLoadUI;
extern MainMenu* pMenuUI;
extern GameUI* pGameUI;
extern BrickPrize* pClawUI;
extern BrickCustomize* pCustomUI;
// The main menu as a plain element, for the screens below the menus that
// hand back to it (the round's screen).
extern UIElement* pMenuElement;
}  // namespace UI

// Screen bounds in view units (top left, bottom right) and the board.
extern Vector<float, 3> gMinPos;
extern Vector<float, 3> gMaxPos;
extern float gColSpace;
extern float gBrickW;
extern float gBrickH;

// Stores the bounds; four columns take 90% of the width, a column at most
// 135 units; bricks are 1.5 columns high.
void SetBoardGeometry(const Vector<float, 3>& minPos, const Vector<float, 3>& maxPos);

enum { LEADERBOARD_ARCADE = 0, LEADERBOARD_TIMED = 1, LEADERBOARD_ENDLESS = 2, LEADERBOARD_ID_SIZE = 128 };
extern char g_leaderboardId[3][LEADERBOARD_ID_SIZE];
// Copies an id into its slot, cut to fit with its terminator.
void SetLeaderboardId(int slot, const char* id);
