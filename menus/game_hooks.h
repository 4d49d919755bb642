// The game above the shell, as the scene director reaches it: the game
// scene as scene 1 and the photo loader.
#pragma once

#include "shell/scene_director.h"

SceneDirectorHooks GetGameHooks();
