// The whole game as the brickfall executable runs it, for the executable and
// for programs that drive the real game in-process (benchmarks, whole-run
// tests). One run per process: the game's globals are not made to start over.
#pragma once

#include "platform/host/options.h"

// Sets up the environment, the folders, the seed and the desktop's Java side,
// runs the game to its end and returns the exit status.
int RunGame(const host::Options& options);
