/*
 * Checks how ResourceParams keeps the attributes of a resource description and how IResource
 * answers from them. Attributes go in as ordered name and value pairs, with name and type picked
 * out on the way, and an IResource is then built from the finished params.
 */
#include "graphics/resource.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(ResourceParams, NameAndTypeFollowTheLastAttributeAndLookupsFindTheFirst) {
    ResourceParams p;
    p.AddParam(L"name", L"brick_anim");
    p.AddParam(L"type", L"texture");
    p.AddParam(L"path", L"textures/brick.png");
    p.AddParam(L"path", L"other.png");
    p.AddParam(L"Name", L"ignored");  // exact names only
    EXPECT_TRUE(p.name == L"brick_anim");
    EXPECT_TRUE(p.type == L"texture");
    // Repeated names and names in another case are entries of their own, so five calls give five.
    EXPECT_EQ(p.attributeNames.Count(), 5);
    EXPECT_TRUE(p.GetParamValue(L"path") == L"textures/brick.png");
    EXPECT_TRUE(p.GetParamValue(L"missing").IsEmpty());
    p.AddParam(L"name", L"renamed");
    EXPECT_TRUE(p.name == L"renamed");
}

TEST(ResourceParams, CopiesCompareByValuesInOrder) {
    ResourceParams a;
    a.AddParam(L"name", L"x");
    a.AddParam(L"path", L"p");
    ResourceParams b(a);
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(b.name == L"x");
    ResourceParams c;
    c.AddParam(L"other", L"x");
    c.AddParam(L"names", L"p");
    EXPECT_TRUE(c == a);  // attribute names are not compared
    ResourceParams d;
    d.AddParam(L"path", L"p");
    d.AddParam(L"name", L"x");
    // The pairs are the same as in a, but the values stand as p, x instead of x, p.
    EXPECT_FALSE(d == a);
    d = a;
    EXPECT_TRUE(d == a);
    // Self-assignment must keep both values; clearing the target before copying would lose them.
    d = d;
    EXPECT_EQ(d.attributeValues.Count(), 2);
    d.Clear();
    EXPECT_TRUE(d.name.IsEmpty());
    EXPECT_EQ(d.attributeNames.Count(), 0);
}

TEST(IResource, NameAndPathPointIntoTheDescription) {
    ResourceParams p;
    p.AddParam(L"name", L"normal");
    IResource withoutPath(p);
    EXPECT_EQ(std::wcscmp(withoutPath.GetName(), L"normal"), 0);
    // A description without a path gives an empty string, not null.
    EXPECT_EQ(std::wcscmp(withoutPath.GetPath(), L""), 0);
    p.AddParam(L"path", L"textures/normal.png");
    IResource withPath(p);
    EXPECT_EQ(std::wcscmp(withPath.GetPath(), L"textures/normal.png"), 0);
}

}  // namespace
