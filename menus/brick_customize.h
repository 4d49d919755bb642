// BrickCustomize: the photo face editor. For now the element the photo
// loader opens on.
#pragma once

#include "shell/ui_element.h"

class BrickCustomize : public UIElement {
public:
    BrickCustomize() {}
    void Initialize() {}
};
