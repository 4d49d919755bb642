// MainMenu: the main menu with its mode buttons. For now the element the
// root holds and the backdrop opens.
#pragma once

#include "shell/ui_element.h"

class MainMenu : public UIElement {
public:
    MainMenu() {}
    void Initialize() {}
};
