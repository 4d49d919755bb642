// GameUI: the in-game screen that runs a round. For now the element the
// root holds and the menus open; the round itself comes with the board.
#pragma once

#include "effects/brick_skin.h"
#include "graphics/mesh.h"
#include "shell/ui_element.h"

// The special bricks' skins, built from their model resources when the
// screen is initialised, and the mesh every tap is tested against.
extern BrickSkin gBombSkin;
extern BrickSkin gIceSkin;
extern BrickSkin gGoldSkin;
extern BrickSkin gGraveSkin;
extern BrickSkin gHeartSkin;
extern Nox::Mesh gCollisionMesh;

class GameUI : public UIElement {
public:
    GameUI() {}
    void Initialize() {}
};
