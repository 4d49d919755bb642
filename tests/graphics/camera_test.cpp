/*
 * Checks the path from world to screen and back: the virtual screen 1024 units high, the
 * perspective and orthographic projections, the visibility bits, picking by ray and which faces
 * the device culls. World y runs down and z away from the viewer, while clip y runs up, so both
 * projections flip y. A camera placed at z = -d sees the plane z = 0 at the depth where the view
 * rectangle fills the viewport. DisplaySize changes global state for the mapping tests and puts it
 * back.
 */
#include "graphics/camera.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "graphics/index_buffer.h"
#include "graphics/mesh.h"
#include "graphics/mesh_data.h"
#include "graphics/model.h"
#include "graphics/vertex_buffer.h"
#include "platform/host/gl_program.h"
#include "tests/support/graphics_fixture.h"

namespace {

using Nox::Camera;
using Nox::Transform;

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Clip coordinates after the perspective division.
Vector3 Project(const Transform& m, const Vector3& p) {
    // w goes in as 0, but TransformPos still applies the translation and writes the new w; without
    // that the orthographic z cases would come out wrong.
    Vector4 c(p, 0.0f);
    m.TransformPos(c);
    return Vector3(c.x / c.w, c.y / c.w, c.z / c.w);
}

struct DisplaySize {
    // The initialisers save the global size before the body changes it; the destructor restores it
    // at the end of the scope, also when an assertion leaves the test early.
    DisplaySize(int w, int h) : oldW(g_displayWidth), oldH(g_displayHeight) { SetDisplaySize(w, h); }
    ~DisplaySize() { SetDisplaySize(oldW, oldH); }
    int oldW, oldH;
};

TEST(CameraTest, ScreenBoundsAndTouchesMapToTheVirtualScreen) {
    struct Case {
        // The height stays 1024 units and the width follows the display: 1080 * 1024 / 1920 = 576,
        // half of it 288.
        int w, h;
        float halfWidth;
    } cases[] = {{768, 1024, 384}, {1080, 1920, 288}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        DisplaySize size(c.w, c.h);
        Vector3 lo, hi;
        GetScreenBounds(lo, hi);
        ExpectNear(lo, Vector3(-c.halfWidth, -512, 0));
        ExpectNear(hi, Vector3(c.halfWidth, 512, 0));
        EXPECT_FLOAT_EQ(GetViewScale(), 1024.0f / float(c.h));

        Camera cam(float(c.w), float(c.h), float(c.h) / 1024.0f, gViewDepth);
        cam.SetPos(Vector3(0, 0, -gViewDepth));
        const Transform& view = cam.GetViewTransform();
        ExpectNear(InputToWorld(view, c.w / 2, c.h / 2), Vector3(0, 0, 0));
        ExpectNear(InputToWorld(view, 0, 0), Vector3(-c.halfWidth, -512, 0));
        ExpectNear(InputToWorld(view, float(c.w), float(c.h)), Vector3(c.halfWidth, 512, 0));
        // A moved camera moves the touch with it.
        cam.SetPos(Vector3(100, -50, -gViewDepth));
        ExpectNear(InputToWorld(cam.GetViewTransform(), c.w / 2, c.h / 2), Vector3(100, -50, 0));
    }
}

TEST(CameraTest, ProjectionFillsTheViewportAtTheViewDepthAndMapsNearAndFar) {
    const float w = 768, h = 1024, d = 1000;
    Camera cam(w, h, h / 1024.0f, d);
    EXPECT_EQ(cam.GetViewMin(), Vector3(-384, -512, 0));
    EXPECT_EQ(cam.GetViewMax(), Vector3(384, 512, 0));
    const Transform& p = cam.GetProjTransform();
    // The view rectangle at distance d: top left (y down) is clip (-1, +1).
    ExpectNear(Project(p, Vector3(-384, -512, d)), Vector3(-1, 1, Project(p, Vector3(0, 0, d)).z), 1e-5f);
    // The wanted z comes from the projection itself, so only x and y are tested here.
    ExpectNear(Project(p, Vector3(384, 512, d)), Vector3(1, -1, Project(p, Vector3(0, 0, d)).z), 1e-5f);
    // Near and far scale with the view depth: 0.2 * 1000 = 200 and 10 * 1000 = 10000 map to the
    // ends of GL's clip range.
    EXPECT_NEAR(Project(p, Vector3(0, 0, 0.2f * d)).z, -1.0f, 1e-5);
    EXPECT_NEAR(Project(p, Vector3(0, 0, 10.0f * d)).z, 1.0f, 1e-5);
    // The screen mapping agrees with the projection.
    cam.SetPos(Vector3(0, 0, -d));
    ExpectNear(cam.WorldToScreen(Vector3(0, 0, 0)), Vector3(w / 2, h / 2, cam.WorldToScreen(Vector3()).z));
    ExpectNear(cam.WorldToScreen(Vector3(-384, -512, 0)), Vector3(0, 0, cam.WorldToScreen(Vector3()).z));
    DisplaySize size(768, 1024);
    Vector3 back = cam.ScreenToWorld(0, 0, 0);
    ExpectNear(back, Vector3(-384, -512, 0), 0.05f);
}

TEST(CameraTest, OrthogonalMapsNearToMinusOneAndFarToPlusOne) {
    Transform out;
    // The scales are 2 / 100, -2 / 50 and 2 / (3 - 1); the z offset is -(3 + 1) / (3 - 1) = -2, so
    // z 1 gives -1 and z 3 gives 1.
    CalcOrthogonal(100, 50, 1, 3, out);
    EXPECT_FLOAT_EQ(out[0], 0.02f);
    EXPECT_FLOAT_EQ(out[5], -0.04f);
    EXPECT_FLOAT_EQ(out[10], 1.0f);
    EXPECT_FLOAT_EQ(out[14], -2.0f);
    EXPECT_FLOAT_EQ(out[15], 1.0f);
    EXPECT_FLOAT_EQ(out[12], 0.0f);

    // The bonus stage: objects from view depth 1300 on must be inside.
    CalcOrthogonal(768, 1024, -1000, 3000, out);
    // Scale 2 / 4000 and offset -0.5: 1300 * 0.0005 - 0.5 = 0.15.
    struct Case {
        float z, clip;
    } cases[] = {{-1000, -1}, {1000, 0}, {1300, 0.15f}, {3000, 1}};
    for (const Case& c : cases) EXPECT_NEAR(Project(out, Vector3(0, 0, c.z)).z, c.clip, 1e-5) << c.z;
    ExpectNear(Project(out, Vector3(384, -512, 1300)), Vector3(1, 1, 0.15f), 1e-5f);

    // InputToWorld through that projection: the display corner lands on
    // the virtual screen's corner.
    DisplaySize size(768, 1024);
    Camera cam(768, 1024, 1, 1000);
    cam.SetPos(Vector3(0, 0, -1000));
    Vector3 world = InputToWorld(cam.GetViewTransform(), out, 1.0f, 0, 0, 0);
    EXPECT_NEAR(world.x, -384, 1e-3);
    EXPECT_NEAR(world.y, -512, 1e-3);
}

TEST(CameraTest, OcclusionBitsTellWhereAQuadLies) {
    Camera cam(768, 1024, 1, 1000);
    Transform t;
    // One bit a side: 1 left, 2 right, 4 above (y runs down), 8 below, 16 too far towards the
    // viewer; 0 is in view.
    struct Case {
        Vector3 at;
        int bits;
    } cases[] = {
        {{0, 0, 0}, 0},      {{-2000, 0, 0}, 1}, {{2000, 0, 0}, 2},
        {{0, -3000, 0}, 4},  {{0, 3000, 0}, 8},  {{0, 0, -5000}, 16},
    };
    for (const Case& c : cases) {
        t.SetPos(c.at);
        EXPECT_EQ(cam.CalcOcclusion(t, Vector2(0.5f, 0.5f), Vector2(100, 100)), c.bits) << c.at.x << "," << c.at.y;
        EXPECT_EQ(cam.CalcOcclusion(t, Vector3(0.5f, 0.5f, 0.5f), Vector3(100, 100, 100)), c.bits == 16 ? 16 : c.bits);
    }
}

// ---------------------------------------------------------------- ray picking

Nox::MeshData Triangles(std::initializer_list<Vector3> corners) {
    Nox::MeshData d;
    for (const Vector3& p : corners) {
        Nox::MeshVertex v{};
        v.pos = p;
        // Pushed before its vertex, so Count() is still that vertex's index; corners are not
        // shared, and three in a row form a triangle.
        d.indices.Push(d.vertices.Count());
        d.vertices.Push(v);
    }
    return d;
}

TEST(CameraTest, RayIntersectHitsOnlyFrontFacesInIndexOrder) {
    const Vector3 eye(0, 0, -1000), ahead(0, 0, 1);
    Transform identity;
    // Clockwise on the y-down screen: (c - a) x (b - a) points at the eye.
    Nox::MeshData front = Triangles({{-100, -100, 0}, {100, -100, 0}, {0, 100, 0}});
    // The result counts in hundreds of units along the unit direction: 1000 away is 10, and -1
    // means no hit.
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, front, identity), 10.0f);
    Nox::MeshData back = Triangles({{-100, -100, 0}, {0, 100, 0}, {100, -100, 0}});
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, back, identity), -1.0f);
    // Off to the side: missed.
    Nox::MeshData aside = Triangles({{300, -100, 0}, {500, -100, 0}, {400, 100, 0}});
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, aside, identity), -1.0f);
    // Behind the origin.
    Nox::MeshData behind = Triangles({{-100, -100, -2000}, {100, -100, -2000}, {0, 100, -2000}});
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, behind, identity), -1.0f);

    // The farther triangle comes first in the list: its parameter wins.
    Nox::MeshData two = Triangles({{-100, -100, 500}, {100, -100, 500}, {0, 100, 500},
                                   {-100, -100, 0}, {100, -100, 0}, {0, 100, 0}});
    // The first hit in index order is returned, though the second triangle is nearer, at 10.
    // Reordering the indices would change the answer.
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, two, identity), 15.0f);

    // The transform places the mesh.
    Transform moved;
    moved.SetPos(Vector3(0, 0, 1000));
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, front, moved), 20.0f);

    Nox::MeshData few = Triangles({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FLOAT_EQ(RayIntersect(eye, ahead, few, identity), -1.0f);
}

TEST(CameraTest, RayFromTheCameraHitsTheCubeFaceTowardsIt) {
    Nox::Model cube;
    Nox::CreateCube(200, cube);
    Transform t;
    float s = RayIntersect(Vector3(0, 0, -1000), Vector3(0, 0, 1), cube.GetMeshData(), t);
    EXPECT_FLOAT_EQ(s, 9.0f);  // the face at z = -100
    // Through a mesh node: the data it draws, or nothing without data.
    Nox::Mesh node;
    EXPECT_FLOAT_EQ(RayIntersect(Vector3(0, 0, -1000), Vector3(0, 0, 1), node, t), -1.0f);
    // The node gets the address of the cube's data; cube is declared first, so it is destroyed
    // after node.
    node.SetMeshData(&cube.GetMeshData());
    t.SetPos(Vector3(0, 0, 100));
    EXPECT_FLOAT_EQ(RayIntersect(Vector3(0, 0, -1000), Vector3(0, 0, 1), node, t), 10.0f);
    t.SetPos(Vector3(0, 0, 0));
    // Done last, as it changes the cube itself. The near face now turns away, and the far one at z
    // = 100 is 1100 off, hence 11.
    cube.GetMeshData().ReverseFaces();
    // Wound inside out, the ray enters the far face from its (new) front.
    EXPECT_FLOAT_EQ(RayIntersect(Vector3(0, 0, -1000), Vector3(0, 0, 1), cube.GetMeshData(), t), 11.0f);
}

// ---------------------------------------------------------------- drawn winding

struct MeshVertexN {
    // Written raw into the vertex buffer, so order and sizes must match its layout: six floats,
    // four colour bytes, two floats, 36 bytes in all.
    float x, y, z;
    float nx, ny, nz;
    unsigned char r, g, b, a;
    float u, v;
};

class CameraDrawTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would go on to use the device.
        if (IsSkipped()) return;
        vb = MeshBuffer(256);
        ib = device->CreateIndexBuffer(256, 2, BU_STREAM, BP_DEFAULT);
    }

    // Draws the mesh data through the camera, each vertex coloured by the
    // direction of its normal: -z red, +z green, anything else blue.
    void Draw(const Nox::MeshData& mesh, const Camera& cam) {
        VertexBufferMap map = vb->CreateMap(mesh.GetVertexCount());
        ASSERT_TRUE(map.IsValid());
        VertexIterator<MeshVertexN> it = map.Iterate<MeshVertexN>(0);
        for (const Nox::MeshVertex& src : mesh.vertices) {
            MeshVertexN& v = *it;
            v = MeshVertexN{src.pos.x, src.pos.y, src.pos.z, src.normal.x, src.normal.y, src.normal.z,
                            0, 0, 0, 255, 0, 0};
            if (src.normal.z < -0.5f) v.r = 255;
            else if (src.normal.z > 0.5f) v.g = 255;
            else v.b = 255;
            ++it;
        }
        unsigned short* idx = static_cast<unsigned short*>(ib->Lock(0));
        ASSERT_NE(idx, nullptr);
        // Drawn indices count from the buffer's start, while the mesh's count from its own first
        // vertex, so the start of the mapped range is added.
        for (int i = 0; i < mesh.GetIndexCount(); ++i) idx[i] = static_cast<unsigned short>(map.start + mesh.indices[i]);
        ib->dirtyStart = 0;
        // The dirty range is in bytes, two to an index.
        ib->dirtyEnd = mesh.GetIndexCount() * 2;
        ib->Unlock();
        vb->Synchronize();
        ib->Synchronize();
        device->SetVertexBuffer(vb);
        device->SetIndexBuffer(ib);
        // With no depth test only culling can hide a face; a face wrongly kept could paint over
        // the near one and change the pixels checked.
        device->SetDepthTest(DT_OFF);
        device->SetShader(SHADER_DIFFUSE_OPAQUE);
        device->SetTransform(TT_WORLD, Transform());
        device->SetTransform(TT_VIEW, cam.GetViewTransform());
        device->SetTransform(TT_PROJECTION, cam.GetProjTransform());
        device->DrawPrimitive(PT_TRIANGLELIST, mesh.GetIndexCount() / 3, 0, mesh.GetVertexCount(), 0,
                              mesh.GetIndexCount());
    }

    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
};

TEST_F(CameraDrawTest, ACubeShowsTheFaceTowardsTheCameraAndCullsTheRest) {
    const float w = float(gl->Width()), h = float(gl->Height());
    Camera cam(w, h, h / 1024.0f, gViewDepth);
    cam.SetPos(Vector3(0, 0, -gViewDepth));
    Nox::Model cube;
    Nox::CreateCube(400, cube);  // about 31 pixels across at 64 x 64
    struct Case {
        const char* name;
        bool inverted;
        testgl::Rgba centre;
    } cases[] = {
        {"outward cube: the near face", false, {255, 0, 0, 255}},
        {"inside-out cube: the far face from inside", true, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nox::MeshData mesh = cube.GetMeshData();
        if (c.inverted) {
            mesh.ReverseFaces();
            // ReverseFaces turns the normals as well as the winding; turning them back leaves the
            // far face its +z green.
            for (Nox::MeshVertex& v : mesh.vertices) v.normal = -v.normal;  // keep the colours by face
        }
        testgl::Clear(0, 0, 0, 1);
        vb->Reset();
        Draw(mesh, cam);
        EXPECT_EQ(testgl::TakeGlError(), 0u);
        int cx = gl->Width() / 2, cy = gl->Height() / 2;
        EXPECT_PIXEL_NEAR(cx, cy, c.centre, 2);
        // Outside the cube's outline nothing is drawn.
        EXPECT_PIXEL_NEAR(2, 2, (testgl::Rgba{0, 0, 0, 255}), 2);
        // The near face reaches some 15 pixels from the centre and the far one only about 10, so
        // at 14 a side face left unculled would show blue. The inside-out cube does show its sides
        // there, hence the condition.
        if (!c.inverted) {
            // Only the near face is drawn: the cube's whole outline is red.
            EXPECT_PIXEL_NEAR(cx - 14, cy - 14, (testgl::Rgba{255, 0, 0, 255}), 2);
            EXPECT_PIXEL_NEAR(cx + 14, cy + 14, (testgl::Rgba{255, 0, 0, 255}), 2);
        }
    }
}

}  // namespace
