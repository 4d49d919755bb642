// BrickPrize: the claw prize machine. For now the element the root holds
// and the game-over screen opens.
#pragma once

#include "shell/ui_element.h"

class BrickPrize : public UIElement {
public:
    BrickPrize() {}
    void Initialize() {}
};
