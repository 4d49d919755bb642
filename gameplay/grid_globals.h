// The gameplay globals the board owns and every brick reads. Frame thread only.
#pragma once

extern float gSpeedFactor;    // multiplier of every fall speed
extern float gSpeedBoost;     // units per second added to it
extern float gStreakParam;    // streak strength of a gliding brick; always 0
extern float gTimedModeTime;  // Timed round length, seconds
extern bool bGoldEnabled;     // gold bricks allowed (prizes left to win)
