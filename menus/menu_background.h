// MenuBackground: the 3D menu backdrop with its brick-wall intro. For now
// the element the loading screen opens when loading is done.
#pragma once

#include "shell/ui_element.h"

class MenuBackground : public UIElement {
public:
    MenuBackground() {}
    void Initialize() {}
    void StartIntro() {}
};
