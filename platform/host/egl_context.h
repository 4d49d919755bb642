// host::EglContext: a headless OpenGL ES 2 context on Mesa's surfaceless
// platform, drawing into a framebuffer object of a fixed size. Used by the
// headless runner and by the GL tests; needs no display.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class EglContext {
public:
    EglContext();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Opens the display (once), makes a context and an FBO of width x height
    // with an RGBA8 colour and a depth24/stencil8 buffer, binds it and sets
    // the viewport. False on any failure, with the reason on stderr.
    bool Create(int width, int height);
    // Releases the FBO and the context. The display stays open (see .cpp).
    void Destroy();
    // Destroy and Create again at the same size: every GL name of the old
    // context is gone afterwards.
    bool Recreate();
    bool MakeCurrent();

    bool IsValid() const { return context_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The FBO the frame draws into; rebind it after drawing into another.
    unsigned Framebuffer() const { return framebuffer_; }
    void BindFramebuffer();

    // Reads the whole frame as RGBA8, top row first.
    std::vector<uint8_t> ReadPixels();
    // Reads a w x h rectangle whose top-left corner is (x, y) in y-down
    // pixels, top row first, into out (w * h * 4 bytes).
    bool ReadPixels(int x, int y, int w, int h, uint8_t* out);
    // One pixel in y-down coordinates as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y);

private:
    bool OpenDisplay();
    bool ChooseConfig();
    bool CreateTargets();
    void DeleteTargets();

    void* display_;
    void* config_;
    void* context_;
    unsigned framebuffer_;
    unsigned colorBuffer_;
    unsigned depthBuffer_;
    int width_;
    int height_;
};

}  // namespace host
