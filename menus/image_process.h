// ImageProcess: the photo loader, shown over the photo editor when the
// platform has written a new photo. For now it keeps its overlay switch and
// joins the editor it is opened on.
#pragma once

#include "shell/ui_element.h"

class ImageProcess : public UIElement {
public:
    ImageProcess() : overlay(false) {}
    void ShowOverlay(bool on) { overlay = on; }
    bool IsOverlayShown() const { return overlay; }

private:
    bool overlay;
};
