/*
 * Draws a turning triangle and a corner mark with plain GL ES 2 calls. StartHook creates the
 * application; its Launched sets up the view and a scene holding one layer, whose Init makes the
 * layer the view's frame renderer. Touches set the triangle's centre and Update its angle, and
 * Render builds the vertices from both. The GL program belongs to one context, so it is rebuilt
 * when the renderer is recreated.
 */
#include "app/placeholder_app.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/host/application.h"
#include "platform/host/director.h"
#include "platform/host/event_listener.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/gl_state.h"
#include "platform/host/keys.h"
#include "platform/host/scene.h"
#include "platform/host/view.h"

namespace placeholder {

namespace {

// Takes pixels with y growing downward to clip space: on a 768 wide frame x 0 becomes -1 and x 768
// becomes 1, while y 0 becomes 1, the top edge.
const char* const kVertexShader =
    "#version 100\n"
    "attribute vec2 a_position;\n"
    "uniform vec2 u_frame;\n"
    "void main() {\n"
    "  gl_Position = vec4(a_position.x / u_frame.x * 2.0 - 1.0, 1.0 - a_position.y / u_frame.y * 2.0, 0.0, 1.0);\n"
    "}\n";

const char* const kFragmentShader =
    "#version 100\n"
    "precision mediump float;\n"
    "uniform vec4 u_color;\n"
    "void main() { gl_FragColor = u_color; }\n";

// Returns the shader name whether or not it compiled; a failure shows only on stderr. The caller
// deletes it.
GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "placeholder: shader does not compile\n");
    return s;
}

class TriangleLayer : public host::Layer, public host::FrameRenderer {
protected:
    // Undoes Init. The renderer slot is cleared only while it still holds this layer, so a
    // renderer set later stays in place.
    ~TriangleLayer() override {
        host::Director* d = host::Director::Get();
        if (d && d->GetView() && d->GetView()->GetFrameRenderer() == this) d->GetView()->SetFrameRenderer(nullptr);
        if (d)
            for (host::EventListener* l : listeners_) d->GetEventDispatcher()->RemoveListener(l);
        DeleteProgram();
    }

public:
    bool Init() override {
        if (!Layer::Init()) return false;
        host::Director* d = host::Director::Get();
        host::View* view = d->GetView();
        host::Size frame = view->GetFrameSize();
        // Replaces the size Launched chose, so that one design unit is one frame pixel, the unit
        // the vertex shader divides by u_frame.
        view->SetDesignResolution(frame.width, frame.height, host::RESOLUTION_EXACT_FIT);
        frame_ = frame;
        at_ = {frame.width * 0.5f, frame.height * 0.5f};
        BuildProgram();
        view->SetFrameRenderer(this);

        host::EventDispatcher* events = d->GetEventDispatcher();
        listeners_[0] = events->AddCustomListener(host::kEventRendererRecreated, [this](host::CustomEvent*) {
            BuildProgram();  // the old program died with the old context
        });
        host::TouchListener* touches = new host::TouchListener();
        touches->onTouchesBegan = [this](const std::vector<host::Touch*>& t, host::Event*) { Follow(t); };
        touches->onTouchesMoved = touches->onTouchesBegan;
        listeners_[1] = events->AddListener(touches, 1);
        host::KeyboardListener* keys = new host::KeyboardListener();
        keys->onKeyPressed = [](int key, host::Event*) {
            if (key == host::KEY_ESCAPE) host::Director::Get()->End();
        };
        listeners_[2] = events->AddListener(keys, 1);
        ScheduleUpdate();
        return true;
    }

    // 1.5 radians a second, a full turn in about 4.2 seconds.
    void Update(float dt) override { angle_ += dt * 1.5f; }

    void Render(host::Scene*) override {
        glUseProgram(program_);
        glUniform2f(frameLoc_, frame_.width, frame_.height);
        // Without depth testing the triangle, drawn second, covers the mark where they overlap;
        // without culling the winding of either shape does not matter.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnableVertexAttribArray(0);
        // The mark: a white 16x16 square at the top-left corner.
        const GLfloat mark[] = {0, 0, 16, 0, 0, 16, 16, 16};
        glUniform4f(colorLoc_, 1.0f, 1.0f, 1.0f, 1.0f);
        // The vertices are read from client memory at the draw call, which needs no buffer bound
        // to GL_ARRAY_BUFFER and the array still alive by then.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, mark);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        GLfloat tri[6];
        for (int i = 0; i < 3; ++i) {
            // The corners lie a third of a turn apart. At angle 0 the first is 60 pixels straight
            // above the centre and the second about 52 right and 30 below; a growing angle turns
            // them clockwise.
            float a = angle_ + float(i) * 2.0943951f;
            tri[i * 2] = at_.x + 60.0f * std::sin(a);
            tri[i * 2 + 1] = at_.y - 60.0f * std::cos(a);
        }
        glUniform4f(colorLoc_, 1.0f, 0.6f, 0.1f, 1.0f);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, tri);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisableVertexAttribArray(0);
    }

private:
    // The last touch of the batch wins; an empty batch leaves the centre where it was.
    void Follow(const std::vector<host::Touch*>& touches) {
        if (!touches.empty()) at_ = touches.back()->GetLocation();
    }

    void BuildProgram() {
        program_ = glCreateProgram();
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // A binding takes effect at the next link, so it must come before glLinkProgram; slot 0 is
        // the one Render fills.
        glBindAttribLocation(program_, 0, "a_position");
        glLinkProgram(program_);
        // Attached shaders are only marked here and live on until the program goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        frameLoc_ = glGetUniformLocation(program_, "u_frame");
        colorLoc_ = glGetUniformLocation(program_, "u_color");
        generation_ = host::GlContextGeneration();
    }

    // After a context change the old number could name another program in the new context, so it
    // is deleted only in the generation that made it.
    void DeleteProgram() {
        if (program_ && generation_ == host::GlContextGeneration()) glDeleteProgram(program_);
        program_ = 0;
    }

    // Kept for removal in the destructor, since two of the callbacks capture this.
    host::EventListener* listeners_[3] = {};
    host::Size frame_;
    host::Point at_;
    float angle_ = 0.0f;
    GLuint program_ = 0;
    GLint frameLoc_ = -1;
    GLint colorLoc_ = -1;
    unsigned generation_ = 0;
};

class PlaceholderApp : public host::Application {
public:
    bool Launched() override {
        host::Director* d = host::Director::Get();
        if (!d->GetView()) d->SetView(host::View::Create("brickfall"));
        if (!d->GetView()) return false;
        d->SetDisplayStats(false);
        d->SetAnimationInterval(1.0 / 60.0);
        d->GetView()->SetDesignResolution(768, 1024, host::RESOLUTION_NO_BORDER);
        TriangleLayer* layer = new TriangleLayer();
        if (!layer->Init()) {
            layer->Release();
            return false;
        }
        host::Scene* scene = new host::Scene();
        scene->AddChild(layer);
        // Gives up the reference from new, leaving the layer to the scene; the scene goes to the
        // director likewise.
        layer->Release();
        d->RunWithScene(scene);
        scene->Release();
        return true;
    }
    void EnteredBackground() override { host::Director::Get()->StopAnimation(); }
    void EnteringForeground() override { host::Director::Get()->StartAnimation(); }
};

std::unique_ptr<PlaceholderApp> g_app;

}  // namespace

void StartHook() { g_app.reset(new PlaceholderApp()); }

void ShutdownHook() { g_app.reset(); }

}  // namespace placeholder
