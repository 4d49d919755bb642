// GameUI: the in-game screen that runs a round. For now the element the
// root holds and the menus open; the round itself comes with the board.
#pragma once

#include "shell/ui_element.h"

class GameUI : public UIElement {
public:
    GameUI() {}
    void Initialize() {}
};
