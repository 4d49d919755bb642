// The popup draws its veil in the caller's view and everything else in a view
// scaled by its pop-in motion around the panel's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/vertex_traits.h"
#include "platform/host/gl_program.h"
#include "shell/input_device.h"
#include "shell/popup.h"
#include "shell/view_state.h"
#include "tests/support/gl_fixture.h"

namespace {

// Sets up a real graphics device, a sprite vertex buffer and a renderer for the popup to draw
// with.
class PopupRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches the device. TearDown still runs then, and deleting the null
        // pointers does nothing.
        if (IsSkipped()) return;
        host::SetShaderDirectory(testgl::ShaderDir());
        device = new Graphics();
        device->Initialize();
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        vb = device->CreateVertexBuffer(4096, traits, BU_STREAM, BP_DEFAULT);
        renderer = new Renderer(8192);
        SetDisplaySize(1024, 1024);
        // The resource registry outlives the test, so the sheet is added only when no earlier test
        // has done so.
        if (!Resources::GetInstance()->Get(L"btn_ok")) {
            ResourceParams p;
            p.AddParam(L"name", L"btn_ok");
            p.AddParam(L"type", L"animation");
            AnimationResource* r = new AnimationResource(p, nullptr);
            r->anim.width = 160;
            r->anim.height = 80;
            r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
            Resources::GetInstance()->Add(r);
        }
    }
    void TearDown() override {
        delete renderer;
        delete device;
        // The view is global; the shift set by the test must not reach the next one.
        g_viewT.SetIdentity();
    }

    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
    Graphics* device = nullptr;
    VertexBuffer* vb = nullptr;
    Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(PopupRenderTest, VeilInTheCallersViewTheRestAroundThePanel) {
    // A view shifted by (40, 20): the popup centres itself on what is seen.
    g_viewT.SetIdentity();
    g_viewT.SetPos(Vector3(40, 20, 0));
    Popup popup;
    popup.Initialize(vb);
    Nox::Array<ButtonType> ok;
    ok.Push(BUTTON_OK);
    popup.AddPage(CString<wchar_t>(L"Hi"), ok);
    popup.Open(nullptr);
    // A view shifted by (40, 20) shows the world point (-40, -20) at its centre.
    EXPECT_FLOAT_EQ(popup.GetCurrent().x, -40.0f);
    EXPECT_FLOAT_EQ(popup.GetCurrent().y, -20.0f);

    Nox::Transform caller;
    // The depth of 500 tells this view apart from both the identity and g_viewT, so the checks can
    // see which one a batch was drawn with.
    caller.SetPos(Vector3(0, 0, 500));
    // The two ends of the pop-in motion: scale 0 right after opening, and scale 1 once three
    // seconds, or 240 steps, have passed.
    for (float t : {0.0f, 3.0f}) {
        while (popup.GetTime() < t) {
            popup.Simulate(0.0125f);
            // The popup was opened without a parent, so the test steps the button itself.
            popup.GetPageData(0).buttons[0].button.Simulate(0.0125f);
        }
        popup.Frame();
        renderer->Clear();
        renderer->SetTransform(TT_VIEW, caller);
        popup.Render(*renderer);
        // Render changes the view while it draws and has to hand it back as it was.
        EXPECT_TRUE(renderer->GetTransform(TT_VIEW) == caller);
        ASSERT_GE(renderer->GetBatchCount(), 2) << t;
        EXPECT_TRUE(renderer->GetBatch(0).transforms[TT_VIEW] == caller) << t;
        const float scale = t > 0.0f ? 1.0f : 0.0f;
        for (int i = 1; i < renderer->GetBatchCount(); ++i) {
            // Elements 0 and 5 are the scale in x and y, 12 to 14 the translation. The translation
            // is the panel's centre at either scale, so at scale 0 everything collapses onto that
            // point; the depth still comes from the caller's view.
            const Nox::Transform& v = renderer->GetBatch(i).transforms[TT_VIEW];
            EXPECT_NEAR(v[0], scale, 1e-3) << t;
            EXPECT_NEAR(v[5], scale, 1e-3) << t;
            EXPECT_NEAR(v[12], -40.0f, 1e-3) << t;
            EXPECT_NEAR(v[13], -20.0f, 1e-3) << t;
            EXPECT_NEAR(v[14], 500.0f, 1e-3) << t;
        }
    }
    // Drawn at its offset, the OK button is back at its real place for hit tests.
    EXPECT_NEAR(popup.GetPageData(0).buttons[0].button.GetPos().y, -20.0f + 95.0f, 1e-3);
    // The popup is local to this test while the renderer lives on until TearDown, so its batches
    // are dropped before it goes.
    renderer->Clear();
}
