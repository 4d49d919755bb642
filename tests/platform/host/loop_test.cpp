// Whole headless runs through RunApplication with a recording application.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "platform/host/director.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/gl_state.h"
#include "platform/host/paths.h"
#include "platform/host/scene.h"
#include "platform/host/view.h"

namespace {

// The sides differ, so a swapped width and height would show in the screenshot size.
const int kW = 64;
const int kH = 48;

// What the recording application saw, in order.
struct Record {
    std::vector<std::string> calls;  // "U3" update in frame 3, "D3" draw, "X3" drain, "R3" recreated
    std::vector<float> dts;
    int layersDestroyed = 0;
    bool shutdownHadContext = false;
    unsigned generationAtDraw = 0;
    std::vector<std::pair<bool, std::string>> captures;
    bool launchResult = true;
    // Set in Launched: called once per update, may end the run or ask for captures.
    void (*onUpdate)(int frame) = nullptr;
};
// Global because onUpdate is a plain function pointer and the other callbacks capture little or
// nothing. SetUp resets it before a test, so the counts start from zero.
Record g_rec;

// Reads the frame number at the moment of the call, so the director must exist and the tag tells
// when something ran, not when it was registered.
std::string Tag(char c) { return c + std::to_string(host::Director::Get()->GetFrameNumber()); }

// Paints the top half red and the bottom half blue, and a green 4x4 square
// in the top-left corner (GL's y goes up).
void PaintKnownFrame() {
    // Alpha 0 in the bottom half: a screenshot must still come out opaque.
    glClearColor(0, 0, 0, 0);
    // glClear obeys the scissor box. This first clear runs with the scissor off and covers the
    // frame; the later ones fill only their own rectangle.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // With kH = 48 this box covers GL rows 24 to 47, which is the top half on screen.
    glScissor(0, kH / 2, kW, kH - kH / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, kW, kH / 2);
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Starts at GL row 44, so it covers the four topmost rows and overwrites part of the red.
    glScissor(0, kH - 4, 4, 4);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor would limit the next frame's first clear to the 4x4 corner.
    glDisable(GL_SCISSOR_TEST);
}

class RecordingLayer : public host::Layer, public host::FrameRenderer {
protected:
    // Protected, so the layer goes away through its reference count and not by a direct delete. It
    // takes itself off the view only if it is still the registered renderer; otherwise the view
    // would keep a pointer to a dead layer, or a successor would be thrown out. The view may
    // already be null here.
    ~RecordingLayer() override {
        ++g_rec.layersDestroyed;
        host::View* v = host::Director::Get()->GetView();
        if (v && v->GetFrameRenderer() == this) v->SetFrameRenderer(nullptr);
    }

public:
    // Needs a view on the director, which is why Launched calls SetView before creating the layer.
    // It hooks into the frame at several points, so the recorded tags show the order in which the
    // director reaches them: drain, scheduled function, update, draw.
    bool Init() override {
        host::Director* d = host::Director::Get();
        d->GetView()->SetFrameRenderer(this);
        d->GetEventDispatcher()->AddCustomListener(host::kEventRendererRecreated,
                                                   [](host::CustomEvent*) { g_rec.calls.push_back(Tag('R')); });
        d->AddFrameDrain([] { g_rec.calls.push_back(Tag('X')); });
        Schedule("Sound::UpdateSystem", [](float) { g_rec.calls.push_back(Tag('S')); });
        ScheduleUpdate();
        return true;
    }
    void Update(float dt) override {
        g_rec.calls.push_back(Tag('U'));
        g_rec.dts.push_back(dt);
        // Runs after the "U" tag is stored, so whatever the hook triggers is recorded behind the
        // update that caused it.
        if (g_rec.onUpdate) g_rec.onUpdate(host::Director::Get()->GetFrameNumber());
    }
    void Render(host::Scene* scene) override {
        EXPECT_EQ(scene, host::Director::Get()->GetRunningScene());
        g_rec.calls.push_back(Tag('D'));
        // Overwritten on each draw, so after the run it holds the generation of the last drawn
        // frame.
        g_rec.generationAtDraw = host::GlContextGeneration();
        PaintKnownFrame();
    }
};

class RecordingApp : public host::Application {
public:
    // Returning false makes RunApplication give status 1, whether the test asked for it or no view
    // could be made.
    bool Launched() override {
        host::Director* d = host::Director::Get();
        if (!g_rec.launchResult) return false;
        d->SetView(host::View::Create("test"));
        if (!d->GetView()) return false;
        host::Scene* s = new host::Scene();
        RecordingLayer* l = new RecordingLayer();
        l->Init();
        // The creator's reference is given up later, so AddChild must take one of its own before
        // that happens.
        d->AutoRelease(l);  // the way the shell hands its layer over
        s->AddChild(l);
        d->RunWithScene(s);
        // Drops the reference from new; the running scene is then held by the director alone. A
        // reference too many would show up as layersDestroyed staying 0.
        s->Release();
        return true;
    }
    void EnteredBackground() override {
        g_rec.calls.push_back(Tag('B'));
        // The application itself stops the updates and draws here, and EnteringForeground starts
        // them again. Without these calls the background tests would see frames go on.
        host::Director::Get()->StopAnimation();
    }
    void EnteringForeground() override {
        g_rec.calls.push_back(Tag('F'));
        host::Director::Get()->StartAnimation();
    }
};

RecordingApp* g_app = nullptr;
void Init() { g_app = new RecordingApp(); }
void Shutdown() {
    // glGetString returns null without a current context, so this records whether Shutdown still
    // runs with GL alive. The view is tested first, which keeps GL from being called when there is
    // none.
    g_rec.shutdownHadContext = host::Director::Get()->GetView() != nullptr && glGetString(GL_VERSION) != nullptr;
    delete g_app;
    g_app = nullptr;
}

// Gives a test its own temporary folder and headless options of kW x kH. A test sets frames, input
// or hooks first and then calls Run, which goes through a whole start, loop and shutdown.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_rec = Record();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/host_loop_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        options_.headless = true;
        options_.width = kW;
        options_.height = kH;
    }
    void TearDown() override {
        // The data folder is a process-wide setting; a later test would otherwise inherit a folder
        // that is about to be deleted.
        host::SetDataDir("");
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string WriteInput(const std::string& text) {
        std::string path = dir_ + "/input.txt";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Run reads it.
        std::ofstream(path) << text;
        return path;
    }
    int Run() { return host::RunApplication(options_, Init, Shutdown); }

    std::string dir_;
    host::Options options_;
};

// Filters the record down to the tags whose first letter is in kinds, keeping their order: "UD"
// turns X1 S1 U1 D1 into U1 D1.
std::vector<std::string> Calls(const char* kinds) {
    std::vector<std::string> out;
    for (const std::string& c : g_rec.calls)
        if (std::string(kinds).find(c[0]) != std::string::npos) out.push_back(c);
    return out;
}

TEST_F(LoopTest, RunsFixedFramesUpdatingBeforeDrawing) {
    options_.frames = 3;
    ASSERT_EQ(Run(), 0);
    std::vector<std::string> want = {"X1", "S1", "U1", "D1", "X2", "S2", "U2", "D2", "X3", "S3", "U3", "D3"};
    EXPECT_EQ(g_rec.calls, want);
    ASSERT_EQ(g_rec.dts.size(), 3u);
    for (float dt : g_rec.dts) EXPECT_EQ(dt, 1.0f / 60.0f);  // headless is always a fixed step
    EXPECT_EQ(g_rec.layersDestroyed, 1);
    EXPECT_TRUE(g_rec.shutdownHadContext);
    // Both singletons must be gone after a run, or the next one would meet stale state.
    EXPECT_EQ(host::Director::Get(), nullptr);
    EXPECT_EQ(host::Application::GetInstance(), nullptr);
}

TEST_F(LoopTest, EndFromAnUpdateFinishesThatFrameWithoutDrawing) {
    // The status is set before End, and Run hands it back. Frame 2 shows U2 but no D2: the update
    // completes and the draw is skipped.
    g_rec.onUpdate = [](int frame) {
        if (frame == 2) {
            host::Director::Get()->SetExitStatus(3);
            host::Director::Get()->End();
        }
    };
    ASSERT_EQ(Run(), 3);  // no --frames: only End() stops it
    EXPECT_EQ(Calls("UD"), (std::vector<std::string>{"U1", "D1", "U2"}));
    EXPECT_EQ(g_rec.layersDestroyed, 1);
}

TEST_F(LoopTest, BackgroundStopsUpdatesAndDrawsUntilForeground) {
    options_.frames = 7;
    options_.inputFile = WriteInput("3 background\n4 background\n6 foreground\n");
    ASSERT_EQ(Run(), 0);
    // Input for a frame is handled before its update, so B3 comes without U3, and F6 is followed
    // by U6 in the same frame. Frames keep counting while stopped, which leaves updates in 1, 2, 6
    // and 7.
    std::vector<std::string> want = {"U1", "D1", "U2", "D2", "B3", "F6", "U6", "D6", "U7", "D7"};
    EXPECT_EQ(Calls("UDBF"), want);  // the second background report is dropped
    EXPECT_EQ(g_rec.dts.size(), 4u);
}

TEST_F(LoopTest, RecreatingTheContextRaisesTheEventAndDrawingGoesOn) {
    options_.frames = 3;
    options_.inputFile = WriteInput("2 recreate\n");
    unsigned before = host::GlContextGeneration();
    g_rec.onUpdate = [](int frame) {
        // A GL object of the first context must be gone in the second.
        static GLuint tex = 0;
        if (frame == 1) {
            glGenTextures(1, &tex);
            // glGenTextures only reserves a name; glIsTexture is true from the first bind on.
            // Without the bind, the check in frame 2 would pass even if the context had survived.
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        if (frame == 2) {
            EXPECT_FALSE(glIsTexture(tex));
        }
    };
    // Frame 3 comes after the rebuild, so this also shows that reading pixels works in the new
    // context.
    options_.screenshots.push_back({3, dir_ + "/after.png"});
    ASSERT_EQ(Run(), 0);
    std::vector<std::string> want = {"U1", "D1", "R2", "U2", "D2", "U3", "D3"};
    EXPECT_EQ(Calls("UDR"), want);
    // Creation raises the generation once and the rebuild once more, so before = 5 would give at
    // least 7.
    EXPECT_GT(g_rec.generationAtDraw, before + 1);  // created, then rebuilt
    std::ifstream shot(dir_ + "/after.png");
    EXPECT_TRUE(shot.good());
}

// Reads a PNG as RGBA rows from the top.
bool ReadPng(const std::string& path, std::vector<unsigned char>& pixels, int& w, int& h) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format; libpng
    // then converts whatever the file holds to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    w = int(image.width);
    h = int(image.height);
    // A row stride of 0 means tightly packed rows, which is what RgbaAt counts on.
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// Puts red in the highest byte and alpha in the lowest, so opaque green reads as 0x00FF00FF.
unsigned RgbaAt(const std::vector<unsigned char>& p, int w, int x, int y) {
    const unsigned char* c = &p[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return unsigned(c[0]) << 24 | unsigned(c[1]) << 16 | unsigned(c[2]) << 8 | c[3];
}

TEST_F(LoopTest, ScreenshotHasTheFramesPixelsTopRowFirst) {
    options_.frames = 4;
    options_.screenshots.push_back({2, dir_ + "/known.png"});
    ASSERT_EQ(Run(), 0);
    std::vector<unsigned char> p;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(dir_ + "/known.png", p, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    // The samples sit on both sides of the borders: x = 3 is the last green column and 4 the first
    // red, row 23 is the last red and 24 the first blue. A flipped image would put blue at the
    // top. The blue was cleared with alpha 0, yet FF is expected.
    EXPECT_EQ(RgbaAt(p, w, 0, 0), 0x00FF00FFu);          // the green corner: top-left
    EXPECT_EQ(RgbaAt(p, w, 4, 0), 0xFF0000FFu);          // top half red
    EXPECT_EQ(RgbaAt(p, w, kW - 1, kH / 2 - 1), 0xFF0000FFu);
    EXPECT_EQ(RgbaAt(p, w, 0, kH / 2), 0x0000FFFFu);     // bottom half blue
    EXPECT_EQ(RgbaAt(p, w, kW - 1, kH - 1), 0x0000FFFFu);
}

TEST_F(LoopTest, CaptureCompletesOnTheNextDrawnFrame) {
    options_.frames = 5;
    host::SetDataDir(dir_);
    static std::string target;
    target = "next.png";  // relative: in the writable folder
    g_rec.onUpdate = [](int frame) {
        if (frame == 1) {
            host::Director::Get()->StopAnimation();  // frame 1 is not drawn
            // The callback runs after the draw of the frame it captured, hence C4 behind D4, and
            // it receives the full path although a relative name was asked for.
            host::Director::Get()->CaptureScreen(target, [](bool ok, const std::string& path) {
                g_rec.captures.push_back({ok, path});
                g_rec.calls.push_back(Tag('C'));
            });
            // A failed write must still reach its callback, with false.
            host::Director::Get()->CaptureScreen("/nonexistent-folder/x.png", [](bool ok, const std::string& path) {
                g_rec.captures.push_back({ok, path});
            });
        }
    };
    // The foreground event in frame 4 calls StartAnimation, which is what ends the stop made in
    // frame 1.
    options_.inputFile = WriteInput("3 background\n4 foreground\n");
    ASSERT_EQ(Run(), 0);
    // Frame 1 stopped itself; 2 and 3 stay stopped (background at 3); 4 draws.
    EXPECT_EQ(Calls("UDC"), (std::vector<std::string>{"U1", "U4", "D4", "C4", "U5", "D5"}));
    ASSERT_EQ(g_rec.captures.size(), 2u);
    EXPECT_TRUE(g_rec.captures[0].first);
    EXPECT_EQ(g_rec.captures[0].second, dir_ + "/next.png");
    EXPECT_TRUE(std::ifstream(dir_ + "/next.png").good());
    EXPECT_FALSE(g_rec.captures[1].first);  // a folder that does not exist
}

TEST_F(LoopTest, CapturesPendingAtTheEndFail) {
    // The only frame stops itself before drawing, so the capture is still waiting when the run
    // ends. Its callback must then be called once with false and not be dropped.
    options_.frames = 1;
    g_rec.onUpdate = [](int) {
        host::Director::Get()->StopAnimation();
        host::Director::Get()->CaptureScreen("/tmp/never.png", [](bool ok, const std::string&) {
            g_rec.captures.push_back({ok, ""});
        });
    };
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(g_rec.captures.size(), 1u);
    EXPECT_FALSE(g_rec.captures[0].first);
}

// Status 1 stands for a failed launch, 2 for an input file with an unknown command or one that
// can't be opened. The runs share one test, so a failed start must also leave the process fit for
// another.
TEST_F(LoopTest, StartFailuresGiveTheirStatus) {
    g_rec.launchResult = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(host::Application::GetInstance(), nullptr);
    g_rec.launchResult = true;
    options_.inputFile = WriteInput("1 wobble\n");
    EXPECT_EQ(Run(), 2);
    options_.inputFile = dir_ + "/missing.txt";
    EXPECT_EQ(Run(), 2);
}

}  // namespace
