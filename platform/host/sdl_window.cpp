// The desktop view: a fixed-size SDL2 window with an OpenGL ES 2.0 context.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/host/log.h"
#include "platform/host/sanitizer.h"
#include "platform/host/view_backend.h"

namespace host {

namespace {

// Owns the window, its context and one reference to SDL's video subsystem. Create acquires them in
// the order video, window, context, and Destroy gives them up in reverse.
class SdlWindowBackend : public ViewBackend {
public:
    explicit SdlWindowBackend(const char* title) : title_(title ? title : "") {}
    ~SdlWindowBackend() override { Destroy(); }

    bool Create(int width, int height, const SurfaceAttributes& attrs) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log("host", "SDL video: %s", SDL_GetError());
            return false;
        }
        // Set before the steps that can fail, so that Destroy gives back the video reference taken
        // above.
        videoUp_ = true;
        // One extra reference keeps the GL library loaded after the last window.
        static bool pinned = false;
        // A failed load leaves pinned false, and the next Create tries again.
        if (kUnderAsan && !pinned) pinned = SDL_GL_LoadLibrary(nullptr) == 0;
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) {
            Log("host", "SDL window: %s", SDL_GetError());
            Destroy();
            return false;
        }
        if (!CreateContext()) {
            Destroy();
            return false;
        }
        return true;
    }

    // Each step checks its own member, so this also works after a Create that stopped halfway, and
    // a second call does nothing.
    void Destroy() override {
        DestroyContext();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        // Quitting video unloads the GL driver: not under ASan (see sanitizer.h).
        if (videoUp_ && !kUnderAsan) {
            // Gives back the one reference Create took; other users of SDL video keep theirs.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last user of SDL also lets it free its own state.
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
        videoUp_ = false;
    }

    // Keeps the window and replaces only the context. GL objects made in the old context are lost
    // with it, so they must be created again afterwards.
    bool RecreateContext() override {
        if (!window_) return false;
        DestroyContext();
        return CreateContext();
    }

    // 0 is the window's own default framebuffer in SDL's desktop contexts.
    unsigned GetScreenFramebuffer() const override { return 0; }
    void Present() override { SDL_GL_SwapWindow(window_); }
    bool IsHeadless() const override { return false; }

private:
    bool CreateContext() {
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log("host", "GL ES 2 context: %s", SDL_GetError());
            return false;
        }
        if (SDL_GL_MakeCurrent(window_, context_) != 0) {
            Log("host", "make current: %s", SDL_GetError());
            // The context stays in context_, so a later DestroyContext still frees it.
            return false;
        }
        // The loop paces frames itself.
        SDL_GL_SetSwapInterval(0);
        // The result of setting the swap interval is not checked: a driver that refuses it does
        // not make the context fail.
        return true;
    }

    void DestroyContext() {
        if (!context_) return;
        // Unbinds the context before deleting it, so that no deleted context stays current. The
        // window must still exist here, which is why Destroy calls this first.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoUp_ = false;
};

}  // namespace

// Nothing is opened until Create is called. No pointer to the new object is kept here, so the
// receiver has to delete it.
ViewBackend* CreateWindowBackend(const char* title) { return new SdlWindowBackend(title); }

}  // namespace host
