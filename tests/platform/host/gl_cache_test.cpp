// The host's GL state cache: a call that sets what is already set never
// reaches the driver (counted by the probe's GL layer), whatever reaches it
// leaves the context as asked, and everything is sent again once the cache
// forgets (invalidation, a lost context, deleted names).
#include "platform/host/gl_cache.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/gl_buffers.h"
#include "platform/host/gl_program.h"
#include "platform/host/gl_render_state.h"
#include "platform/host/gl_state.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/probe/gl_count.h"

namespace {

// A running total, so only the difference between two readings means anything.
long GlCalls() { return probe::GlTotals().calls; }

// GL calls made by f.
long CallsOf(const std::function<void()>& f) {
    // GL queries count as calls too, so checks that read GL state are kept outside f unless they
    // are what is being measured.
    long before = GlCalls();
    f();
    return GlCalls() - before;
}

// Fits states with a single value; GL_VIEWPORT, for one, writes four integers and would run past
// v.
GLint Integer(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

class GlCacheTest : public GlTest {};

// The two setters must differ in what firstHolds looks at, or the loop cannot tell whether the
// second value arrived.
struct Setter {
    const char* name;
    std::function<void()> first;   // sets one value
    std::function<void()> second;  // sets another
    std::function<bool()> firstHolds;  // GL holds the first value
};

TEST_F(GlCacheTest, AStateAlreadySetNeverReachesTheDriver) {
    // A setter belongs here if it costs exactly one GL call. Each check reads just the part that
    // differs: both blend functions share the source factor, so the destination factor is
    // compared.
    const std::vector<Setter> setters = {
        {"blend", [] { host::SetCapability(GL_BLEND, true); }, [] { host::SetCapability(GL_BLEND, false); },
         [] { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
        {"cull", [] { host::SetCapability(GL_CULL_FACE, true); }, [] { host::SetCapability(GL_CULL_FACE, false); },
         [] { return glIsEnabled(GL_CULL_FACE) == GL_TRUE; }},
        {"depth test", [] { host::SetCapability(GL_DEPTH_TEST, true); },
         [] { host::SetCapability(GL_DEPTH_TEST, false); }, [] { return glIsEnabled(GL_DEPTH_TEST) == GL_TRUE; }},
        {"blend func", [] { host::SetBlendFunc(GL_SRC_ALPHA, GL_ONE); },
         [] { host::SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
         [] { return Integer(GL_BLEND_DST_RGB) == GL_ONE; }},
        {"depth mask", [] { host::SetDepthMask(false); }, [] { host::SetDepthMask(true); },
         [] {
             // Starts as the opposite of the expected value, so a query that writes nothing cannot
             // pass for success.
             GLboolean m = GL_TRUE;
             glGetBooleanv(GL_DEPTH_WRITEMASK, &m);
             return m == GL_FALSE;
         }},
        {"depth func", [] { host::SetDepthFunc(GL_LEQUAL); }, [] { host::SetDepthFunc(GL_LESS); },
         [] { return Integer(GL_DEPTH_FUNC) == GL_LEQUAL; }},
        {"front face", [] { host::SetFrontFace(GL_CW); }, [] { host::SetFrontFace(GL_CCW); },
         [] { return Integer(GL_FRONT_FACE) == GL_CW; }},
        {"cull face", [] { host::SetCullFace(GL_FRONT); }, [] { host::SetCullFace(GL_BACK); },
         [] { return Integer(GL_CULL_FACE_MODE) == GL_FRONT; }},
        {"colour mask", [] { host::SetColorMask(true, false, true, true); },
         [] { host::SetColorMask(true, true, true, true); },
         [] {
             GLboolean m[4] = {};
             glGetBooleanv(GL_COLOR_WRITEMASK, m);
             // Green is the one channel the two masks disagree on.
             return m[1] == GL_FALSE;
         }},
        {"stencil mask", [] { host::SetStencilMask(0x0F); }, [] { host::SetStencilMask(0xFF); },
         [] { return (Integer(GL_STENCIL_WRITEMASK) & 0xFF) == 0x0F; }},
        {"clear colour", [] { host::SetClearColor(1, 0, 0, 1); }, [] { host::SetClearColor(0, 0, 0, 1); },
         [] {
             GLfloat c[4] = {};
             glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
             return c[0] == 1.0f;
         }},
        {"viewport", [] { host::SetViewport(0, 0, 8, 8); }, [] { host::SetViewport(0, 0, 64, 64); },
         [] {
             GLint v[4] = {};
             glGetIntegerv(GL_VIEWPORT, v);
             // Index 2 is the width, 8 against 64.
             return v[2] == 8;
         }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.name);
        // Starts from a cache that knows nothing, whatever the set-up or the previous setter left
        // in it.
        host::InvalidateGlStateCache();
        EXPECT_EQ(CallsOf(s.first), 1);  // unknown: sent
        EXPECT_EQ(CallsOf(s.first), 0);  // known: kept back
        EXPECT_TRUE(s.firstHolds());
        // Not counted: it is here to move both GL and the cache away from the first value.
        s.second();
        EXPECT_FALSE(s.firstHolds());
        EXPECT_EQ(CallsOf(s.first), 1);  // a change: sent
        EXPECT_TRUE(s.firstHolds());
        // GL still holds the first value at this point, but the cache can no longer know that, so
        // the repeat below has to be sent.
        host::InvalidateGlStateCache();
        EXPECT_EQ(CallsOf(s.first), 1);  // forgotten: sent again
    }
    // Puts back the states that would disturb later drawing; the colour and depth masks also limit
    // what glClear writes.
    host::SetViewport(0, 0, gl->Width(), gl->Height());
    host::SetColorMask(true, true, true, true);
    host::SetDepthMask(true);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(GlCacheTest, ARenderStateBoundTwiceSendsOnlyItsDifferences) {
    host::GlRenderState* alpha = host::GlRenderState::Create();
    alpha->SetFrontFace(GL_CW);
    alpha->SetCullFace(true);
    alpha->SetBlend(true);
    alpha->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Matches the first state except for the destination blend factor, which makes one call the
    // whole difference.
    host::GlRenderState* additive = host::GlRenderState::Create();
    additive->SetFrontFace(GL_CW);
    additive->SetCullFace(true);
    additive->SetBlend(true);
    additive->SetBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Four fields are set above, yet 8 calls go out: fields left at their defaults are sent too. A
    // change to the set of states that Bind sends changes this number.
    EXPECT_EQ(CallsOf([&] { alpha->Bind(); }), 8);  // every field, unknown
    EXPECT_EQ(CallsOf([&] { alpha->Bind(); }), 0);
    EXPECT_EQ(CallsOf([&] { additive->Bind(); }), 1);  // the blend function
    EXPECT_EQ(Integer(GL_BLEND_DST_RGB), GL_ONE);
    alpha->Release();
    additive->Release();
}

TEST_F(GlCacheTest, AttributeArraysChangeOnlyTheSlotsThatDiffer) {
    auto enabled = [](int slot) {
        GLint on = 0;
        glGetVertexAttribiv(GLuint(slot), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        return on != 0;
    };
    // Bit n of the mask stands for slot n, and the second argument is how many slots to cover. 0x7
    // enables slots 0 to 2, and the other five are explicitly disabled while their state is
    // unknown.
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribArrays(0x7, 8); }), 8);  // unknown: every slot
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribArrays(0x7, 8); }), 0);
    // 0x47 is 0x7 plus bit 6, so slot 6 is the single change, and going back to 0x7 below is one
    // change again.
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribArrays(0x47, 8); }), 1);  // the mesh layout's normal
    EXPECT_TRUE(enabled(6));
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribArrays(0x7, 8); }), 1);
    EXPECT_FALSE(enabled(6));
    EXPECT_TRUE(enabled(0) && enabled(1) && enabled(2));
    EXPECT_FALSE(enabled(3));
    // Leaves all eight arrays off for whatever draws next.
    host::SetVertexAttribArrays(0, 8);
}

TEST_F(GlCacheTest, PointersAndBindingsFollowTheBufferAndForgetDeletedNames) {
    host::GlVertexBuffer* a = host::GlVertexBuffer::Create(24, 4, GL_DYNAMIC_DRAW);
    host::GlVertexBuffer* b = host::GlVertexBuffer::Create(24, 4, GL_DYNAMIC_DRAW);
    ASSERT_TRUE(a && b);
    host::BindBuffer(GL_ARRAY_BUFFER, a->Name());
    EXPECT_EQ(CallsOf([&] { host::BindBuffer(GL_ARRAY_BUFFER, a->Name()); }), 0);
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribPointer(0, 3, GL_FLOAT, false, 24, 0); }), 1);
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribPointer(0, 3, GL_FLOAT, false, 24, 0); }), 0);
    // The same layout over another buffer is another pointer.
    host::BindBuffer(GL_ARRAY_BUFFER, b->Name());
    // glVertexAttribPointer records the buffer bound at the time of the call, so the cache must
    // compare the buffer along with the layout.
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribPointer(0, 3, GL_FLOAT, false, 24, 0); }), 1);
    EXPECT_EQ(Integer(GL_ARRAY_BUFFER_BINDING), GLint(b->Name()));
    GLint pointerBuffer = 0;
    // Asks GL which buffer slot 0 really reads from, which is separate from the current array
    // binding.
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &pointerBuffer);
    EXPECT_EQ(pointerBuffer, GLint(b->Name()));
    // GL unbinds a deleted buffer, and a new one may get its name again:
    // the cache must not take that name for bound.
    unsigned old = b->Name();
    b->Release();
    EXPECT_EQ(Integer(GL_ARRAY_BUFFER_BINDING), 0);
    // The number was bound a moment ago; a cache that still remembered it would send nothing and
    // leave GL with no buffer bound.
    EXPECT_EQ(CallsOf([&] { host::BindBuffer(GL_ARRAY_BUFFER, old); }), 1);
    host::GlVertexBuffer* c = host::GlVertexBuffer::Create(24, 4, GL_DYNAMIC_DRAW);
    ASSERT_NE(c, nullptr);
    host::BindBuffer(GL_ARRAY_BUFFER, c->Name());
    EXPECT_EQ(Integer(GL_ARRAY_BUFFER_BINDING), GLint(c->Name()));
    // The layout is unchanged, but the buffer behind it is a new object, so the pointer has to go
    // out again.
    EXPECT_EQ(CallsOf([] { host::SetVertexAttribPointer(0, 3, GL_FLOAT, false, 24, 0); }), 1);
    a->Release();
    c->Release();
}

TEST_F(GlCacheTest, ALostContextForgetsEverything) {
    // Both values differ from GL's defaults, so a stale cache shows up as a call that is missing
    // below.
    host::SetCapability(GL_BLEND, true);
    host::SetDepthFunc(GL_LEQUAL);
    ASSERT_TRUE(gl->Recreate());  // the new context starts with GL's defaults
    // The framebuffer has to be bound again in the new context.
    gl->BindFramebuffer();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // If the cache still believed blending was on, this call would be swallowed and blending would
    // stay off.
    EXPECT_EQ(CallsOf([] { host::SetCapability(GL_BLEND, true); }), 1);
    EXPECT_EQ(CallsOf([] { host::SetDepthFunc(GL_LEQUAL); }), 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_LEQUAL);
    host::SetCapability(GL_BLEND, false);
}

TEST_F(GlCacheTest, AProgramUploadsOnlyUniformsThatChanged) {
    host::SetShaderDirectory(testgl::ShaderDir());
    host::GlProgram* p = host::GlProgram::CreateFromFiles("lighting.vert", "texturelit.frag");
    ASSERT_TRUE(p->IsLinked());
    host::GlProgramState* state = host::GlProgramState::Create(p);
    const float light[3] = {1, 2, 3};
    // Looks the name up for the first time, which is why the later lookup of the same name costs
    // nothing.
    state->SetVec3(p->UniformLocation("u_lightPos"), light);
    float mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 7, 0, 1};
    long first = CallsOf([&] { state->Apply(mv); });
    EXPECT_GE(first, 5);  // the program, the light and the four built-in matrices
    EXPECT_EQ(CallsOf([&] { state->Apply(mv); }), 0);
    mv[12] = 6;  // moved: model-view, its product and nothing else (the normal matrix keeps)
    // The same array is passed with new contents, so the cache has to compare values and not the
    // pointer.
    EXPECT_EQ(CallsOf([&] { state->Apply(mv); }), 2);
    float got[16] = {};
    glGetUniformfv(p->Name(), p->modelViewLocation, got);
    EXPECT_EQ(got[12], 6);
    // Names are asked of GL once.
    EXPECT_EQ(CallsOf([&] { p->UniformLocation("u_lightPos"); }), 0);
    // A missing name is asked of GL once and the -1 is remembered, so the next lookup makes no
    // call.
    EXPECT_EQ(CallsOf([&] { EXPECT_EQ(p->UniformLocation("u_noSuchUniform"), -1); }), 1);
    EXPECT_EQ(CallsOf([&] { p->UniformLocation("u_noSuchUniform"); }), 0);
    state->Release();
    p->Release();
}

}  // namespace
