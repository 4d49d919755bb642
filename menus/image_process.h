// ImageProcess: the photo loader. When the platform has written a new photo
// it shows a dimmed "Processing" overlay over the photo editor, reads
// "custom_skin.jpeg" into the photo skin in the next frame and closes itself
// in the frame after.
#pragma once

#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

class ImageProcess : public UIElement {
public:
    enum { STATE_IDLE = 0, STATE_LOADING = 2, STATE_LOADED = 3 };
    // The photo's file in the writable folder.
    static const char* const kPhotoFile;

    ImageProcess();
    ~ImageProcess() override;
    ImageProcess(const ImageProcess&) = delete;
    ImageProcess& operator=(const ImageProcess&) = delete;

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    // Every message: no touch reaches the editor while the loader is on it.
    bool ProcessMessage(const InputMessage&) override { return true; }
    void Simulate(float) override {}
    void Frame() override;

    void ShowOverlay(bool on) { overlay = on; }
    bool IsOverlayShown() const { return overlay; }
    int GetState() const { return state; }

private:
    UIElement* savedFocus;
    Sprite dimmer;
    TextBox text;
    int state;
    bool overlay;
};
