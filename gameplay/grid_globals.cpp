// The gameplay globals every brick and the board read; frame thread only.
#include "gameplay/grid_globals.h"

float gSpeedFactor = 1.0f;
float gSpeedBoost = 0.0f;
float gStreakParam = 0.0f;
float gTimedModeTime = 10.0f;
bool bGoldEnabled = false;
