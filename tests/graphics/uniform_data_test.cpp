/*
 * Named uniform values are kept in one array for each type, and a name stays tied to the type it
 * was first used with. Setting a known name overwrites its slot, so the arrays keep the order in
 * which names first came. Equality depends on that order, and a copy has to take over the name
 * mapping along with the arrays.
 */
#include "graphics/uniform_data.h"

#include <gtest/gtest.h>

#include "graphics/texture.h"

namespace {

TEST(UniformData, SetUniformMapsOnceAndOverwrites) {
    UniformData u;
    u.SetUniform("u_reflectOpacity", 0.5f);
    u.SetUniform("u_lightPos", Vector<float, 3>(1, 2, 3));
    u.SetUniform("u_reflectOpacity", 0.25f);
    ASSERT_EQ(u.floats.Count(), 1);
    EXPECT_EQ(u.floats[0].value, 0.25f);
    EXPECT_TRUE(u.floats[0].name == "u_reflectOpacity");
    ASSERT_EQ(u.vector3s.Count(), 1);
    EXPECT_EQ(u.vector3s[0].value.z, 3);
    EXPECT_EQ(u.MapName("u_lightPos", u.vector3s), 0);
    // MapName is more than a lookup: a name not seen before gets a new slot in the array passed
    // in.
    EXPECT_EQ(u.MapName("u_lightRange", u.vector2s), 0);
    EXPECT_EQ(u.vector2s.Count(), 1);  // a default element for the new name
    EXPECT_EQ(u.vector2s[0].name.length, 0);
}

TEST(UniformData, ANameKeepsItsFirstType) {
    UniformData u;
    u.SetUniform("u_value", 1.0f);
    // The name already belongs to floats, so asking for it in another array gives -1 and adds
    // nothing.
    EXPECT_EQ(u.MapName("u_value", u.ints), -1);
    u.SetUniform("u_value", 7);  // refused: no int array entry appears
    EXPECT_EQ(u.ints.Count(), 0);
    u.SetUniform("u_value", Nox::Transform());
    EXPECT_EQ(u.transforms.Count(), 0);
    EXPECT_EQ(u.floats[0].value, 1.0f);
}

TEST(UniformData, EqualityComparesNamesOrderAndValues) {
    UniformData a, b;
    EXPECT_TRUE(a == b);
    a.SetUniform("u_lightPos", Vector<float, 3>(1, 2, 3));
    a.SetUniform("u_lightRange", Vector<float, 2>(4, 5));
    EXPECT_TRUE(a != b);
    b.SetUniform("u_lightPos", Vector<float, 3>(1, 2, 3));
    b.SetUniform("u_lightRange", Vector<float, 2>(4, 5));
    EXPECT_TRUE(a == b);
    b.SetUniform("u_lightRange", Vector<float, 2>(4, 6));
    EXPECT_TRUE(a != b);

    UniformData c, d;  // same values, other order
    c.SetUniform("u_a", 1.0f);
    c.SetUniform("u_b", 2.0f);
    d.SetUniform("u_b", 2.0f);
    d.SetUniform("u_a", 1.0f);
    EXPECT_TRUE(c != d);

    UniformData e, f;
    Nox::Transform m;
    e.SetUniform("u_m", m);
    // One differing element of the matrix is enough to make the two sets unequal.
    m.m[13] = 1;
    f.SetUniform("u_m", m);
    EXPECT_TRUE(e != f);

    Texture t1, t2;
    UniformData g, h;
    g.SetUniform("u_tex", static_cast<ITexture*>(&t1));
    h.SetUniform("u_tex", static_cast<ITexture*>(&t2));
    EXPECT_TRUE(g != h);
}

TEST(UniformData, CopiesAreEqualAndIndependent) {
    UniformData a;
    a.SetUniform("u_lightPos", Vector<float, 3>(1, 2, 3));
    a.SetUniform("u_reflectOpacity", 1.0f);
    UniformData b(a);
    EXPECT_TRUE(a == b);
    UniformData c;
    c.SetUniform("u_x", 5);
    c.SetUniform("u_y", 6);
    c = a;
    EXPECT_TRUE(c == a);
    // Assignment replaces the old content, so the two ints set on c before are gone.
    EXPECT_EQ(c.ints.Count(), 0);
    // The copy's map knows the names: setting again overwrites in place.
    c.SetUniform("u_reflectOpacity", 0.5f);
    EXPECT_EQ(c.floats.Count(), 1);
    EXPECT_EQ(a.floats[0].value, 1.0f);
    // Self-assignment must not clear the arrays before they are read.
    c = c;
    EXPECT_EQ(c.floats[0].value, 0.5f);
}

}  // namespace
