/*
 * Builds shader programs from files and from source and checks what a program state uploads, along
 * with the matrix helpers and the render state. A program is created, its uniform locations are
 * looked up, values are stored in a program state by location, and Apply sends them to GL together
 * with matrices derived from the model-view argument and the top of the projection stack. Results
 * are read back from GL with its own query functions. The projection stack, search paths and
 * shader directory outlive a single test, so tests that change them put them back. The plain TEST
 * cases work on numbers alone and use no context fixture.
 */
#include "platform/host/gl_program.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <string>

#include "platform/host/gl_cache.h"
#include "platform/host/gl_buffers.h"
#include "platform/host/gl_render_state.h"
#include "platform/host/gl_texture.h"
#include "platform/host/paths.h"
#include "platform/host/gl_state.h"
#include "tests/support/gl_fixture.h"

namespace {

// Points the shader lookup at the test shaders; programs and states are created and released by
// the tests themselves.
class GlProgramTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        host::SetShaderDirectory(testgl::ShaderDir());
    }
};

struct ProgramFiles {
    const char* vert;
    const char* frag;
};

// A program has to be listed here to have its slots and sampler units checked.
const ProgramFiles kGamePrograms[] = {
    {"default.vert", "texture.frag"},           {"default.vert", "texturealpha.frag"},
    {"default.vert", "textureaddtexture.frag"}, {"default.vert", "textureadddiffuse.frag"},
    {"default.vert", "texturemodtexture.frag"}, {"default.vert", "texturemoddiffuse.frag"},
    {"default.vert", "diffuse.frag"},           {"default.vert", "diffusealpha.frag"},
    {"default.vert", "textureopaque.frag"},     {"lighting.vert", "texturelit.frag"},
    {"lighting.vert", "texturelit_alpha.frag"}, {"lighting.vert", "reflectlit.frag"},
    {"lighting.vert", "reflectlit_alpha.frag"},
};

TEST_F(GlProgramTest, EveryGameProgramLinksWithFixedSlotsAndSamplers) {
    for (const ProgramFiles& files : kGamePrograms) {
        SCOPED_TRACE(std::string(files.vert) + " + " + files.frag);
        host::GlProgram* p = host::GlProgram::CreateFromFiles(files.vert, files.frag);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->IsLinked());
        // Apply places the vertices through this uniform, so a program without it could not be
        // positioned.
        EXPECT_GE(p->mvpLocation, 0);
        unsigned name = p->Name();
        EXPECT_EQ(glGetAttribLocation(name, "a_position"), 0);
        // The linker drops an attribute that does not affect the output and then reports -1, so
        // colour and texture coordinates are checked just where they survive.
        GLint colorSlot = glGetAttribLocation(name, "a_color");
        if (colorSlot >= 0) {
            EXPECT_EQ(colorSlot, 1);
        }
        GLint uvSlot = glGetAttribLocation(name, "a_texCoord");
        if (uvSlot >= 0) {
            EXPECT_EQ(uvSlot, 2);
        }
        // The lighting checks go by the vertex shader's file name; another lit vertex shader would
        // need adding here.
        bool lit = std::string(files.vert) == "lighting.vert";
        if (lit) {
            EXPECT_EQ(glGetAttribLocation(name, "a_normal"), 6);
            EXPECT_GE(p->normalMatrixLocation, 0);
            EXPECT_GE(p->UniformLocation("u_lightPos"), 0);
            EXPECT_GE(p->UniformLocation("u_lightRange"), 0);
        }
        // Samplers start at unit 0 after linking, so a value of 1 shows that the unit was
        // assigned.
        GLint t1 = p->UniformLocation("u_texture1");
        if (t1 >= 0) {
            GLint unit = -1;
            glGetUniformiv(name, t1, &unit);
            EXPECT_EQ(unit, 1);
        }
        GLint t0 = p->UniformLocation("u_texture0");
        if (t0 >= 0) {
            GLint unit = -1;
            glGetUniformiv(name, t0, &unit);
            EXPECT_EQ(unit, 0);
        }
        EXPECT_EQ(p->UniformLocation("u_noSuchUniform"), -1);
        p->Release();
    }
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(GlProgramTest, FilesAreFoundThroughTheShadersSearchPath) {
    std::string shaders = testgl::ShaderDir();
    // Cuts the last path component, so "x/shaders" gives the asset root "x". The test expects that
    // last component to be "shaders".
    std::string assets = shaders.substr(0, shaders.rfind('/'));
    // The directory is cleared first, since otherwise it could satisfy the lookup and hide a
    // search path that does nothing.
    host::SetShaderDirectory("");
    host::SetAssetRoot(assets);
    host::ClearSearchPaths();
    EXPECT_EQ(host::FindShaderFile("default.vert"), "");
    // A first entry without the file shows that the lookup goes on to the next one.
    host::AddSearchPath("cube");
    host::AddSearchPath("shaders");
    // The result is relative to the asset root, not a full path.
    EXPECT_EQ(host::FindShaderFile("default.vert"), "shaders/default.vert");
    host::GlProgram* p = host::GlProgram::CreateFromFiles("default.vert", "texture.frag");
    EXPECT_TRUE(p->IsLinked());
    p->Release();
    // Undone in full, so later tests find their shaders through the directory again.
    host::ClearSearchPaths();
    host::SetAssetRoot("");
    host::SetShaderDirectory(testgl::ShaderDir());
}

TEST_F(GlProgramTest, BrokenOrMissingShadersGiveAnInertProgram) {
    // The missing semicolon makes the vertex shader fail to compile.
    host::GlProgram* broken = host::GlProgram::CreateFromSource(
        "attribute vec4 a_position; void main() { gl_Position = a_position }", "void main() {}", "broken");
    host::GlProgram* missing = host::GlProgram::CreateFromFiles("nosuch.vert", "texture.frag");
    // Both shaders compile, but v_only is vec4 in one and vec3 in the other, so the failure comes
    // at link time.
    host::GlProgram* unlinkable = host::GlProgram::CreateFromSource(
        "attribute vec4 a_position; varying vec4 v_only; void main() { gl_Position = a_position; }",
        "precision mediump float; varying vec3 v_only; void main() { gl_FragColor = vec4(v_only, 1.0); }",
        "mismatched varyings");
    // Callers get an object in all three cases and may use it without checking: the name is 0,
    // locations are -1, and setting or applying values does nothing.
    for (host::GlProgram* p : {broken, missing, unlinkable}) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->IsLinked());
        EXPECT_EQ(p->Name(), 0u);
        EXPECT_EQ(p->UniformLocation("u_mvp"), -1);
        host::GlProgramState* state = host::GlProgramState::Create(p);
        state->SetFloat(p->UniformLocation("u_reflectOpacity"), 1.0f);
        state->Apply(nullptr);  // must not raise GL errors or crash
        state->Release();
        p->Release();
    }
    // A null file name is a different case from a missing file: no object is returned at all.
    EXPECT_EQ(host::GlProgram::CreateFromFiles(nullptr, "texture.frag"), nullptr);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(GlProgramTest, StateKeepsOneValuePerLocationAndUploadsIt) {
    host::GlProgram* p = host::GlProgram::CreateFromFiles("lighting.vert", "reflectlit.frag");
    ASSERT_TRUE(p->IsLinked());
    host::GlProgramState* state = host::GlProgramState::Create(p);
    EXPECT_EQ(p->RefCount(), 2);  // the state holds one
    int pos = p->UniformLocation("u_lightPos");
    int range = p->UniformLocation("u_lightRange");
    int opacity = p->UniformLocation("u_reflectOpacity");
    const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, r[2] = {10, 20};
    // The second value for the same location replaces the first, so three locations make three
    // values.
    state->SetVec3(pos, a);
    state->SetVec3(pos, b);
    state->SetVec2(range, r);
    state->SetFloat(opacity, 0.25f);
    // Location -1 is what a missing uniform yields, and it must not take up an entry.
    state->SetFloat(-1, 9.0f);
    EXPECT_EQ(state->ValueCount(), 3);
    // Values wait in the state until now; the setters alone do not have to touch GL.
    state->Apply(nullptr);
    float got[3] = {0, 0, 0};
    glGetUniformfv(p->Name(), pos, got);
    EXPECT_EQ(got[0], 4);
    EXPECT_EQ(got[2], 6);
    glGetUniformfv(p->Name(), range, got);
    // The range is a vec2, so just the first two elements of got are written.
    EXPECT_EQ(got[1], 20);
    glGetUniformfv(p->Name(), opacity, got);
    EXPECT_EQ(got[0], 0.25f);
    state->Release();
    // The state gave its reference back, leaving the one from Create.
    EXPECT_EQ(p->RefCount(), 1);
    p->Release();
}

TEST_F(GlProgramTest, ApplyUploadsProjectionFromTheStackAndTheProduct) {
    host::GlProgram* p = host::GlProgram::CreateFromFiles("lighting.vert", "texturelit.frag");
    ASSERT_TRUE(p->IsLinked());
    host::GlProgramState* state = host::GlProgramState::Create(p);
    // Scales x by 2 and y by 3, so a product taken in the wrong order gives a different
    // translation.
    float projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Model-view: translate by (5, 7, 0) in the fourth row.
    float mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 7, 0, 1};
    host::PushProjection();
    host::LoadProjection(projection);
    // Must run while the projection is on top of the stack; the pop afterwards does not change
    // what the program already holds.
    state->Apply(mv);
    host::PopProjection();
    float mvp[16];
    glGetUniformfv(p->Name(), p->mvpLocation, mvp);
    // The point (1, 1, 0) goes to (6, 8) and then to (12, 24): the
    // translation element of the row-vector product sits at m[12], m[13].
    EXPECT_FLOAT_EQ(mvp[0], 2);
    EXPECT_FLOAT_EQ(mvp[5], 3);
    // 5 * 2 = 10 and, below, 7 * 3 = 21. The opposite order would leave 5 and 7.
    EXPECT_FLOAT_EQ(mvp[12], 10);
    EXPECT_FLOAT_EQ(mvp[13], 21);
    float modelView[16];
    ASSERT_GE(p->modelViewLocation, 0);
    glGetUniformfv(p->Name(), p->modelViewLocation, modelView);
    // The model-view is uploaded as given, without the projection's scale.
    EXPECT_FLOAT_EQ(modelView[12], 5);
    EXPECT_FLOAT_EQ(modelView[13], 7);
    state->Release();
    p->Release();
}

// OpenGL ES 2 promises a fragment shader eight texture units: texture
// uniforms must sample from those, and stay off units 0 and 1, where the
// graphics device puts the main and the reflection texture.
TEST_F(GlProgramTest, TextureUniformsSampleFromTheEightGuaranteedUnits) {
    host::GlProgram* p = host::GlProgram::CreateFromSource(
        "attribute vec4 a_position; uniform mat4 u_mvp; void main() { gl_Position = u_mvp * a_position; }",
        "precision mediump float; uniform sampler2D u_left; uniform sampler2D u_right;\n"
        "void main() { gl_FragColor = texture2D(u_left, vec2(0.5)) + texture2D(u_right, vec2(0.5)); }",
        "two samplers");
    ASSERT_TRUE(p->IsLinked());
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    host::GlTexture2D left, right;
    ASSERT_TRUE(left.InitWithData(red, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    ASSERT_TRUE(right.InitWithData(blue, host::PixelFormat::kRGBA8888, 1, 1, 1, 1));
    host::GlProgramState* state = host::GlProgramState::Create(p);
    int l = p->UniformLocation("u_left"), r = p->UniformLocation("u_right");
    state->SetTexture(l, left.Name());
    state->SetTexture(r, right.Name());
    // Empties units 0 and 1, so neither texture can be picked up from there by accident.
    host::BindTexture2D(0, 0);
    host::BindTexture2D(1, 0);
    state->Apply(nullptr);
    GLint units[2] = {-1, -1};
    glGetUniformiv(p->Name(), l, &units[0]);
    glGetUniformiv(p->Name(), r, &units[1]);
    for (GLint unit : units) {
        EXPECT_GE(unit, 2);
        EXPECT_LT(unit, 8);
    }
    // Two samplers sharing a unit would both read the texture bound last.
    EXPECT_NE(units[0], units[1]);
    EXPECT_EQ(host::BoundTexture2D(units[0]), left.Name());
    EXPECT_EQ(host::BoundTexture2D(units[1]), right.Name());
    // A full-frame quad samples both: red + blue.
    const float quad[4][3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    host::GlVertexBuffer* vb = host::GlVertexBuffer::Create(12, 4, GL_STATIC_DRAW);
    vb->Update(quad, 0, 4);
    host::GlVertexData* data = host::GlVertexData::Create();
    data->AddStream(vb, false, 0, host::kSlotPosition, GL_FLOAT, 3);
    // The corners are already in clip space, which works because the projection stack rests on the
    // identity and Apply was given no model-view.
    data->SetupPointers();
    host::SetCapability(GL_CULL_FACE, false);
    host::SetCapability(GL_BLEND, false);
    host::SetCapability(GL_DEPTH_TEST, false);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Red and blue add up to magenta; the two alphas sum to 2 and are clamped to 255.
    EXPECT_TRUE(testgl::Near(testgl::Pixel(32, 32), {255, 0, 255, 255}, 1));
    data->Release();
    vb->Release();
    state->Release();
    p->Release();
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST(GlMatrix, ProjectionStackPushLoadPop) {
    // Expects the identity at the bottom, so it also fails if something earlier loaded a matrix
    // there without pushing first.
    const float* bottom = host::TopProjection();
    EXPECT_EQ(bottom[0], 1);
    EXPECT_EQ(bottom[5], 1);
    int depth = host::ProjectionDepth();
    float m[16] = {};
    m[0] = 7;
    host::PushProjection();
    EXPECT_EQ(host::TopProjection()[0], 1);  // push copies the top
    host::LoadProjection(m);
    EXPECT_EQ(host::TopProjection()[0], 7);
    host::PopProjection();
    EXPECT_EQ(host::TopProjection()[0], 1);
    EXPECT_EQ(host::ProjectionDepth(), depth);
    // Popping the last entry is ignored, so an unmatched pop still leaves a matrix for Apply to
    // read.
    host::PopProjection();  // the bottom stays
    EXPECT_EQ(host::ProjectionDepth(), 1);
}

// The normal matrix must keep normals perpendicular to transformed tangents,
// whatever the rotation and per-axis scale: checked on the geometry, not
// against our own inverse.
TEST(GlMatrix, NormalMatrixKeepsNormalsPerpendicular) {
    const float angle = 0.7f, c = std::cos(angle), s = std::sin(angle);
    // Row-vector model-view: scale (2, 0.5, 3), then turn about z, then move.
    float mv[16] = {2 * c, 2 * -s, 0, 0, 0.5f * s, 0.5f * c, 0, 0, 0, 0, 3, 0, 4, -2, 9, 1};
    float n3[9];
    // The scale has to be inverted for normals. Before the turn, normal (1, 1, 1) becomes (0.5, 2,
    // 1/3) and tangent (1, -1, 0) becomes (2, -0.5, 0), with dot product 1 - 1 = 0. Scaling the
    // normal like the tangent would give (2, 0.5, 3) and a dot product of 3.75.
    host::NormalMatrix3(mv, n3);
    // Surface with normal (1, 1, 1) and two tangents on it.
    const float normal[3] = {1, 1, 1};
    // Both are perpendicular to the normal to start with: 1 - 1 = 0.
    const float tangents[2][3] = {{1, -1, 0}, {0, 1, -1}};
    float nOut[3];
    // The result is stored by columns, three floats at a time, so n3[0] to n3[2] are where (1, 0,
    // 0) goes.
    for (int r = 0; r < 3; ++r) nOut[r] = n3[0 * 3 + r] * normal[0] + n3[1 * 3 + r] * normal[1] + n3[2 * 3 + r] * normal[2];
    for (const auto& t : tangents) {
        // A direction transforms as a row vector: t' = t.x*row0 + t.y*row1 + t.z*row2.
        float tOut[3];
        // The translation row is left out, because directions do not move.
        for (int k = 0; k < 3; ++k) tOut[k] = t[0] * mv[k] + t[1] * mv[4 + k] + t[2] * mv[8 + k];
        float dot = tOut[0] * nOut[0] + tOut[1] * nOut[1] + tOut[2] * nOut[2];
        EXPECT_NEAR(dot, 0.0f, 1e-5f);
    }
    // A pure rotation keeps the normal's length.
    float rot[16] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    host::NormalMatrix3(rot, n3);
    float x = n3[0], y = n3[1];
    EXPECT_NEAR(x * x + y * y, 1.0f, 1e-6f);
    // Direction of (1, 0, 0) under the rotation matches the row-vector rule.
    EXPECT_NEAR(x, c, 1e-6f);
    // The sign tells the matrix from its transpose, which would give +s here.
    EXPECT_NEAR(y, -s, 1e-6f);
}

// With row vectors the product is first times second. Element 12 is the last row of the first
// matrix times the first column of the second: 3 * 2 + 1 * 0 = 6 one way, 1 * 3 = 3 the other.
TEST(GlMatrix, MultiplyAppliesTheFirstOperandFirst) {
    float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    float out[16];
    host::MultiplyMatrix4(translate, scale, out);  // move, then scale: x + 3 -> 2x + 6
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[12], 6);
    host::MultiplyMatrix4(scale, translate, out);  // scale, then move: 2x + 3
    EXPECT_EQ(out[12], 3);
}

TEST_F(GlProgramTest, RenderStateBindSetsEveryFieldOnceTheCacheForgetsDirectGlChanges) {
    host::GlRenderState* rs = host::GlRenderState::Create();
    // The values chosen here differ from those the loop sets directly in GL, so a field that Bind
    // leaves out is noticed.
    rs->SetFrontFace(GL_CW);
    rs->SetCullFace(true);
    rs->SetBlend(true);
    rs->SetBlendFunc(GL_SRC_ALPHA, GL_ONE);
    rs->SetDepthTest(true);
    rs->SetDepthWrite(false);
    rs->SetDepthFunc(GL_LEQUAL);
    // The second round is the hard one: the cache already holds all of these values from the first
    // Bind, so without the invalidation nothing would be sent.
    for (int round = 0; round < 2; ++round) {
        // Someone else changes GL behind the cache's back, and says so.
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_ALWAYS);
        // Has to follow the direct calls and come before Bind; forgetting any earlier could let
        // the cache learn values that are then overwritten.
        host::InvalidateGlStateCache();
        rs->Bind();
        GLint v = 0;
        glGetIntegerv(GL_FRONT_FACE, &v);
        EXPECT_EQ(v, GL_CW);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        glGetIntegerv(GL_BLEND_SRC_RGB, &v);
        EXPECT_EQ(v, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST_RGB, &v);
        EXPECT_EQ(v, GL_ONE);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_FALSE);
        glGetIntegerv(GL_DEPTH_FUNC, &v);
        EXPECT_EQ(v, GL_LEQUAL);
    }
    rs->Release();
    // With depth writes left off, glClear would not clear the depth buffer either.
    glDepthMask(GL_TRUE);
}

}  // namespace
