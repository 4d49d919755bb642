#include "foundation/collision.h"

#include <gtest/gtest.h>

TEST(CollisionTest, LineIntersectionTable) {
    struct Case {
        Vector2 p1, p2, q1, q2;
        bool hit;
        float t, u;
        Vector2 point;
    } cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, 0.5f, 0.5f, {1, 0}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0, {2, 1}},       // parallel: q2 untouched
        {{0, 0}, {1, 1}, {3, 0}, {3, 1}, true, 3.0f, 3.0f, {3, 3}},  // beyond both segments
        {{0, 0}, {4, 0}, {1, 2}, {2, 1}, true, 0.75f, 2.0f, {3, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {5, 0}, false, 0, 0, {5, 0}},       // the same line
    };
    for (const Case& c : cases) {
        Vector2 q2 = c.q2;
        float t = -7, u = -7;
        EXPECT_EQ(LineIntersection(c.p1, c.p2, c.q1, q2, t, u), c.hit);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(u, c.u);
        EXPECT_FLOAT_EQ(q2.x, c.point.x);
        EXPECT_FLOAT_EQ(q2.y, c.point.y);
    }
}

TEST(CollisionTest, CircleCollisionTimeTable) {
    struct Case {
        float dx, dy, vx, vy, d1, d2, want;
    } cases[] = {
        {10, 0, -1, 0, 2, 2, 8},     // closing
        {10, 0, 1, 0, 2, 2, -12},    // parting: the contact lies in the past
        {1, 1, 5, 5, 2, 2, 0},       // overlapping
        {0, 10, 1, 0, 2, 2, -1},     // passing by
        {10, 0, 0, 0, 2, 2, -1},     // at rest apart
        {0, 6, 0, -2, 4, 4, 1},      // touching after 1
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetCollisionTime(c.dx, c.dy, c.vx, c.vy, c.d1, c.d2), c.want) << c.dx << "," << c.dy;
}

TEST(CollisionTest, EdgesAndLines) {
    Edge edge;
    EXPECT_EQ(edge.length, 0.0f);
    edge.Initialize(Vector2(0, 0), Vector2(3, 4));
    EXPECT_FLOAT_EQ(edge.length, 5.0f);
    EXPECT_FLOAT_EQ(edge.lengthSq, 25.0f);
    EXPECT_FLOAT_EQ(edge.normal.x, -0.8f);
    EXPECT_FLOAT_EQ(edge.normal.y, 0.6f);

    // A floor from (0, 0) to (10, 0) faces +y.
    Edge floor;
    floor.Initialize(Vector2(0, 0), Vector2(10, 0));
    EXPECT_FLOAT_EQ(GetEdgeCollisionTime(Vector2(5, 5), 2, floor, Vector2(0, -2)), 2.0f);
    EXPECT_FLOAT_EQ(GetEdgeCollisionTime(Vector2(5, 0.5f), 2, floor, Vector2(0, -2)), 0.0f);
    EXPECT_FLOAT_EQ(GetEdgeCollisionTime(Vector2(5, 5), 2, floor, Vector2(0, 2)), -1.0f);
    EXPECT_FLOAT_EQ(GetEdgeCollisionTime(Vector2(15, 5), 2, floor, Vector2(0, -2)), -1.0f);

    Vector2 out;
    GetCollisionPos(out, Vector2(1, 1), 4, Vector2(1, 9));
    EXPECT_EQ(out, Vector2(1, 3));
    GetCollisionPos(out, Vector2(1, 1), 4, Vector2(1, 1));
    EXPECT_EQ(out, Vector2(1, 1));

    // The line y = 2 (offset 2 along the normal of +x) against a segment
    // coming down through it.
    Vector2 b(3, -2);
    float t = 0;
    EXPECT_TRUE(LineCollision(Vector2(0, 0), Vector2(1, 0), 2, Vector2(3, 6), b, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(b, Vector2(3, 2));
    Vector2 up(3, 6);
    EXPECT_FALSE(LineCollision(Vector2(0, 0), Vector2(1, 0), 2, Vector2(3, -2), up, t));
    Vector2 shortB(3, 4);
    EXPECT_FALSE(LineCollision(Vector2(0, 0), Vector2(1, 0), 2, Vector2(3, 6), shortB, t));

    float s = 0;
    EXPECT_TRUE(LineArcIntersect(Vector2(-5, 0), Vector2(5, 0), Vector2(0, 0), 2, 0, 3.14159265f, t, s));
    EXPECT_FLOAT_EQ(t, 0.3f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    // Roots at -0.6 and 0.2: the nearer one, straight above the centre.
    EXPECT_TRUE(LineArcIntersect(Vector2(0, 1), Vector2(0, 6), Vector2(0, 0), 2, 0, 3.14159265f, t, s));
    EXPECT_FLOAT_EQ(t, 0.2f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FALSE(LineArcIntersect(Vector2(-5, 3), Vector2(5, 3), Vector2(0, 0), 2, 0, 1, t, s));
}

TEST(CollisionTest, SphereSweptAgainstAnEdge) {
    Edge2 edge;
    edge.Initialize(Vector3(0, 0, 0), Vector3(10, 0, 0));
    float t1, t2;
    Vector3 n;
    // Falling onto the middle: touches after 0.4 of the sweep.
    EXPECT_EQ(SphereEdgeCollision(Vector3(5, 5, 0), Vector3(0, -10, 0), 1, 1, edge, t1, t2, n), 0);
    EXPECT_FLOAT_EQ(t1, 0.4f);
    EXPECT_FLOAT_EQ(t2, 0.6f);
    EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    // Sliding into the end point along the edge's own line.
    EXPECT_EQ(SphereEdgeCollision(Vector3(15, 0, 0), Vector3(-10, 0, 0), 1, 1, edge, t1, t2, n), 2);
    EXPECT_FLOAT_EQ(t1, 0.4f);
    EXPECT_NEAR(n.x, 1.0f, 1e-6f);
    // Too short a step: no contact, times at their start values.
    EXPECT_EQ(SphereEdgeCollision(Vector3(5, 5, 0), Vector3(0, -10, 0), 0.1f, 1, edge, t1, t2, n), -1);
    EXPECT_EQ(t1, 100.0f);
    EXPECT_EQ(n, Vector3(0, 0, 0));
}
