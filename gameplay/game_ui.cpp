#include "gameplay/game_ui.h"

BrickSkin gBombSkin;
BrickSkin gIceSkin;
BrickSkin gGoldSkin;
BrickSkin gGraveSkin;
BrickSkin gHeartSkin;
Nox::Mesh gCollisionMesh;
